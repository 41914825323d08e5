/*
 * Implements an SQLite VFS named "lumetra-cipher" on top of the platform's default VFS. It
 * encrypts the main database file page by page with PageCipher and encrypts the page images in its
 * rollback journal with the same keys. Temporary files stay in memory, and WAL is refused. SQLite
 * allocates one block per file: a CipherFile, then the platform's own file object, which does the
 * disk work. The order of use is ensureRegistered(), then opening the database under name(), then
 * setKey() through a private file-control opcode before any content is read. Until the key is set,
 * the database reads as empty and refuses writes.
 */
#include "ciphervfs.h"

#include "pagecipher.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int PageSize = PageCipher::PageSize;

// Our own file-control opcode, far above SQLite's (which stay below 100).
constexpr int KeyFileControl = 0x4c4d4b01;

// A temporary file may grow to this size in memory; beyond it SQLite sees a full disk.
constexpr sqlite3_int64 MemoryFileLimit = sqlite3_int64(256) << 20;

// Lives on setKey's stack and reaches applyKey by pointer through sqlite3_file_control; applyKey
// fills in result and isNewFile.
struct KeyRequest
{
    const char *passPhrase;
    std::size_t length;
    CipherVfs::KeyResult result;
    bool isNewFile;
};

// Picked in cipherOpen from the open flags; it decides which method table the file gets.
enum class Kind { Database, Journal, Plain, Memory };
// None from open until the key request arrives, Failed when applyKey gives up at any step, Ready
// once PageCipher accepted the key.
enum class KeyState { None, Failed, Ready };

// What SQLite holds for every file opened through the VFS. The platform's own file
// object follows it in the same allocation.
struct CipherFile
{
    // Must stay the first member: cipherFile() turns SQLite's sqlite3_file pointer into a
    // CipherFile pointer by a plain cast.
    sqlite3_file base;
    Kind kind;
    // Points into the same allocation, just past alignedFileSize(); it stays null for memory
    // files, which never open a platform file.
    sqlite3_file *real;            // Database, Journal, Plain
    PageCipher *cipher;            // Database: its keys
    KeyState keyState;             // Database
    CipherFile *database;          // Journal: the database whose keys it uses
    // Allocated in cipherOpen and freed in forwardClose; the database uses both halves, the
    // journal only the first.
    unsigned char *scratch;        // two pages: cipher text and plain text
    unsigned char *memory;         // Memory: the file's bytes
    // The logical end of the memory file; memoryCapacity is how much has been allocated, and it is
    // never smaller.
    sqlite3_int64 memorySize;
    sqlite3_int64 memoryCapacity;
};

// Rounds up to a multiple of 8 so that the platform file object placed after it is 8-byte aligned;
// a size of 60 gives 67 & ~7 = 64.
constexpr int alignedFileSize()
{
    return int((sizeof(CipherFile) + 7) & ~std::size_t(7));
}

CipherFile *cipherFile(sqlite3_file *file)
{
    return reinterpret_cast<CipherFile *>(file);
}

// pAppData holds the platform VFS, set in ensureRegistered.
sqlite3_vfs *rootOf(sqlite3_vfs *vfs)
{
    return static_cast<sqlite3_vfs *>(vfs->pAppData);
}

// The journal stores page numbers most significant byte first.
std::uint32_t bigEndian32(const unsigned char *p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// A journal record is a 4-byte page number, the page, then a 4-byte checksum, laid out
// after sector-aligned headers: the page always starts 4 bytes past a multiple of 8,
// where no header ever does.
bool isJournalPage(int amount, sqlite3_int64 offset)
{
    // For example, with a 512-byte journal header the page number sits at 512 and the page at 516;
    // the checksum and the next number take 8 bytes, so the next page starts at 516 + PageSize +
    // 8.
    return amount == PageSize && offset % 8 == 4;
}

// ---- forwarding to the platform file --------------------------------------------

int forwardClose(sqlite3_file *file)
{
    // Shared by database, journal and plain files; it closes the platform file only if the
    // platform's open gave it methods.
    CipherFile *f = cipherFile(file);
    const int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    delete f->cipher;
    delete[] f->scratch;
    f->cipher = nullptr;
    f->scratch = nullptr;
    return rc;
}

// These pass straight through: each encrypted page has the same offset and length as its plain
// page, so sizes, locks and syncs need no translation.
int forwardTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    sqlite3_file *real = cipherFile(file)->real;
    return real->pMethods->xTruncate(real, size);
}

