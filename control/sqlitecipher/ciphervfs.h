#ifndef CIPHERVFS_H
#define CIPHERVFS_H

#include <cstddef>

struct sqlite3;

// An SQLite VFS that keeps a database file and its rollback journal page-encrypted
// (PageCipher), over the platform's own VFS. Temporary files of connections that use
// it stay in memory, and WAL files are refused, so that no page of an encrypted
// database is ever written in the clear.
namespace CipherVfs {

// Name under which the VFS is registered; pass it to sqlite3_open_v2().
const char *name();

// Registers the VFS once per process; false when SQLite refused it.
bool ensureRegistered();

enum class KeyResult { Ok, NotEncryptedFile, Failed };

// Gives the database file of an open connection its pass phrase (the bytes as given).
// Derives the keys from the file's salt, or from a new random salt when the file is
// still empty (isNewFile is then set). Must come before the first statement.
KeyResult setKey(sqlite3 *db, const char *passPhrase, std::size_t length, bool *isNewFile);

} // namespace CipherVfs

#endif // CIPHERVFS_H
