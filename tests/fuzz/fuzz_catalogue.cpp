// libFuzzer target for the catalogue driver over damaged files: a catalogue file (and a
// rollback journal left by a crash) is written from the input, opened through the
// "SQLITECIPHER" driver as the catalogue opens it, read with the catalogue's queries and,
// when the input asks, written to.
//
// Input: one flag byte, a 32-bit little-endian length, then that many bytes of database
// file and the rest as its journal (none when empty). Flags: 0x01 the database bytes are
// plain pages that the harness encrypts first, so that damage reaches the page contents;
// 0x02 the same for the journal's pages; 0x04 a row is added and removed again.
// A trailing part shorter than a page is written as it is (a torn or truncated file).
//
// The fuzz build derives keys with a few PBKDF2 iterations (see CMakeLists.txt) instead of
// the product's 256000, so that every input can be opened afresh.
//
// With LUMETRA_FUZZ_SEEDS=DIR set, the target writes its seed inputs to DIR and ends.
#include "ciphervfs.h"
#include "pagecipher.h"
#include "sqlitecipherdriver.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int PageSize = PageCipher::PageSize;
constexpr int JournalHeaderSize = 4096; // the platform VFS's sector size
constexpr int JournalRecordSize = 4 + PageSize + 4;
const char PassPhrase[] = "fuzzcatalogue2024";
const char ConnectionName[] = "fuzz";
const QString ExistingFileOptions = QStringLiteral(
    "QSQLITE_USE_CIPHER=sqlcipher; SQLCIPHER_LEGACY=1; SQLCIPHER_LEGACY_PAGE_SIZE=4096");

QTemporaryDir *g_dir = nullptr;
QString g_database;
QString g_journal;
PageCipher *g_cipher = nullptr; // under the salt of the catalogue that the seeds are made from

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

std::uint32_t bigEndian32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return (std::uint32_t(u[0]) << 24) | (std::uint32_t(u[1]) << 16) | (std::uint32_t(u[2]) << 8) | u[3];
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Encrypts (or, with decrypt, decrypts) every whole page of a database image.
QByteArray convertDatabase(QByteArray image, bool decrypt)
{
    unsigned char out[PageSize];
    for (int at = 0; at + PageSize <= image.size(); at += PageSize) {
        auto *page = reinterpret_cast<unsigned char *>(image.data() + at);
        const auto number = std::uint32_t(at / PageSize + 1);
        const bool ok = decrypt ? g_cipher->decryptPage(number, page, out) : g_cipher->encryptPage(number, page, out);
        if (ok)
            std::memcpy(page, out, PageSize);
    }
    return image;
}

// The same for the page of every journal record, under the number the record gives it.
QByteArray convertJournal(QByteArray journal, bool decrypt)
{
    unsigned char out[PageSize];
    for (int at = JournalHeaderSize; at + JournalRecordSize <= journal.size(); at += JournalRecordSize) {
        const std::uint32_t number = bigEndian32(journal.constData() + at);
        auto *page = reinterpret_cast<unsigned char *>(journal.data() + at + 4);
        const bool ok = decrypt ? g_cipher->decryptPage(number, page, out) : g_cipher->encryptPage(number, page, out);
        if (ok)
            std::memcpy(page, out, PageSize);
    }
    return journal;
}

QByteArray input(unsigned char flags, const QByteArray &database, const QByteArray &journal)
{
    QByteArray bytes(1, char(flags));
    const auto length = std::uint32_t(database.size());
    for (int i = 0; i < 4; ++i)
        bytes.append(char((length >> (8 * i)) & 0xff));
    return bytes + database + journal;
}

void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "seed statement failed: %s: %s\n", sql, sqlite3_errmsg(db));
        std::abort();
    }
}

// A small catalogue like the application's, with free pages, made through the driver.
void makeCatalogue()
{
    QFile::remove(g_database);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(new SqliteCipherDriver, QLatin1String(ConnectionName));
        db.setDatabaseName(g_database);
        db.setPassword(QLatin1String(PassPhrase));
        db.setConnectOptions(ExistingFileOptions + QStringLiteral("; QSQLITE_CREATE_KEY"));
        if (!db.open())
            std::abort();
        QSqlQuery query(db);
        query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS monitors(manufacturer TEXT,model TEXT,bezelTop TEXT,"
                                  "bezelBottom TEXT,bezelLeft TEXT,bezelRight TEXT,displayAreaWidth TEXT,"
                                  "displayAreaHeight TEXT)"));
        db.transaction();
        query.prepare(QStringLiteral("INSERT INTO monitors VALUES (?,?,'0.9','0.9','0.9','0.9','1209.6','680.4')"));
        for (int i = 0; i < 160; ++i) {
            query.addBindValue(QStringLiteral("Maker %1").arg(i % 57));
            query.addBindValue(QStringLiteral("Model %1").arg(i));
            query.exec();
        }
        db.commit();
        query.exec(QStringLiteral("DELETE FROM monitors WHERE rowid % 3 = 0 AND rowid > 100"));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
}