int forwardSync(sqlite3_file *file, int flags)
{
    sqlite3_file *real = cipherFile(file)->real;
    return real->pMethods->xSync(real, flags);
}

int forwardFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    sqlite3_file *real = cipherFile(file)->real;
    return real->pMethods->xFileSize(real, size);
}

int forwardLock(sqlite3_file *file, int lock)
{
    sqlite3_file *real = cipherFile(file)->real;
    return real->pMethods->xLock(real, lock);
}

int forwardUnlock(sqlite3_file *file, int lock)
{
    sqlite3_file *real = cipherFile(file)->real;
    return real->pMethods->xUnlock(real, lock);
}

int forwardCheckReservedLock(sqlite3_file *file, int *out)
{
    sqlite3_file *real = cipherFile(file)->real;
    return real->pMethods->xCheckReservedLock(real, out);
}

int forwardFileControl(sqlite3_file *file, int op, void *arg)
{
    sqlite3_file *real = cipherFile(file)->real;
    return real->pMethods->xFileControl(real, op, arg);
}

int forwardSectorSize(sqlite3_file *file)
{
    sqlite3_file *real = cipherFile(file)->real;
    return real->pMethods->xSectorSize(real);
}

int forwardDeviceCharacteristics(sqlite3_file *file)
{
    sqlite3_file *real = cipherFile(file)->real;
    return real->pMethods->xDeviceCharacteristics(real);
}

// ---- the database file -------------------------------------------------------------

int databaseRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    CipherFile *f = cipherFile(file);
    auto *out = static_cast<unsigned char *>(buffer);
    if (f->keyState == KeyState::None) {
        // SQLite peeks at the header while it opens, before the key is set: until then
        // the file reads as empty.
        std::memset(out, 0, std::size_t(amount));
        return SQLITE_IOERR_SHORT_READ;
    }
    if (f->keyState == KeyState::Failed)
        return SQLITE_NOTADB;

    // The first half of scratch receives the page as stored; the second half takes the decrypted
    // page when SQLite asked for only part of it.
    unsigned char *encrypted = f->scratch;
    unsigned char *plain = f->scratch + PageSize;
    bool short_ = false;
    const sqlite3_int64 end = offset + amount;
    // Visits every page that [offset, end) touches. For example, offset 100 and amount 16 inside
    // the first page give pageStart 0, from 100 and to 116, so the whole page is decrypted and
    // bytes 100 to 115 are copied out.
    for (sqlite3_int64 pageStart = offset - offset % PageSize; pageStart < end; pageStart += PageSize) {
        const sqlite3_int64 from = std::max(offset, pageStart);
        const sqlite3_int64 to = std::min(end, pageStart + PageSize);
        unsigned char *target = out + (from - offset);

        int rc = f->real->pMethods->xRead(f->real, encrypted, PageSize, pageStart);
        // When the file ends at or before this page, the missing part reads as zeros and SQLite is
        // told the read was short, as it expects past the end of a file.
        if (rc == SQLITE_IOERR_SHORT_READ) {
            sqlite3_int64 size = 0;
            rc = f->real->pMethods->xFileSize(f->real, &size);
            if (rc != SQLITE_OK)
                return rc;
            if (size > pageStart)
                return SQLITE_NOTADB; // a torn page: no encrypted file ends inside a page
            std::memset(target, 0, std::size_t(to - from));
            short_ = true;
            continue;
        }
        if (rc != SQLITE_OK)
            return rc;

        // Page numbers start at 1 (offset 0 is page 1), the same numbering databaseWrite encrypts
        // with, so each page decrypts under the number it was written with.
        const auto pageNumber = std::uint32_t(pageStart / PageSize + 1);
        // A read of a whole page decrypts straight into SQLite's buffer and skips the copy.
        const bool whole = from == pageStart && to == pageStart + PageSize;
        if (!f->cipher->decryptPage(pageNumber, encrypted, whole ? target : plain))
            return SQLITE_NOTADB;
        if (!whole)
            std::memcpy(target, plain + (from - pageStart), std::size_t(to - from));
    }
    return short_ ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int databaseWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    CipherFile *f = cipherFile(file);
    // SQLite writes whole pages; anything else would need the page it lands in.
    if (f->keyState != KeyState::Ready || offset % PageSize != 0 || amount % PageSize != 0)
        return SQLITE_IOERR_WRITE;

    const auto *in = static_cast<const unsigned char *>(buffer);
    // Each page is encrypted into scratch and written at the same offset it has in the plain
    // database.
    for (int done = 0; done < amount; done += PageSize) {
        const sqlite3_int64 pageStart = offset + done;
        const auto pageNumber = std::uint32_t(pageStart / PageSize + 1);
        if (!f->cipher->encryptPage(pageNumber, in + done, f->scratch))
            return SQLITE_IOERR_WRITE;
        const int rc = f->real->pMethods->xWrite(f->real, f->scratch, PageSize, pageStart);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

void applyKey(CipherFile *f, KeyRequest *request)
{
    // Starts from failure, so every early return below leaves the file unreadable (NOTADB) and
    // unwritable.
    request->result = CipherVfs::KeyResult::Failed;
    request->isNewFile = false;
    f->keyState = KeyState::Failed;

    sqlite3_int64 size = 0;
    if (f->real->pMethods->xFileSize(f->real, &size) != SQLITE_OK)
        return;

    unsigned char salt[PageCipher::SaltSize];
    // An empty file gets a fresh random salt and is reported as new.
    if (size == 0) {
        if (!PageCipher::randomBytes(salt, sizeof salt))
            return;
        request->isNewFile = true;
    } else if (size < PageSize) {
        request->result = CipherVfs::KeyResult::NotEncryptedFile;
        return;
    } else if (f->real->pMethods->xRead(f->real, salt, sizeof salt, 0) != SQLITE_OK) {
        return;
    }

    if (!f->cipher->setKey(request->passPhrase, request->length, salt))
        return;
    f->keyState = KeyState::Ready;
    request->result = CipherVfs::KeyResult::Ok;
}

int databaseFileControl(sqlite3_file *file, int op, void *arg)
{
    CipherFile *f = cipherFile(file);
    // Returns SQLITE_OK whatever happens; the outcome travels back in the request.
    if (op == KeyFileControl) {
        applyKey(f, static_cast<KeyRequest *>(arg));
        return SQLITE_OK;
    }
    if (op == SQLITE_FCNTL_PRAGMA) {
        // A WAL file would hold pages in the clear, and a database marked for WAL no
        // longer opens without one: refuse the switch outright.
        char **pragma = static_cast<char **>(arg);
        if (sqlite3_stricmp(pragma[1], "journal_mode") == 0 && pragma[2]
            && sqlite3_stricmp(pragma[2], "wal") == 0) {
            pragma[0] = sqlite3_mprintf("journal mode WAL is not available for an encrypted database");
            return SQLITE_ERROR;
        }
    }
    return f->real->pMethods->xFileControl(f->real, op, arg);
}

// ---- the rollback journal ----------------------------------------------------------

int journalPageNumber(CipherFile *f, sqlite3_int64 pageOffset, std::uint32_t *pageNumber)
{
    // Reads the page number stored in the 4 bytes before a journal page; a short read here becomes
    // a plain read error because the number must exist.
    unsigned char number[4];
    const int rc = f->real->pMethods->xRead(f->real, number, sizeof number, pageOffset - 4);
    if (rc != SQLITE_OK)
        return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_IOERR_READ : rc;
    *pageNumber = bigEndian32(number);
    return SQLITE_OK;
}

int journalRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    CipherFile *f = cipherFile(file);
    int rc = f->real->pMethods->xRead(f->real, buffer, amount, offset);
    // Headers, checksums, and everything in a plain (super-journal) file are returned as read.
    if (rc != SQLITE_OK || f->kind != Kind::Journal || !isJournalPage(amount, offset))
        return rc;

    std::uint32_t pageNumber = 0;
    rc = journalPageNumber(f, offset, &pageNumber);
    if (rc != SQLITE_OK)
        return rc;
    // Copied out first because decryptPage writes into SQLite's buffer; it decrypts with the
    // database's keys and the database page number, matching journalWrite.
    std::memcpy(f->scratch, buffer, PageSize);
    if (!f->database->cipher->decryptPage(pageNumber, f->scratch, static_cast<unsigned char *>(buffer)))
        return SQLITE_NOTADB;
    return SQLITE_OK;
}

int journalWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    CipherFile *f = cipherFile(file);
    if (f->kind != Kind::Journal || !isJournalPage(amount, offset))
        return f->real->pMethods->xWrite(f->real, buffer, amount, offset);

    std::uint32_t pageNumber = 0;
    // Reads back from the journal the page number written just before this page, so the page is
    // encrypted as that database page.
    const int rc = journalPageNumber(f, offset, &pageNumber);
    if (rc != SQLITE_OK)
        return rc;
    if (!f->database->cipher->encryptPage(pageNumber, static_cast<const unsigned char *>(buffer), f->scratch))
        return SQLITE_IOERR_WRITE;
    return f->real->pMethods->xWrite(f->real, f->scratch, PageSize, offset);
}

// ---- temporary files, kept in memory -----------------------------------------------

int memoryClose(sqlite3_file *file)
{
    // A memory file never opened a platform file, so only its buffer is freed.
    CipherFile *f = cipherFile(file);
    sqlite3_free(f->memory);
    f->memory = nullptr;
    return SQLITE_OK;
}

int memoryRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    CipherFile *f = cipherFile(file);
    // The bytes present between offset and memorySize, kept between 0 and amount. For example,
    // size 100, offset 80 and amount 50 copy 20 bytes, zero the other 30 and report a short read.
    const sqlite3_int64 available = std::max<sqlite3_int64>(0, std::min<sqlite3_int64>(amount, f->memorySize - offset));
    if (available > 0)
        std::memcpy(buffer, f->memory + offset, std::size_t(available));
    if (available == amount)
        return SQLITE_OK;
    std::memset(static_cast<unsigned char *>(buffer) + available, 0, std::size_t(amount - available));
    return SQLITE_IOERR_SHORT_READ;
}

int memoryWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    CipherFile *f = cipherFile(file);
    const sqlite3_int64 end = offset + amount;
    // Checked before growing, so SQLite sees a full disk rather than running out of memory.
    if (end > MemoryFileLimit)
        return SQLITE_FULL;
    if (end > f->memoryCapacity) {
        // Doubles, at least up to end, and never past the limit: capacity 4096 and a write ending
        // at 5000 grow it to 8192.
        const sqlite3_int64 capacity = std::min(MemoryFileLimit, std::max<sqlite3_int64>(end, 2 * f->memoryCapacity));
        auto *grown = static_cast<unsigned char *>(sqlite3_realloc64(f->memory, sqlite3_uint64(capacity)));
        if (!grown)
            return SQLITE_IOERR_NOMEM;
        f->memory = grown;
        f->memoryCapacity = capacity;
    }
    // A gap between the old end and offset is zeroed so that it reads back as zeros.
    if (offset > f->memorySize)
        std::memset(f->memory + f->memorySize, 0, std::size_t(offset - f->memorySize));
    std::memcpy(f->memory + offset, buffer, std::size_t(amount));
    f->memorySize = std::max(f->memorySize, end);
    return SQLITE_OK;
}

int memoryTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    CipherFile *f = cipherFile(file);
    // Only the logical size shrinks; the allocation is kept for later writes.
    f->memorySize = std::min(f->memorySize, size);
    return SQLITE_OK;
}

int memorySync(sqlite3_file *, int)
{
    return SQLITE_OK;
}

int memoryFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    *size = cipherFile(file)->memorySize;
    return SQLITE_OK;
}

int memoryLock(sqlite3_file *, int)
{
    return SQLITE_OK;
}

int memoryCheckReservedLock(sqlite3_file *, int *out)
{
    *out = 0;
    return SQLITE_OK;
}

int memoryFileControl(sqlite3_file *, int, void *)
{
    // SQLITE_NOTFOUND tells SQLite that no file-control opcode is handled here.
    return SQLITE_NOTFOUND;
}

