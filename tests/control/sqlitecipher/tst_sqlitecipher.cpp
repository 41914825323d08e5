/*
 * Exercises an encrypting SQLite driver through QSqlDatabase: connect option parsing, the on-disk
 * page layout, pass phrase checks, keys derived ahead, rollback journals, temporary storage and
 * statement binding. Each test function gets its own temporary directory from init, opens named
 * connections through the connection helper, and cleanup removes those connections and the
 * directory after the function returns. FormatReader verifies and decrypts pages with OpenSSL
 * alone, so the written files are checked against the layout rather than against the driver's own
 * reading code. Most tests write through one connection, close it, then inspect the raw bytes or
 * reopen with other settings.
 */
#include "pagecipher.h"
#include "sqlitecipherdriver.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

// Options for a file that may not exist yet; QSQLITE_CREATE_KEY is what lets an open create the
// file, as the "missing file without create key" row shows.
const QString NewFileOptions = QStringLiteral(
    "QSQLITE_USE_CIPHER=sqlcipher; SQLCIPHER_LEGACY=1; SQLCIPHER_LEGACY_PAGE_SIZE=4096; QSQLITE_CREATE_KEY");
// The same options without QSQLITE_CREATE_KEY, for reopening a file an earlier connection has
// written.
const QString ExistingFileOptions = QStringLiteral(
    "QSQLITE_USE_CIPHER=sqlcipher; SQLCIPHER_LEGACY=1; SQLCIPHER_LEGACY_PAGE_SIZE=4096");

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The documented page format, written out independently of the driver: checks one page
// of a file and gives its plain text, or an empty array when the page does not verify.
class FormatReader
{
public:
    // Derives both keys once per reader with PBKDF2-HMAC-SHA512: the 32-byte cipher key from the
    // pass phrase bytes and the 16-byte salt at 256000 iterations, then the 32-byte MAC key from
    // that cipher key and the salt with every byte XORed with 0x3a, at 2 iterations. The pass
    // phrase is taken as raw bytes, so its encoding is part of the key.
    FormatReader(const QByteArray &passPhrase, const QByteArray &salt)
        : m_salt(salt)
    {
        QByteArray hmacSalt = salt;
        for (char &c : hmacSalt)
            c = char(c ^ 0x3a);
        // Both keys are sized to 32 bytes before PBKDF2 writes into their buffers.
        m_key.resize(32);
        m_hmacKey.resize(32);
        PKCS5_PBKDF2_HMAC(passPhrase.constData(), passPhrase.size(), bytes(salt), 16, 256000, EVP_sha512(), 32,
                          reinterpret_cast<uchar *>(m_key.data()));
        PKCS5_PBKDF2_HMAC(m_key.constData(), 32, bytes(hmacSalt), 16, 2, EVP_sha512(), 32,
                          reinterpret_cast<uchar *>(m_hmacKey.data()));
    }

    // Pages are numbered from 1 and are 4096 bytes each, so page 2 starts at offset 4096. Each
    // page ends with 80 reserved bytes: a 16-byte IV at 4016 and a 64-byte MAC at 4032. Page 1
    // begins with the 16 salt bytes, which are neither encrypted nor covered by the MAC.
    QByteArray page(const QByteArray &file, int number) const
    {
        const QByteArray page = file.mid((number - 1) * 4096, 4096);
        const int start = number == 1 ? 16 : 0;
        // The MAC covers everything from start up to the MAC itself, IV included: 4032 bytes on
        // later pages, 4016 on page 1.
        QByteArray signedPart = page.mid(start, 4096 - 64 - start);
        // Appends the page number as four little-endian bytes, so page 2 adds 02 00 00 00; a page
        // moved to another position fails the check.
        for (int i = 0; i < 4; ++i)
            signedPart.append(char((number >> (8 * i)) & 0xff));
        uchar mac[64];
        unsigned int macLength = 0;
        HMAC(EVP_sha512(), m_hmacKey.constData(), 32, reinterpret_cast<const uchar *>(signedPart.constData()),
             std::size_t(signedPart.size()), mac, &macLength);
        // Any mismatch, including a short page at the end of a truncated file, yields an empty
        // array, which callers read as "does not verify".
        if (page.mid(4096 - 64) != QByteArray(reinterpret_cast<const char *>(mac), 64))
            return QByteArray();

        // Starts zeroed, so bytes the decryption does not write, the first 16 of page 1 and the
        // trailing 80 reserved bytes, stay zero.
        QByteArray plain(4096, '\0');
        EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
        int produced = 0;
        // The IV is the 16 bytes at 4016, right after the encrypted area.
        EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const uchar *>(m_key.constData()),
                           reinterpret_cast<const uchar *>(page.constData()) + 4016);
        // Padding is off because the encrypted area is whole blocks: 4016 bytes is 251 AES blocks,
        // and 4000 on page 1 is 250.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        // Decrypts to the same offset it reads from, so plain text lines up with its position in
        // the page.
        EVP_DecryptUpdate(ctx, reinterpret_cast<uchar *>(plain.data()) + start, &produced,
                          reinterpret_cast<const uchar *>(page.constData()) + start, 4016 - start);
        EVP_CIPHER_CTX_free(ctx);
        // Page 1 gets the standard SQLite header back in place of the salt, so the joined pages
        // read as an ordinary database image.
        if (number == 1)
            plain.replace(0, 16, QByteArray("SQLite format 3\0", 16));
        return plain;
    }

