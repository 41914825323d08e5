/*
 * Encrypts and authenticates single database pages, and derives the keys for them from a pass
 * phrase and a per-file salt. setKey must succeed before encryptPage or decryptPage will do
 * anything. The keys may come from a derivation that deriveAhead started earlier on its own
 * thread; that derivation sits in one process-wide slot guarded by a mutex, and setKey takes it
 * only when the pass phrase and salt match. Each page gets a fresh random IV, AES-256-CBC without
 * padding and an HMAC-SHA512 over its ciphertext, its IV and its page number. Page 1 keeps its
 * salt in the clear.
 */
#include "pagecipher.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>

namespace {

// Written back over the first 16 bytes of page 1 on decryption, so SQLite reads the header it
// expects there; on disk those bytes hold the salt.
const unsigned char PlainHeader[PageCipher::SaltSize] = {
    'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'
};

// With 4096-byte pages and 80 reserved bytes, the IV starts at 4016 and the HMAC at 4032. The
// encrypted span is 4016 bytes, or 4000 on page 1; both are whole AES blocks, which is why padding
// can be turned off.
constexpr int IvOffset = PageCipher::PageSize - PageCipher::ReservedSize;
constexpr int HmacOffset = IvOffset + PageCipher::IvSize;

// Page 1 keeps the salt in its first bytes; encryption starts after it.
int dataOffset(std::uint32_t pageNumber)
{
    return pageNumber == 1 ? PageCipher::SaltSize : 0;
}

// ok is false when either PBKDF2 call failed; the destructor wipes both keys either way.
struct DerivedKeys
{
    bool ok = false;
    unsigned char key[PageCipher::KeySize] = {};
    unsigned char hmacKey[PageCipher::KeySize] = {};

    ~DerivedKeys()
    {
        OPENSSL_cleanse(key, sizeof key);
        OPENSSL_cleanse(hmacKey, sizeof hmacKey);
    }
};

// The page key comes from the pass phrase and the salt. The HMAC key is derived from the page key
// itself, over the salt with each byte XORed with HmacSaltMask, so the two keys differ. The second
// call runs only when the first succeeded.
std::unique_ptr<DerivedKeys> deriveKeys(const std::string &passPhrase, const unsigned char salt[PageCipher::SaltSize])
{
    auto keys = std::make_unique<DerivedKeys>();
    unsigned char hmacSalt[PageCipher::SaltSize];
    for (int i = 0; i < PageCipher::SaltSize; ++i)
        hmacSalt[i] = salt[i] ^ PageCipher::HmacSaltMask;
    keys->ok = PKCS5_PBKDF2_HMAC(passPhrase.data(), int(passPhrase.size()), salt, PageCipher::SaltSize,
                                 PageCipher::KdfIterations, EVP_sha512(), PageCipher::KeySize, keys->key) == 1
               && PKCS5_PBKDF2_HMAC(reinterpret_cast<const char *>(keys->key), PageCipher::KeySize, hmacSalt,
                                    PageCipher::SaltSize, PageCipher::HmacKdfIterations, EVP_sha512(),
                                    PageCipher::KeySize, keys->hmacKey) == 1;
    return keys;
}

// The one derivation started ahead of its open, with what it was started for.
struct KeysAhead
{
    std::string passPhrase;
    unsigned char salt[PageCipher::SaltSize] = {};
    std::future<std::unique_ptr<DerivedKeys>> keys;

