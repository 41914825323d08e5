#ifndef PAGECIPHER_H
#define PAGECIPHER_H

#include <cstddef>
#include <cstdint>

struct evp_cipher_ctx_st;
struct evp_mac_ctx_st;

// The page format of an encrypted catalogue file (the SQLCipher 4 default layout):
// 4096-byte pages ending in 80 reserved bytes (a 16-byte IV, then a 64-byte HMAC),
// a random 16-byte salt in place of the header text of page 1, AES-256-CBC over the
// rest of each page, HMAC-SHA512 over ciphertext, IV and page number.
//
// The keys are derived once (PBKDF2-HMAC-SHA512, 256000 iterations), when the pass
// phrase is set; every page after that costs one AES pass and one HMAC.
class PageCipher
{
public:
    static constexpr int PageSize = 4096;
    static constexpr int ReservedSize = 80;
    static constexpr int SaltSize = 16;
    static constexpr int IvSize = 16;
    static constexpr int HmacSize = 64;
    static constexpr int KeySize = 32;
#ifdef LUMETRA_FUZZ_KDF_ITERATIONS
    // The fuzz build alone opens thousands of files a second; its keys are not the product's.
    static constexpr int KdfIterations = LUMETRA_FUZZ_KDF_ITERATIONS;
#else
    static constexpr int KdfIterations = 256000;
#endif
    static constexpr int HmacKdfIterations = 2;
    static constexpr unsigned char HmacSaltMask = 0x3a;

    PageCipher();
    ~PageCipher();
    PageCipher(const PageCipher &) = delete;
    PageCipher &operator=(const PageCipher &) = delete;

    // Derives the page keys from the pass phrase (its bytes as given) and the salt.
    bool setKey(const char *passPhrase, std::size_t length, const unsigned char salt[SaltSize]);
    bool hasKey() const { return m_hasKey; }
    const unsigned char *salt() const { return m_salt; }

    // Encrypts one plain page into out (PageSize bytes each) under a fresh random IV.
    bool encryptPage(std::uint32_t pageNumber, const unsigned char *plain, unsigned char *out);
    // Checks the page's HMAC, then decrypts it into out; false when the page was not
    // written under these keys (wrong pass phrase, not an encrypted file, damage).
    bool decryptPage(std::uint32_t pageNumber, const unsigned char *page, unsigned char *out);

    static bool randomBytes(unsigned char *out, int length);

    // Starts deriving, on a thread of its own, the keys that a later setKey with this pass
    // phrase and salt will need, so that the slow derivation runs beside other start-up
    // work. setKey with other values derives as usual; one derivation is held at a time.
    static void deriveAhead(const char *passPhrase, std::size_t length, const unsigned char salt[SaltSize]);

private:
    bool pageHmac(std::uint32_t pageNumber, const unsigned char *data, std::size_t length,
                  unsigned char out[HmacSize]);
    void clear();

    unsigned char m_salt[SaltSize] = {};
    unsigned char m_key[KeySize] = {};
    unsigned char m_hmacKey[KeySize] = {};
    bool m_hasKey = false;
    evp_cipher_ctx_st *m_cipher = nullptr;
    evp_mac_ctx_st *m_mac = nullptr;
};

#endif // PAGECIPHER_H