private:
    static const uchar *bytes(const QByteArray &data) { return reinterpret_cast<const uchar *>(data.constData()); }

    QByteArray m_salt;
    QByteArray m_key;
    QByteArray m_hmacKey;
};

} // namespace

// Qt Test object whose private slots run as test functions in declaration order, each between init
// and cleanup.
class TestSqliteCipher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectOptions_data();
    void connectOptions();
    void writtenFileFollowsThePageFormat_data();
    void writtenFileFollowsThePageFormat();
    void otherPassPhraseDoesNotOpenAndChangesNothing();
    void keysDerivedAheadServeOnlyTheirPassPhraseAndSalt_data();
    void keysDerivedAheadServeOnlyTheirPassPhraseAndSalt();
    void rollbackJournalIsEncryptedAndRestoresCommittedRows();
    void noPageLeavesTheEncryptedFiles();
    void statementsBindAndReadValues();

private:
    // Adds a new named connection with a fresh driver and the given file, password and options;
    // opening is left to the caller.
    QSqlDatabase connection(const QString &fileName, const QString &password, const QString &options);

    // Recreated by init for each test function and deleted by cleanup, which removes every file
    // the test wrote.
    QTemporaryDir *m_dir = nullptr;
    // Names of every connection added during the current test, so cleanup can remove them.
    QStringList m_connections;
};