    // The derivation thread reads passPhrase and salt from this object, so the destructor waits
    // for it before the members go; only then is the copy of the pass phrase wiped.
    ~KeysAhead()
    {
        if (keys.valid())
            keys.wait();
        OPENSSL_cleanse(&passPhrase[0], passPhrase.size());
    }
};

// Guards s_ahead, which deriveAhead fills and takeKeysAhead empties, possibly on different
// threads.
std::mutex s_aheadLock;
std::unique_ptr<KeysAhead> s_ahead;

// The keys derived ahead for exactly this pass phrase and salt (waiting for them if they
// are still being derived), or null.
std::unique_ptr<DerivedKeys> takeKeysAhead(const char *passPhrase, std::size_t length,
                                           const unsigned char salt[PageCipher::SaltSize])
{
    // The slot is emptied whether or not it matches, so a derivation for other values is dropped
    // here; its destructor waits for the thread outside the lock.
    std::unique_ptr<KeysAhead> ahead;
    {
        std::lock_guard<std::mutex> lock(s_aheadLock);
        ahead = std::move(s_ahead);
    }
    // The pass phrase is compared with CRYPTO_memcmp, whose running time does not depend on where
    // the bytes differ.
    if (!ahead || ahead->passPhrase.size() != length
        || CRYPTO_memcmp(ahead->passPhrase.data(), passPhrase, length) != 0
        || std::memcmp(ahead->salt, salt, PageCipher::SaltSize) != 0)
        return nullptr;
    // get() blocks until the thread has finished and may be called only once, which is why the
    // holder was first taken out of the shared slot.
    return ahead->keys.get();
}

} // namespace

void PageCipher::deriveAhead(const char *passPhrase, std::size_t length, const unsigned char salt[SaltSize])
{
    auto ahead = std::make_unique<KeysAhead>();
    ahead->passPhrase.assign(passPhrase, length);
    std::memcpy(ahead->salt, salt, SaltSize);
    // The thread reads what it derives from in place: the holder waits for it before it goes.
    const KeysAhead *from = ahead.get();
    ahead->keys = std::async(std::launch::async, [from] { return deriveKeys(from->passPhrase, from->salt); });
    // Declared before the lock, so it is destroyed after the lock is released; any earlier
    // derivation is waited for without holding s_aheadLock.
    std::unique_ptr<KeysAhead> replaced;
    std::lock_guard<std::mutex> lock(s_aheadLock);
    replaced = std::move(s_ahead);
    s_ahead = std::move(ahead);
}

PageCipher::PageCipher() = default;

PageCipher::~PageCipher()
{
    clear();
}

// setKey calls this first and again on failure, so a PageCipher either holds a complete key or
// none.
void PageCipher::clear()
{
    OPENSSL_cleanse(m_key, sizeof m_key);
    OPENSSL_cleanse(m_hmacKey, sizeof m_hmacKey);
    EVP_CIPHER_CTX_free(m_cipher);
    EVP_MAC_CTX_free(m_mac);
    m_cipher = nullptr;
    m_mac = nullptr;
    m_hasKey = false;
}

bool PageCipher::randomBytes(unsigned char *out, int length)
{
    return RAND_bytes(out, length) == 1;
}

bool PageCipher::setKey(const char *passPhrase, std::size_t length, const unsigned char salt[SaltSize])
{
    clear();
    std::memcpy(m_salt, salt, SaltSize);

    // Keys derived ahead are used only for exactly this pass phrase and salt; otherwise the full
    // derivation runs here, on the calling thread.
    std::unique_ptr<DerivedKeys> keys = takeKeysAhead(passPhrase, length, salt);
    if (!keys)
        keys = deriveKeys(std::string(passPhrase, length), salt);
    if (!keys->ok)
        return false;
    std::memcpy(m_key, keys->key, KeySize);
    std::memcpy(m_hmacKey, keys->hmacKey, KeySize);

    m_cipher = EVP_CIPHER_CTX_new();
    EVP_MAC *hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    m_mac = hmac ? EVP_MAC_CTX_new(hmac) : nullptr;
    EVP_MAC_free(hmac);
    // Kept in a writable array because OSSL_PARAM_construct_utf8_string takes a non-const pointer.
    char digest[] = "SHA512";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end()
    };
    // The MAC context keeps its key; every page re-initialises it without one.
    if (!m_cipher || !m_mac || EVP_MAC_init(m_mac, m_hmacKey, KeySize, params) != 1) {
        clear();
        return false;
    }
    m_hasKey = true;
    return true;
}