int memorySectorSize(sqlite3_file *)
{
    return PageSize;
}

int memoryDeviceCharacteristics(sqlite3_file *)
{
    return SQLITE_IOCAP_POWERSAFE_OVERWRITE;
}

// Version 1 of the file methods: no shared memory (so no WAL) and no memory mapping,
// since every byte of an encrypted file must pass through the page cipher.
const sqlite3_io_methods databaseMethods = {
    1, forwardClose, databaseRead, databaseWrite, forwardTruncate, forwardSync, forwardFileSize,
    forwardLock, forwardUnlock, forwardCheckReservedLock, databaseFileControl, forwardSectorSize,
    forwardDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr
};

// Also used for plain files; journalRead and journalWrite check the kind before touching any page.
const sqlite3_io_methods journalMethods = {
    1, forwardClose, journalRead, journalWrite, forwardTruncate, forwardSync, forwardFileSize,
    forwardLock, forwardUnlock, forwardCheckReservedLock, forwardFileControl, forwardSectorSize,
    forwardDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr
};

// memoryLock also serves as xUnlock; both do nothing for a file held by one connection.
const sqlite3_io_methods memoryMethods = {
    1, memoryClose, memoryRead, memoryWrite, memoryTruncate, memorySync, memoryFileSize,
    memoryLock, memoryLock, memoryCheckReservedLock, memoryFileControl, memorySectorSize,
    memoryDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr
};

// ---- the VFS -----------------------------------------------------------------------

constexpr int TemporaryFiles = SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL
    | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_SUBJOURNAL;

int cipherOpen(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    CipherFile *f = cipherFile(file);
    // Zeroing gives a memory file an empty buffer and size, and leaves the pointers null for the
    // cleanup paths.
    std::memset(f, 0, sizeof *f);

    // Temporary files never reach the disk, so no platform file is opened for them.
    if (flags & TemporaryFiles) {
        f->kind = Kind::Memory;
        f->base.pMethods = &memoryMethods;
        if (outFlags)
            *outFlags = flags;
        return SQLITE_OK;
    }
    if (flags & SQLITE_OPEN_WAL)
        return SQLITE_CANTOPEN;

    CipherFile *database = nullptr;
    if (flags & SQLITE_OPEN_MAIN_JOURNAL) {
        // A journal finds its database's file object by name; it must be one of this VFS's
        // database files, whose cipher it borrows.
        sqlite3_file *owner = sqlite3_database_file_object(name);
        if (!owner || owner->pMethods != &databaseMethods)
            return SQLITE_CANTOPEN;
        database = cipherFile(owner);
        f->kind = Kind::Journal;
    } else if (flags & SQLITE_OPEN_MAIN_DB) {
        f->kind = Kind::Database;
    } else {
        f->kind = Kind::Plain; // a super-journal: file names only
    }

    // nothrow allocation, so that running out of memory becomes SQLITE_NOMEM instead of an
    // exception.
    f->scratch = new (std::nothrow) unsigned char[2 * PageSize];
    if (f->kind == Kind::Database)
        f->cipher = new (std::nothrow) PageCipher;
    if (!f->scratch || (f->kind == Kind::Database && !f->cipher)) {
        delete[] f->scratch;
        delete f->cipher;
        return SQLITE_NOMEM;
    }

    // The platform file object lives in the part of SQLite's block that szOsFile reserved after
    // the CipherFile.
    f->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(f) + alignedFileSize());
    sqlite3_vfs *root = rootOf(vfs);
    const int rc = root->xOpen(root, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // The platform may have set methods before it failed, so its file is closed here.
        if (f->real->pMethods)
            f->real->pMethods->xClose(f->real);
        delete[] f->scratch;
        delete f->cipher;
        return rc;
    }
    f->database = database;
    // Methods are set only on success; after a failed open SQLite finds no methods and does not
    // call close.
    f->base.pMethods = f->kind == Kind::Database ? &databaseMethods : &journalMethods;
    return SQLITE_OK;
}

// Calls on names, libraries, randomness, sleep and time never touch file content, so they go to
// the platform VFS unchanged.
int cipherDelete(sqlite3_vfs *vfs, const char *name, int syncDir)
{
    return rootOf(vfs)->xDelete(rootOf(vfs), name, syncDir);
}