void TestSqliteCipher::init()
{
    // A fresh temporary directory per test function; if it cannot be created the test stops here.
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

// Runs after the test function has returned and its QSqlDatabase handles are out of scope, so
// removeDatabase can drop each connection before the directory holding its files is deleted.
void TestSqliteCipher::cleanup()
{
    for (const QString &name : qAsConst(m_connections))
        QSqlDatabase::removeDatabase(name);
    m_connections.clear();
    delete m_dir;
    m_dir = nullptr;
}

QSqlDatabase TestSqliteCipher::connection(const QString &fileName, const QString &password, const QString &options)
{
    // Names run c0, c1, ... within a test; the list is cleared in cleanup, so numbering restarts
    // in each test without clashing, because the earlier connections were removed first.
    const QString name = QStringLiteral("c%1").arg(m_connections.size());
    m_connections << name;
    // QSqlDatabase takes ownership of the driver passed here.
    QSqlDatabase db = QSqlDatabase::addDatabase(new SqliteCipherDriver, name);
    db.setDatabaseName(m_dir->filePath(fileName));
    db.setPassword(password);
    db.setConnectOptions(options);
    return db;
}

// Each row gives the option string, the password, whether open succeeds, and a fragment the error
// text must contain when it fails.
void TestSqliteCipher::connectOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("error");

    QTest::newRow("new catalogue file") << NewFileOptions << "secret" << true << "";
    // Blanks around names, values and separators and empty segments between semicolons are
    // ignored, so this string parses like NewFileOptions.
    QTest::newRow("blanks and empty parts do not count")
        << " QSQLITE_USE_CIPHER = sqlcipher ;SQLCIPHER_LEGACY=1;;  SQLCIPHER_LEGACY_PAGE_SIZE= 4096 ; QSQLITE_CREATE_KEY ;"
        << "secret" << true << "";
    // No cipher options and no password give an ordinary unencrypted database.
    QTest::newRow("plain database without options") << "" << "" << true << "";
    QTest::newRow("missing file without create key") << ExistingFileOptions << "secret" << false
                                                     << "unable to open database file";
    QTest::newRow("unknown option") << NewFileOptions + "; QSQLITE_BUSY_TIMEOUT=100" << "secret" << false
                                    << "Unsupported connect option: QSQLITE_BUSY_TIMEOUT=100";
    QTest::newRow("other cipher") << "QSQLITE_USE_CIPHER=aes256cbc; QSQLITE_CREATE_KEY" << "secret" << false
                                  << "Unsupported connect option: QSQLITE_USE_CIPHER=aes256cbc";
    QTest::newRow("other legacy version") << "QSQLITE_USE_CIPHER=sqlcipher; SQLCIPHER_LEGACY=4; QSQLITE_CREATE_KEY"
                                          << "secret" << false << "Unsupported connect option: SQLCIPHER_LEGACY=4";
    QTest::newRow("other page size")
        << "QSQLITE_USE_CIPHER=sqlcipher; SQLCIPHER_LEGACY_PAGE_SIZE=1024; QSQLITE_CREATE_KEY" << "secret" << false
        << "Unsupported connect option: SQLCIPHER_LEGACY_PAGE_SIZE=1024";
    QTest::newRow("create key with a value") << "QSQLITE_USE_CIPHER=sqlcipher; QSQLITE_CREATE_KEY=yes" << "secret"
                                             << false << "Unsupported connect option: QSQLITE_CREATE_KEY=yes";
    // This row and the next two check that a password and the cipher option need each other, and
    // that QSQLITE_CREATE_KEY alone is refused.
    QTest::newRow("cipher without password") << NewFileOptions << "" << false << "No password given";
    QTest::newRow("password without cipher") << "" << "secret" << false << "A password needs the option";
    QTest::newRow("create key without cipher") << "QSQLITE_CREATE_KEY" << "" << false
                                               << "The cipher options need QSQLITE_USE_CIPHER=sqlcipher";
}

void TestSqliteCipher::connectOptions()
{
    QFETCH(QString, options);
    QFETCH(QString, password);
    QFETCH(bool, opens);
    QFETCH(QString, error);

    QSqlDatabase db = connection(QStringLiteral("monitors"), password, options);
    QCOMPARE(db.open(), opens);
    // A failed open must leave no file behind, and a successful one must have created it.
    QCOMPARE(QFile::exists(m_dir->filePath(QStringLiteral("monitors"))), opens);
    if (opens) {
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t(x TEXT)")));
    } else {
        QVERIFY2(db.lastError().text().contains(error), qPrintable(db.lastError().text()));
        // Every refusal, a bad option string included, is reported as a connection error.
        QCOMPARE(db.lastError().type(), QSqlError::ConnectionError);
    }
    db.close();
    if (opens) {
        const QByteArray header = readAll(m_dir->filePath(QStringLiteral("monitors"))).left(16);
        // Only the plain database keeps the readable SQLite header; every encrypted file starts
        // with its salt instead.
        QCOMPARE(header == QByteArray("SQLite format 3\0", 16), options.isEmpty());
    }
}

void TestSqliteCipher::writtenFileFollowsThePageFormat_data()
{
    QTest::addColumn<QString>("passPhrase");
    // An ASCII phrase, whose UTF-8 and Latin-1 bytes are equal.
    QTest::newRow("catalogue pass phrase") << QStringLiteral("qorvspanlight1987");
    // Holds characters whose UTF-8 and Latin-1 bytes differ.
    QTest::newRow("non-ASCII pass phrase, as UTF-8 bytes") << QStringLiteral("Pässwort-表示-1987");
}