// The catalogue as a crash in the middle of a change leaves it: the changed pages are in
// the file, their old contents in a hot journal.
void makeCrashImage(QByteArray *database, QByteArray *journal)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(g_database.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, CipherVfs::name()) != SQLITE_OK
        || CipherVfs::setKey(db, PassPhrase, sizeof PassPhrase - 1, nullptr) != CipherVfs::KeyResult::Ok) {
        std::abort();
    }
    exec(db, "BEGIN");
    exec(db, "UPDATE monitors SET model = model || ' changed' WHERE rowid % 2 = 0");
    exec(db, "INSERT INTO monitors SELECT * FROM monitors WHERE rowid < 40");
    if (sqlite3_db_cacheflush(db) != SQLITE_OK)
        std::abort();
    *database = readFile(g_database);
    *journal = readFile(g_journal);
    exec(db, "ROLLBACK");
    sqlite3_close(db);
    if (journal->size() < JournalHeaderSize + JournalRecordSize)
        std::abort();
}

void writeSeeds(const QString &folder)
{
    QByteArray crashDatabase;
    QByteArray crashJournal;
    makeCrashImage(&crashDatabase, &crashJournal);
    const QByteArray catalogue = readFile(g_database);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } seeds[] = {
        { "catalogue", input(0x04, catalogue, QByteArray()) },
        { "catalogue-plain", input(0x05, convertDatabase(catalogue, true), QByteArray()) },
        { "crash", input(0x00, crashDatabase, crashJournal) },
        { "crash-plain", input(0x03, convertDatabase(crashDatabase, true), convertJournal(crashJournal, true)) },
        { "torn-page", input(0x00, catalogue.left(catalogue.size() - 100), QByteArray()) },
    };
    QDir().mkpath(folder);
    for (const auto &seed : seeds) {
        if (!writeFile(folder + QLatin1Char('/') + QLatin1String(seed.name), seed.bytes))
            std::abort();
    }
}

void readAll(QSqlQuery &query)
{
    while (query.next()) {
        for (int c = 0; c < 8; ++c)
            query.value(c).toString();
    }
}

void openAndQuery(bool write)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(new SqliteCipherDriver, QLatin1String(ConnectionName));
        db.setDatabaseName(g_database);
        db.setPassword(QLatin1String(PassPhrase));
        db.setConnectOptions(ExistingFileOptions);
        if (db.open()) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS monitors(manufacturer TEXT,model TEXT,bezelTop TEXT,"
                                      "bezelBottom TEXT,bezelLeft TEXT,bezelRight TEXT,displayAreaWidth TEXT,"
                                      "displayAreaHeight TEXT)"));
            if (query.exec(QStringLiteral("SELECT count(*) FROM monitors;")) && query.next())
                query.value(0).toInt();
            query.exec(QStringLiteral("SELECT DISTINCT manufacturer FROM monitors"));
            readAll(query);
            query.exec(QStringLiteral("SELECT * FROM monitors"));
            readAll(query);
            query.prepare(QStringLiteral("SELECT * FROM monitors WHERE manufacturer=? AND model=?"));
            query.addBindValue(QStringLiteral("Maker 3"));
            query.addBindValue(QStringLiteral("Model 3"));
            query.exec();
            readAll(query);
            if (write) {
                db.transaction();
                query.prepare(QStringLiteral("INSERT INTO monitors VALUES (?,?,'1','2','3','4','5','6')"));
                query.addBindValue(QStringLiteral("LG"));
                query.addBindValue(QStringLiteral("55VM5B"));
                const bool inserted = query.exec();
                query.exec(QStringLiteral("DELETE FROM monitors WHERE manufacturer='LG'"));
                if (!inserted || !db.commit())
                    db.rollback();
            }
            query.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    if (PageCipher::KdfIterations > 16) {
        std::fprintf(stderr, "the fuzz build must derive keys with a few iterations\n");
        std::abort();
    }

    // In memory where the system has it: thousands of files are written and synced.
    const QString shm = QStringLiteral("/dev/shm");
    g_dir = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
        ? new QTemporaryDir(shm + QStringLiteral("/fuzz_catalogue-XXXXXX"))
        : new QTemporaryDir;
    if (!g_dir->isValid())
        std::abort();
    g_database = g_dir->filePath(QStringLiteral("monitors"));
    g_journal = g_database + QStringLiteral("-journal");

    makeCatalogue();
    const QByteArray catalogue = readFile(g_database);
    if (catalogue.size() < 2 * PageSize)
        std::abort();
    g_cipher = new PageCipher;
    if (!g_cipher->setKey(PassPhrase, sizeof PassPhrase - 1,
                          reinterpret_cast<const unsigned char *>(catalogue.constData()))) {
        std::abort();
    }

    const QByteArray seeds = qgetenv("LUMETRA_FUZZ_SEEDS");
    if (!seeds.isEmpty()) {
        writeSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    const unsigned char flags = data[0];
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= std::uint32_t(data[1 + i]) << (8 * i);
    const auto *rest = reinterpret_cast<const char *>(data + 5);
    const std::size_t restSize = size - 5;
    const std::size_t databaseSize = std::min<std::size_t>(length, restSize);

    QByteArray database(rest, int(databaseSize));
    QByteArray journal(rest + databaseSize, int(restSize - databaseSize));
    if (flags & 0x01)
        database = convertDatabase(database, false);
    if (flags & 0x02)
        journal = convertJournal(journal, false);

    QFile::remove(g_journal);
    if (!writeFile(g_database, database) || (!journal.isEmpty() && !writeFile(g_journal, journal)))
        std::abort();
    openAndQuery(flags & 0x04);
    return 0;
}