int cipherAccess(sqlite3_vfs *vfs, const char *name, int flags, int *out)
{
    return rootOf(vfs)->xAccess(rootOf(vfs), name, flags, out);
}

int cipherFullPathname(sqlite3_vfs *vfs, const char *name, int size, char *out)
{
    return rootOf(vfs)->xFullPathname(rootOf(vfs), name, size, out);
}

void *cipherDlOpen(sqlite3_vfs *vfs, const char *name)
{
    return rootOf(vfs)->xDlOpen(rootOf(vfs), name);
}

void cipherDlError(sqlite3_vfs *vfs, int size, char *out)
{
    rootOf(vfs)->xDlError(rootOf(vfs), size, out);
}

void (*cipherDlSym(sqlite3_vfs *vfs, void *handle, const char *symbol))(void)
{
    return rootOf(vfs)->xDlSym(rootOf(vfs), handle, symbol);
}

void cipherDlClose(sqlite3_vfs *vfs, void *handle)
{
    rootOf(vfs)->xDlClose(rootOf(vfs), handle);
}

int cipherRandomness(sqlite3_vfs *vfs, int size, char *out)
{
    return rootOf(vfs)->xRandomness(rootOf(vfs), size, out);
}

int cipherSleep(sqlite3_vfs *vfs, int microseconds)
{
    return rootOf(vfs)->xSleep(rootOf(vfs), microseconds);
}

int cipherCurrentTime(sqlite3_vfs *vfs, double *out)
{
    return rootOf(vfs)->xCurrentTime(rootOf(vfs), out);
}

int cipherGetLastError(sqlite3_vfs *vfs, int size, char *out)
{
    return rootOf(vfs)->xGetLastError(rootOf(vfs), size, out);
}

int cipherCurrentTimeInt64(sqlite3_vfs *vfs, sqlite3_int64 *out)
{
    return rootOf(vfs)->xCurrentTimeInt64(rootOf(vfs), out);
}

} // namespace

namespace CipherVfs {

const char *name()
{
    return "lumetra-cipher";
}

bool ensureRegistered()
{
    // The lambda runs once per process, the first time a caller gets here; later calls return its
    // first result.
    static const bool registered = [] {
        sqlite3_vfs *root = sqlite3_vfs_find(nullptr);
        if (!root)
            return false;
        // Static because SQLite keeps the pointer for as long as the VFS stays registered.
        static sqlite3_vfs vfs;
        // Capped at version 2: the version 3 system-call hooks are not provided.
        vfs.iVersion = std::min(root->iVersion, 2);
        vfs.szOsFile = alignedFileSize() + root->szOsFile;
        vfs.mxPathname = root->mxPathname;
        vfs.zName = name();
        vfs.pAppData = root;
        vfs.xOpen = cipherOpen;
        vfs.xDelete = cipherDelete;
        vfs.xAccess = cipherAccess;
        vfs.xFullPathname = cipherFullPathname;
        vfs.xDlOpen = cipherDlOpen;
        vfs.xDlError = cipherDlError;
        vfs.xDlSym = cipherDlSym;
        vfs.xDlClose = cipherDlClose;
        vfs.xRandomness = cipherRandomness;
        vfs.xSleep = cipherSleep;
        vfs.xCurrentTime = cipherCurrentTime;
        vfs.xGetLastError = cipherGetLastError;
        if (vfs.iVersion >= 2)
            vfs.xCurrentTimeInt64 = cipherCurrentTimeInt64;
        // The 0 leaves the platform VFS as the default, so only connections that name this VFS use
        // it.
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    return registered;
}

KeyResult setKey(sqlite3 *db, const char *passPhrase, std::size_t length, bool *isNewFile)
{
    KeyRequest request { passPhrase, length, KeyResult::Failed, false };
    // Any failure of the file-control call, such as a connection whose file is not one of this
    // VFS's database files, counts as Failed.
    if (sqlite3_file_control(db, "main", KeyFileControl, &request) != SQLITE_OK)
        return KeyResult::Failed;
    if (isNewFile)
        *isNewFile = request.isNewFile;
    return request.result;
}

} // namespace CipherVfs