void TestSqliteCipher::writtenFileFollowsThePageFormat()
{
    QFETCH(QString, passPhrase);
    const QString path = m_dir->filePath(QStringLiteral("monitors"));
    {
        QSqlDatabase db = connection(QStringLiteral("monitors"), passPhrase, NewFileOptions);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE monitors(manufacturer TEXT,model TEXT)")));
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO monitors VALUES (?,?)")));
        query.addBindValue(QStringLiteral("PlainMaker"));
        query.addBindValue(QString(200, QLatin1Char('m')));
        QVERIFY(query.exec());
        db.close();
    }

    const QByteArray file = readAll(path);
    // The file must be whole pages, and at least two: one for the schema and one for the new
    // table.
    QCOMPARE(file.size() % 4096, 0);
    QVERIFY(file.size() >= 2 * 4096);
    // Neither the header nor any schema or row text may appear in clear anywhere in the file.
    QVERIFY(!file.startsWith("SQLite format 3"));
    QVERIFY(!file.contains("PlainMaker"));
    QVERIFY(!file.contains("CREATE TABLE"));

    // The salt is the file's first 16 bytes, and the pass phrase is used as its UTF-8 bytes.
    const FormatReader reader(passPhrase.toUtf8(), file.left(16));
    QByteArray plain;
    // Every page, not just the first, must pass the MAC check; the decrypted pages are joined in
    // order for the checks that follow.
    for (int number = 1; number <= file.size() / 4096; ++number) {
        const QByteArray page = reader.page(file, number);
        QVERIFY2(!page.isEmpty(), qPrintable(QStringLiteral("page %1 does not verify").arg(number)));
        plain += page;
    }
    QCOMPARE(plain.left(16), QByteArray("SQLite format 3\0", 16));
    QCOMPARE(quint8(plain.at(16)), quint8(0x10)); // page size 4096, big-endian
    QCOMPARE(quint8(plain.at(17)), quint8(0x00));
    QCOMPARE(int(quint8(plain.at(20))), 80);      // reserved bytes per page
    QVERIFY(plain.contains("PlainMaker"));
    QVERIFY(plain.contains("CREATE TABLE monitors"));

    // The same characters in another encoding are another key.
    const FormatReader latin1(passPhrase.toLatin1(), file.left(16));
    // For the ASCII row both encodings give the same bytes, so page 1 verifies and isEmpty is
    // false, matching false; for the other row toLatin1 gives different bytes, the MAC fails and
    // isEmpty is true.
    QCOMPARE(latin1.page(file, 1).isEmpty(), passPhrase.toLatin1() != passPhrase.toUtf8());
}

void TestSqliteCipher::otherPassPhraseDoesNotOpenAndChangesNothing()
{
    const QString path = m_dir->filePath(QStringLiteral("monitors"));
    {
        QSqlDatabase db = connection(QStringLiteral("monitors"), QStringLiteral("first"), NewFileOptions);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t(x TEXT)")));
        db.close();
    }
    // Raw bytes after the first connection closes, compared below to show the failed open wrote
    // nothing.
    const QByteArray before = readAll(path);

    QSqlDatabase other = connection(QStringLiteral("monitors"), QStringLiteral("second"), ExistingFileOptions);
    QVERIFY(!other.open());
    // A wrong pass phrase is reported with exactly this text.
    QCOMPARE(other.lastError().text(), QStringLiteral("file is not a database Invalid password."));
    QCOMPARE(readAll(path), before);
    // The directory must hold only the database file, so the failed open left no journal or other
    // file beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { QStringLiteral("monitors") });

    // The right phrase still opens afterwards, so the failed attempt did not damage the file.
    QSqlDatabase same = connection(QStringLiteral("monitors"), QStringLiteral("first"), ExistingFileOptions);
    QVERIFY(same.open());
    QVERIFY(QSqlQuery(same).exec(QStringLiteral("SELECT x FROM t")));
}

void TestSqliteCipher::keysDerivedAheadServeOnlyTheirPassPhraseAndSalt_data()
{
    // aheadPhrase goes to deriveAhead, fileSalt chooses the file's own salt or an altered one to
    // go with it, and openPhrase is used to open.
    QTest::addColumn<QString>("aheadPhrase");
    QTest::addColumn<bool>("fileSalt");
    QTest::addColumn<QString>("openPhrase");
    QTest::addColumn<bool>("opens");

    QTest::newRow("right phrase and salt") << "first" << true << "first" << true;
    QTest::newRow("derived for another phrase, opened with the right one") << "second" << true << "first" << true;
    QTest::newRow("derived for the right phrase, opened with another") << "first" << true << "second" << false;
    // The key derived ahead belongs to another salt and matches no file, so the open must derive
    // its own.
    QTest::newRow("derived for another salt") << "first" << false << "first" << true;
    QTest::newRow("non-ASCII phrase") << QString::fromUtf8("Écran表示") << true << QString::fromUtf8("Écran表示") << true;
}