// The page number is appended in little-endian order, so a valid page copied to another position
// fails its check. Re-initialising with a null key reuses the key given in setKey. Only a result
// of exactly HmacSize bytes counts as success.
bool PageCipher::pageHmac(std::uint32_t pageNumber, const unsigned char *data, std::size_t length,
                          unsigned char out[HmacSize])
{
    const unsigned char number[4] = {
        static_cast<unsigned char>(pageNumber), static_cast<unsigned char>(pageNumber >> 8),
        static_cast<unsigned char>(pageNumber >> 16), static_cast<unsigned char>(pageNumber >> 24)
    };
    std::size_t written = 0;
    return EVP_MAC_init(m_mac, nullptr, 0, nullptr) == 1
        && EVP_MAC_update(m_mac, data, length) == 1
        && EVP_MAC_update(m_mac, number, sizeof number) == 1
        && EVP_MAC_final(m_mac, out, &written, HmacSize) == 1
        && written == HmacSize;
}

bool PageCipher::encryptPage(std::uint32_t pageNumber, const unsigned char *plain, unsigned char *out)
{
    // SQLite numbers pages from 1, so page 0 is refused.
    if (!m_hasKey || pageNumber == 0)
        return false;
    const int offset = dataOffset(pageNumber);
    // The IV is drawn straight into the reserved area of out, and the cipher then reads it from
    // there.
    unsigned char *iv = out + IvOffset;
    if (!randomBytes(iv, IvSize))
        return false;

    int produced = 0;
    int finished = 0;
    if (EVP_EncryptInit_ex(m_cipher, EVP_aes_256_cbc(), nullptr, m_key, iv) != 1
        || EVP_CIPHER_CTX_set_padding(m_cipher, 0) != 1
        || EVP_EncryptUpdate(m_cipher, out + offset, &produced, plain + offset, IvOffset - offset) != 1
        || EVP_EncryptFinal_ex(m_cipher, out + offset + produced, &finished) != 1
        || produced + finished != IvOffset - offset) {
        return false;
    }
    // On page 1 the salt is put in the clear where the plain header was; the HMAC span starts
    // after it.
    if (offset)
        std::memcpy(out, m_salt, SaltSize);
    // Ciphertext and IV lie side by side, so one span covers both.
    return pageHmac(pageNumber, out + offset, HmacOffset - offset, out + HmacOffset);
}

bool PageCipher::decryptPage(std::uint32_t pageNumber, const unsigned char *page, unsigned char *out)
{
    if (!m_hasKey || pageNumber == 0)
        return false;
    const int offset = dataOffset(pageNumber);
    unsigned char expected[HmacSize];
    // The HMAC is checked before any decryption, so a wrong key or a damaged page returns false
    // before anything is written to out.
    if (!pageHmac(pageNumber, page + offset, HmacOffset - offset, expected)
        || CRYPTO_memcmp(expected, page + HmacOffset, HmacSize) != 0) {
        return false;
    }

    int produced = 0;
    int finished = 0;
    if (EVP_DecryptInit_ex(m_cipher, EVP_aes_256_cbc(), nullptr, m_key, page + IvOffset) != 1
        || EVP_CIPHER_CTX_set_padding(m_cipher, 0) != 1
        || EVP_DecryptUpdate(m_cipher, out + offset, &produced, page + offset, IvOffset - offset) != 1
        || EVP_DecryptFinal_ex(m_cipher, out + offset + produced, &finished) != 1
        || produced + finished != IvOffset - offset) {
        return false;
    }
    if (offset)
        std::memcpy(out, PlainHeader, SaltSize);
    // The plain page comes back with its reserved area zeroed, not holding the IV and the HMAC.
    std::memset(out + IvOffset, 0, ReservedSize);
    return true;
}