// A key derived ahead is the key of exactly its pass phrase and salt: it never opens a file
// under another pass phrase, and without a match the open derives its own.
void TestSqliteCipher::keysDerivedAheadServeOnlyTheirPassPhraseAndSalt()
{
    QFETCH(QString, aheadPhrase);
    QFETCH(bool, fileSalt);
    QFETCH(QString, openPhrase);
    QFETCH(bool, opens);

    // The file is created with the phrase that should open it or, when the open must fail, with
    // the ahead phrase. The row "derived for the right phrase, opened with another" thus creates
    // under "first", derives ahead for "first", and opening with "second" must fail although a key
    // is ready.
    const QString creator = opens ? openPhrase : aheadPhrase;
    {
        QSqlDatabase db = connection(QStringLiteral("monitors"), creator, NewFileOptions);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t(x TEXT)")));
        db.close();
    }
    QByteArray salt = readAll(m_dir->filePath(QStringLiteral("monitors"))).left(PageCipher::SaltSize);
    if (!fileSalt)
        salt[0] = char(salt[0] ^ 1);
    const QByteArray phrase = aheadPhrase.toUtf8();
    // Called after the file is written and before the reopen, so the key is ready when that open
    // runs.
    PageCipher::deriveAhead(phrase.constData(), std::size_t(phrase.size()),
                            reinterpret_cast<const unsigned char *>(salt.constData()));

    QSqlDatabase db = connection(QStringLiteral("monitors"), openPhrase, ExistingFileOptions);
    QCOMPARE(db.open(), opens);
    if (opens)
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("SELECT x FROM t")));
    else
        QCOMPARE(db.lastError().text(), QStringLiteral("file is not a database Invalid password."));
}

// A transaction larger than the page cache writes pages into the database file before
// it commits; the journal then holds the committed pages. Copying both files at that
// moment gives what a crash would leave behind.
void TestSqliteCipher::rollbackJournalIsEncryptedAndRestoresCommittedRows()
{
    const QString path = m_dir->filePath(QStringLiteral("monitors"));
    const QString journal = path + QStringLiteral("-journal");
    QSqlDatabase db = connection(QStringLiteral("monitors"), QStringLiteral("secret"), NewFileOptions);
    QVERIFY(db.open());
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE monitors(manufacturer TEXT,model TEXT)")));
    QVERIFY(db.transaction());
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO monitors VALUES (?,?)")));
    QVariantList makers, models;
    // 100 rows with 300-character models, 30000 characters in all, which committedRowsAreBack
    // checks as the sum of lengths.
    for (int i = 0; i < 100; ++i) {
        makers << QStringLiteral("CommittedMaker%1").arg(i);
        models << QString(300, QLatin1Char('c'));
    }
    query.addBindValue(makers);
    query.addBindValue(models);
    QVERIFY(query.execBatch());
    QVERIFY(db.commit());
    // Raw file after the commit; the crash copy taken below must differ from it.
    const QByteArray committed = readAll(path);

    // Limits the page cache to 10 pages so the update below cannot stay in memory and has to write
    // changed pages into the database file before commit.
    QVERIFY(query.exec(QStringLiteral("PRAGMA cache_size=10")));
    QVERIFY(db.transaction());
    // Each model grows from 300 characters to 800 hex characters, so the update touches and
    // enlarges every page of the table.
    QVERIFY(query.exec(QStringLiteral("UPDATE monitors SET manufacturer='Uncommitted' || manufacturer, "
                                      "model=hex(randomblob(400))")));
    // The transaction is still open, so the journal exists and the two files read now are what a
    // crash would leave.
    QVERIFY(QFile::exists(journal));
    const QByteArray crashedDatabase = readAll(path);
    const QByteArray crashedJournal = readAll(journal);
    QVERIFY2(crashedDatabase != committed, "the transaction must have reached the database file");
    // More than 8 pages of journal shows the committed pages were saved before being overwritten.
    QVERIFY(crashedJournal.size() > 8 * 4096);
    // Both files, the journal included, must hold no plain text: no committed or uncommitted rows,
    // schema or header.
    for (const QByteArray &bytes : { crashedDatabase, crashedJournal }) {
        QVERIFY(!bytes.contains("CommittedMaker"));
        QVERIFY(!bytes.contains("Uncommitted"));
        QVERIFY(!bytes.contains("CREATE TABLE"));
        QVERIFY(!bytes.contains("SQLite format 3"));
    }

    // Checks through the given connection that all 100 rows have their committed maker and
    // 300-character model, 30000 characters in total; a failed query makes next() return false.
    auto committedRowsAreBack = [](QSqlDatabase database) {
        QSqlQuery check(database);
        check.exec(QStringLiteral("SELECT count(*), sum(manufacturer LIKE 'CommittedMaker%'), "
                                  "sum(length(model)) FROM monitors"));
        return check.next() && check.value(0).toInt() == 100 && check.value(1).toInt() == 100
            && check.value(2).toInt() == 100 * 300;
    };

    // The crash image: opening it plays the journal back.
    QDir(m_dir->path()).mkdir(QStringLiteral("crash"));
    // The crashed database and journal keep their names in a subdirectory, so opening the copy
    // finds the journal as a hot journal beside it.
    QFile crashedFile(m_dir->filePath(QStringLiteral("crash/monitors")));
    QVERIFY(crashedFile.open(QIODevice::WriteOnly) && crashedFile.write(crashedDatabase) == crashedDatabase.size());
    crashedFile.close();
    QFile crashedJournalFile(m_dir->filePath(QStringLiteral("crash/monitors-journal")));
    QVERIFY(crashedJournalFile.open(QIODevice::WriteOnly)
            && crashedJournalFile.write(crashedJournal) == crashedJournal.size());
    crashedJournalFile.close();
    QSqlDatabase recovered = connection(QStringLiteral("crash/monitors"), QStringLiteral("secret"), ExistingFileOptions);
    // Opening with the same pass phrase must decrypt the journal and play it back before any query
    // runs.
    QVERIFY2(recovered.open(), qPrintable(recovered.lastError().text()));
    QVERIFY(committedRowsAreBack(recovered));
    QSqlQuery integrity(recovered);
    QVERIFY(integrity.exec(QStringLiteral("PRAGMA integrity_check")) && integrity.next());
    QCOMPARE(integrity.value(0).toString(), QStringLiteral("ok"));
    // Playback removes the journal, as the delete journal mode does after a rollback.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("crash/monitors-journal"))));

    // The live connection rolls back through the same journal.
    QVERIFY(db.rollback());
    // After the rollback the live file holds the committed rows again and its journal is gone.
    QVERIFY(committedRowsAreBack(db));
    QVERIFY(!QFile::exists(journal));
}

void TestSqliteCipher::noPageLeavesTheEncryptedFiles()
{
    QSqlDatabase db = connection(QStringLiteral("monitors"), QStringLiteral("secret"), NewFileOptions);
    QVERIFY(db.open());
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t(x TEXT)")));
    // In both locking modes the switch to WAL must be refused with this message while the database
    // stays usable, one row inserted per pass.
    for (const QString &locking : { QStringLiteral("NORMAL"), QStringLiteral("EXCLUSIVE") }) {
        QVERIFY(query.exec(QStringLiteral("PRAGMA locking_mode=") + locking));
        QVERIFY(!query.exec(QStringLiteral("PRAGMA main.journal_mode = wal")));
        QVERIFY(query.lastError().text().contains(QStringLiteral("WAL is not available")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO t VALUES ('x')")));
    }
    QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
    // After both refusals the journal mode is still delete.
    QCOMPARE(query.value(0).toString(), QStringLiteral("delete"));
    db.close();
    QVERIFY(db.open());
    QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM t")) && query.next());
    // Two rows, one from each pass through the loop.
    QCOMPARE(query.value(0).toInt(), 2);
    QVERIFY(query.exec(QStringLiteral("PRAGMA temp_store")) && query.next());
    // temp_store 2 keeps temporary storage in memory, and it is still set after reopening.
    QCOMPARE(query.value(0).toInt(), 2);

    // Temporary tables and large sorts stay in memory.
    QVERIFY(query.exec(QStringLiteral("CREATE TEMP TABLE scratch(x TEXT)")));
    // 20000 rows of 136 characters each, 8 for the prefix and 128 hex digits; sorting them would
    // need temporary files if temporary storage went to disk.
    QVERIFY(query.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                      "INSERT INTO scratch SELECT 'TempText' || hex(randomblob(64)) FROM n")));
    QVERIFY(query.exec(QStringLiteral("SELECT x FROM scratch ORDER BY x DESC")) && query.next());
    // Only the database file may exist, so no temporary table or sort data reached disk.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { QStringLiteral("monitors") });

    // VACUUM rebuilds the file through a transient database and keeps it encrypted.
    QVERIFY(query.exec(QStringLiteral("INSERT INTO t SELECT 'VacuumText' || x FROM scratch LIMIT 500")));
    // Deleting even rowids leaves the 251 odd ones, the count checked after reopening.
    QVERIFY(query.exec(QStringLiteral("DELETE FROM t WHERE rowid % 2 = 0")));
    QVERIFY2(query.exec(QStringLiteral("VACUUM")), qPrintable(query.lastError().text()));
    db.close();
    // After VACUUM the copied text must not appear in clear, page 1 must still verify with the
    // pass phrase, and the 80 reserved bytes per page must be kept.
    const QByteArray file = readAll(m_dir->filePath(QStringLiteral("monitors")));
    QVERIFY(!file.contains("VacuumText"));
    QVERIFY(!file.startsWith("SQLite format 3"));
    const QByteArray firstPage = FormatReader("secret", file.left(16)).page(file, 1);
    QVERIFY(!firstPage.isEmpty());
    QCOMPARE(int(quint8(firstPage.at(20))), 80);
    QVERIFY(db.open());
    QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM t")) && query.next());
    QCOMPARE(query.value(0).toInt(), 251);
}

void TestSqliteCipher::statementsBindAndReadValues()
{
    QSqlDatabase db = connection(QStringLiteral("monitors"), QStringLiteral("secret"), NewFileOptions);
    QVERIFY(db.open());
    QSqlQuery query(db);
    // Column v has no declared type, so each value keeps the storage class it was bound with.
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t(v)")));

    // Two statements in one exec string are refused as a whole.
    QVERIFY(!query.exec(QStringLiteral("INSERT INTO t VALUES ('a'); DROP TABLE t")));
    QVERIFY(query.lastError().text().contains(QStringLiteral("multiple statements")));

    // A 64-bit integer, 2 to the 40th, a double, text with quotes and non-Latin characters, a
    // two-byte blob holding a zero and 0xff, and a null string.
    const QVariantList values { QVariant(qint64(1) << 40), 1209.6, QStringLiteral("Écran 'Süd' 表示"),
                                QByteArray("\0\xff", 2), QVariant(QVariant::String) };
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO t VALUES (?)")));
    // One row per value, so rowid order matches the list order.
    for (const QVariant &value : values) {
        query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QVERIFY(query.lastInsertId().isValid());
    }
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO t VALUES (?)")));
    // With no value bound after the new prepare, exec must fail on the parameter count.
    QVERIFY(!query.exec());
    QVERIFY(query.lastError().text().contains(QStringLiteral("Parameter count mismatch")));

    QVERIFY(query.exec(QStringLiteral("SELECT v FROM t ORDER BY rowid")));
    QVariantList read;
    while (query.next())
        read << query.value(0);
    QCOMPARE(read.size(), values.size());
    // Every value but the last must come back equal; the last is checked only for being null.
    for (int i = 0; i < values.size() - 1; ++i)
        QCOMPARE(read.at(i), values.at(i));
    QVERIFY(read.last().isNull());

    // A query that is not forward-only may go back; it reads the rows again.
    QVERIFY(query.first());
    QCOMPARE(query.value(0), values.first());
    // seek is zero-based, so position 2 is the third value, the text.
    QVERIFY(query.seek(2));
    QCOMPARE(query.value(0), values.at(2));
    QVERIFY(query.last());
    // at() is zero-based as well, so the last of the five rows is at 4.
    QCOMPARE(query.at(), values.size() - 1);

    QVERIFY(db.transaction());
    QVERIFY(query.exec(QStringLiteral("DELETE FROM t")));
    // All five rows are reported as deleted, and the rollback brings all five back.
    QCOMPARE(query.numRowsAffected(), values.size());
    QVERIFY(db.rollback());
    QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM t")) && query.next());
    QCOMPARE(query.value(0).toInt(), values.size());
}

// Generates a main without a GUI application that runs every private slot of TestSqliteCipher.
QTEST_GUILESS_MAIN(TestSqliteCipher)
#include "tst_sqlitecipher.moc"
