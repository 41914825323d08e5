/*
 * Qt Test suite for SDatabase, the encrypted monitor catalogue. Each test opens the catalogue in
 * its own temporary folder, calls its QML-visible methods, and inspects the table through the
 * default QSqlDatabase connection the catalogue holds while it lives. Cases that need a fresh
 * process, another user, a private mount namespace or simultaneous starts run the probe program at
 * CATALOGUE_PROBE and compare the lines it prints. A message handler collects every Qt message, so
 * tests can look for errors and cleanup can check that none holds the pass phrase. The pass-phrase
 * environment variable is set before the run and restored after each test.
 */
#include "cataloguepassphrase.h"
#include "sdatabase.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// The pass phrase every test starts with. initTestCase puts it in the environment, cleanup puts it
// back, and the delivered settings file must yield it as well.
const QString DeliveredPassPhrase = QStringLiteral("qorvspanlight1987");
// Connect options expected when the catalogue creates the file: SQLCipher in legacy mode with
// 4096-byte pages, plus QSQLITE_CREATE_KEY. An existing file must be opened with the same options
// minus that last one.
const QString NewFileOptions = QStringLiteral(
    "QSQLITE_USE_CIPHER=sqlcipher; SQLCIPHER_LEGACY=1; SQLCIPHER_LEGACY_PAGE_SIZE=4096; QSQLITE_CREATE_KEY");
const QString ExistingFileOptions = QStringLiteral(
    "QSQLITE_USE_CIPHER=sqlcipher; SQLCIPHER_LEGACY=1; SQLCIPHER_LEGACY_PAGE_SIZE=4096");
// The table the catalogue must create. SQLite stores the statement in sqlite_master without its IF
// NOT EXISTS clause, so the first-start test removes that clause before comparing.
const QString CreateStatement = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS monitors(manufacturer TEXT,model TEXT,bezelTop TEXT,bezelBottom TEXT,bezelLeft TEXT,"
    "bezelRight TEXT,displayAreaWidth TEXT,displayAreaHeight TEXT)");

// The six rows of the reference catalogue, in its row order (MonitorRow order).
const QList<QStringList> ReferenceRows = {
    { "LG", "55VM5B", "0.9", "0.9", "0.9", "0.9", "1209.6", "680.4" },
    { "Christie", "FHD461-X", "3.7", "2.3", "3.8", "2.4", "1017.6", "572.4" },
    { "O'Neil", "Wall's End 55", "1", "2", "3", "4", "1200", "675" },
    { "Écran Süd", "表示 55", "0.5", "0.5", "0.5", "0.5", "1209.6", "680.4" },
    { "LG", "55VM5B", "1.1", "1.1", "1.1", "1.1", "1209.6", "680.4" },
    { "(Projector)", "1920x1080", "0", "0", "0", "0", "1920", "1080" },
};

// Every message since the last clear. init clears it, and so does each test before the steps whose
// messages it counts.
QStringList s_messages;

// Keeps every message, debug ones included, so tests can search them. Only warnings and worse
// reach stderr, unless TST_VERBOSE is set.
void collectMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    s_messages << message;
    if (type != QtDebugMsg || qEnvironmentVariableIsSet("TST_VERBOSE"))
        fprintf(stderr, "%s\n", qPrintable(message));
}

// A file that cannot be opened reads as a null array, which compares equal to the null content
// that stands for no file in the data rows.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when every byte was written. WriteOnly truncates any earlier content.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// An eight-value row in column order: maker, model, four bezels all equal to size, then fixed
// width and height. For example, maker M and model N give M, N, 1, 1, 1, 1, 1209.6, 680.4.
QStringList monitorRow(const QString &maker, const QString &model, const QString &size = QStringLiteral("1"))
{
    return { maker, model, size, size, size, size, QStringLiteral("1209.6"), QStringLiteral("680.4") };
}

// The whole table in row order, one "|"-joined text per row.
QStringList tableRows()
{
    QStringList rows;
    QSqlQuery query(QSqlDatabase::database());
    // Ordering by rowid shows insertion order. A failed query yields an empty list rather than an
    // error.
    query.exec(QStringLiteral("SELECT * FROM monitors ORDER BY rowid"));
    while (query.next()) {
        QStringList values;
        for (int c = 0; c < 8; ++c)
            values << query.value(c).toString();
        rows << values.join('|');
    }
    return rows;
}

// A copy of content with one byte inverted, as a damaged sector leaves it.
QByteArray flipped(QByteArray content, int offset)
{
    // Bitwise NOT changes the byte whatever its value. offset must lie inside content.
    content[offset] = char(~content.at(offset));
    return content;
}

// exitCode -2 marks a run that timed out or crashed; out and err then stay empty.
struct ProbeRun
{
    int exitCode = -2;
    QString out;
    QString err;
};

// Runs program with arguments under the test's pass phrase; -2 when it did not finish.
ProbeRun runProcess(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    ProbeRun run;
    // Sixty seconds at most. A hung or crashed process is killed and reaped, so none outlives the
    // test.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Returns "error" when the statement fails, a null string when it yields no row, and otherwise the
// first column of the first row.
QString runSql(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(sql))
        return QStringLiteral("error");
    return query.next() ? query.value(0).toString() : QString();
}

} // namespace

// m_dir is a fresh temporary folder per test. m_catalogue owns the catalogue under test, and
// destroying it must close the default connection, which cleanup checks.
class TestSDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void interfaceSeenByQml();
    void firstStartCreatesFolderAndEncryptedFile();
    void nextStartKeepsRowsAndDropsCreateKey();
    void saveMonitor_data();
    void saveMonitor();
    void updateMonitor_data();
    void updateMonitor();
    void delMonitorRemovesOnlyThePair();
    void textsAreStoredVerbatim_data();
    void textsAreStoredVerbatim();
    void seedRowIsStoredAsText_data();
    void seedRowIsStoredAsText();
    void seedSkipsRowsWithFewerThanEightValues();
    void listsFollowRowOrder();
    void emptySeedListDoesNothing();
    void seedFailureKeepsNoRow_data();
    void seedFailureKeepsNoRow();
    void seedOnAFullDiskKeepsNothingAndSeedsAgainLater_data();
    void seedOnAFullDiskKeepsNothingAndSeedsAgainLater();
    void damagedPageIsNotAnEmptyCatalogue_data();
    void damagedPageIsNotAnEmptyCatalogue();
    void closedCatalogueWhenFolderCannotBeCreated();
    void closedCatalogueNamesTheFolderAndTheReason_data();
    void closedCatalogueNamesTheFolderAndTheReason();
    void changeNotStoredGivesTheReason();
    void lumetrasStartedTogetherShareOneNewCatalogue();
    void startWaitsForAnotherLumetrasWrite_data();
    void startWaitsForAnotherLumetrasWrite();
    void referenceCatalogueGivesItsSixRows();
    void unopenableCatalogueEndsTheProcess_data();
    void unopenableCatalogueEndsTheProcess();
    void unopenableCatalogueIsNamedWithItsReason_data();
    void unopenableCatalogueIsNamedWithItsReason();
    void defaultFolderAndDeliveredSettingsBesideTheExecutable();
    void writtenCatalogueOpensInTheReferenceReader_data();
    void writtenCatalogueOpensInTheReferenceReader();
    void passPhraseConfiguration_data();
    void passPhraseConfiguration();

private:
    SDatabase *openCatalogue(const QString &folder = QString());
    QString catalogueFolder() const { return m_dir->filePath(QStringLiteral("Datas")); }
    QString cataloguePath() const { return catalogueFolder() + QStringLiteral("/monitors"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SDatabase> m_catalogue;
};

// The handler stays installed for the whole run. The environment variable makes the pass phrase
// known before any catalogue is opened.
void TestSDatabase::initTestCase()
{
    qputenv("LUMETRA_CATALOGUE_PASSPHRASE", DeliveredPassPhrase.toUtf8());
    qInstallMessageHandler(collectMessages);
}

void TestSDatabase::init()
{
    // A new folder per test, so no file of one test reaches the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    s_messages.clear();
}

void TestSDatabase::cleanup()
{
    // The catalogue goes first. The next check proves that destroying it removed the default
    // connection, which a later open relies on.
    m_catalogue.reset();
    QVERIFY(!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));
    // The pass phrase is a secret: nothing the catalogue wrote may hold it.
    const QString passPhrase = qEnvironmentVariable("LUMETRA_CATALOGUE_PASSPHRASE");
    // Checks against the pass phrase in effect now, since some tests set another one.
    for (const QString &message : qAsConst(s_messages))
        QVERIFY2(!message.contains(passPhrase), qPrintable(message));
    // Restored for the next test, then the folder is removed once nothing has the file open.
    qputenv("LUMETRA_CATALOGUE_PASSPHRASE", DeliveredPassPhrase.toUtf8());
    m_dir.reset();
}

SDatabase *TestSDatabase::openCatalogue(const QString &folder)
{
    // Resetting first destroys the previous catalogue before the new one is built. make_unique
    // alone would construct the new one while the old still held the default connection.
    m_catalogue.reset();
    m_catalogue = std::make_unique<SDatabase>(folder.isEmpty() ? catalogueFolder() : folder);
    return m_catalogue.get();
}

void TestSDatabase::interfaceSeenByQml()
{
    const QMetaObject &meta = SDatabase::staticMetaObject;
    QCOMPARE(meta.className(), "SDatabase");
    QStringList methods;
    QStringList signalNames;
    // From methodOffset on, only what SDatabase itself declares is seen, not QObject's members.
    // Anything that is not a signal must be a Q_INVOKABLE method, so any slot fails the check.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Signal) {
            signalNames << QString::fromLatin1(method.name());
            continue;
        }
        QCOMPARE(method.methodType(), QMetaMethod::Method);
        methods << QString::fromLatin1(method.name());
    }
    // Names in declaration order.
    QCOMPARE(methods, (QStringList { "getMonitorCount", "delAllMonitor", "saveAllMonitor", "getMonitorManufacturer",
                                     "getMonitorModel", "getMonitor", "saveMonitor", "updateMonitor", "delMonitor" }));
    // Beside them, what a page reads after a call: why a change was not stored, and why
    // the catalogue is closed.
    QStringList properties;
    // Each property must be read-only and carry a notify signal, so a QML binding updates when it
    // changes.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        QVERIFY(!meta.property(i).isWritable());
        QVERIFY(meta.property(i).hasNotifySignal());
        properties << QString::fromLatin1(meta.property(i).name());
    }
    QCOMPARE(properties, (QStringList { "closedReason", "writeError" }));
    QCOMPARE(signalNames, (QStringList { "closedReasonChanged", "writeErrorChanged" }));
}

void TestSDatabase::firstStartCreatesFolderAndEncryptedFile()
{
    // A nested path that does not exist yet: the catalogue must create every folder on it.
    const QString folder = m_dir->filePath(QStringLiteral("install/bin/Datas"));
    SDatabase *catalogue = openCatalogue(folder);
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/monitors")));
    QCOMPARE(catalogue->getMonitorCount(), 0);

    // The default connection, which the catalogue opened.
    const QSqlDatabase db = QSqlDatabase::database();
    QCOMPARE(db.driverName(), QStringLiteral("SQLITECIPHER"));
    QCOMPARE(db.databaseName(), folder + QStringLiteral("/monitors"));
    QCOMPARE(db.connectOptions(), NewFileOptions);
    QCOMPARE(runSql(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='monitors'")),
             QString(CreateStatement).remove(QStringLiteral("IF NOT EXISTS ")));
    // init cleared the list, so the first message is the catalogue's list of available drivers.
    QVERIFY(s_messages.first().startsWith(QStringLiteral("SQL drivers:")));
    QVERIFY(s_messages.first().contains(QStringLiteral("SQLITECIPHER")));

    // Plain SQLite files begin with the "SQLite format 3" header; an encrypted file must not.
    QVERIFY(!readAll(folder + QStringLiteral("/monitors")).startsWith("SQLite format 3"));
    // Our own driver alone: neither Qt's SQLite plugin nor another SQLite build is loaded.
    const QByteArray maps = readAll(QStringLiteral("/proc/self/maps"));
    QVERIFY(!maps.isEmpty());
    QVERIFY(!maps.contains("libqsqlite"));
    QVERIFY(!maps.contains("libsqlcipher"));
}

void TestSDatabase::nextStartKeepsRowsAndDropsCreateKey()
{
    openCatalogue()->saveMonitor(ReferenceRows.at(1));
    m_catalogue.reset();
    // Captured after the first catalogue closed. The second open only reads, so the bytes must be
    // identical afterwards: reopening may not rewrite the file.
    const QByteArray stored = readAll(cataloguePath());

    SDatabase *catalogue = openCatalogue();
    QCOMPARE(QSqlDatabase::database().connectOptions(), ExistingFileOptions);
    QCOMPARE(catalogue->getMonitorCount(), 1);
    QCOMPARE(catalogue->getMonitor(QStringLiteral("Christie"), QStringLiteral("FHD461-X")), ReferenceRows.at(1));
    m_catalogue.reset();
    QCOMPARE(readAll(cataloguePath()), stored);
}

void TestSDatabase::saveMonitor_data()
{
    QTest::addColumn<QStringList>("monitor");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("models");

    // Each row is saved after a first row with the same pair. Only exactly eight values are
    // stored, and a duplicate pair still adds a row, giving two rows with two models.
    const QStringList eight = monitorRow(QStringLiteral("LG"), QStringLiteral("55VM5B"), QStringLiteral("2"));
    QTest::newRow("seven values change nothing") << QStringList(eight.mid(0, 7)) << 1 << QStringList { "55VM5B" };
    QTest::newRow("nine values change nothing") << (eight + QStringList { "60" }) << 1 << QStringList { "55VM5B" };
    QTest::newRow("eight values add a row, even for a known pair") << eight << 2 << QStringList { "55VM5B", "55VM5B" };
}

void TestSDatabase::saveMonitor()
{
    QFETCH(QStringList, monitor);
    QFETCH(int, count);
    QFETCH(QStringList, models);

    SDatabase *catalogue = openCatalogue();
    catalogue->saveMonitor(monitorRow(QStringLiteral("LG"), QStringLiteral("55VM5B")));
    catalogue->saveMonitor(monitor);
    QCOMPARE(catalogue->getMonitorCount(), count);
    QCOMPARE(catalogue->getMonitorModel(QStringLiteral("LG")), models);
    // getMonitor joins the eight values of every matching row, so two rows give 16.
    QCOMPARE(catalogue->getMonitor(QStringLiteral("LG"), QStringLiteral("55VM5B")).size(), 8 * count);
}

void TestSDatabase::updateMonitor_data()
{
    QTest::addColumn<QStringList>("update");
    QTest::addColumn<QStringList>("table"); // every row afterwards, in row order

    // The table before each update has three rows: a first pair, another pair, and the first pair
    // again. An update is the old maker and model followed by eight new values, ten in all. The
    // last two rows give 9 and 11 values.
    const QString lg = monitorRow("LG", "55VM5B").join('|');
    const QString nec = monitorRow("NEC", "X554UNS").join('|');
    const QStringList changed = monitorRow("LG", "55VM5C", "0.7");
    QTest::newRow("old pair matches no row") << (QStringList { "LG", "49VL5" } + changed)
                                             << QStringList { lg, nec, lg };
    // Every row matching the old pair changes; the row between them keeps its values.
    QTest::newRow("old pair matches two rows") << (QStringList { "LG", "55VM5B" } + changed)
                                               << QStringList { changed.join('|'), nec, changed.join('|') };
    QTest::newRow("nine values change nothing") << (QStringList { "LG", "55VM5B" } + QStringList(changed.mid(0, 7)))
                                                << QStringList { lg, nec, lg };
    QTest::newRow("eleven values change nothing") << (QStringList { "LG", "55VM5B" } + changed + QStringList { "x" })
                                                  << QStringList { lg, nec, lg };
}

void TestSDatabase::updateMonitor()
{
    QFETCH(QStringList, update);
    QFETCH(QStringList, table);

    SDatabase *catalogue = openCatalogue();
    catalogue->saveMonitor(monitorRow("LG", "55VM5B"));
    catalogue->saveMonitor(monitorRow("NEC", "X554UNS"));
    catalogue->saveMonitor(monitorRow("LG", "55VM5B"));
    catalogue->updateMonitor(update);
    QCOMPARE(tableRows(), table);
}

void TestSDatabase::delMonitorRemovesOnlyThePair()
{
    SDatabase *catalogue = openCatalogue();
    catalogue->saveMonitor(monitorRow("LG", "55VM5B"));
    catalogue->saveMonitor(monitorRow("LG", "49VL5"));
    catalogue->saveMonitor(monitorRow("NEC", "55VM5B"));
    catalogue->saveMonitor(monitorRow("LG", "55VM5B", "2"));
    // Removes every row where both maker and model match, whatever its bezels. It leaves the rows
    // that share only the maker or only the model, so two remain.
    catalogue->delMonitor("LG", "55VM5B");
    QCOMPARE(catalogue->getMonitorCount(), 2);
    QCOMPARE(catalogue->getMonitorManufacturer(), (QStringList { "LG", "NEC" }));
    QCOMPARE(catalogue->getMonitorModel("LG"), QStringList { "49VL5" });
    QCOMPARE(catalogue->getMonitorModel("NEC"), QStringList { "55VM5B" });
    // No SQL error may be logged on the way.
    QVERIFY(s_messages.filter(QStringLiteral("QSqlError")).isEmpty());
}

void TestSDatabase::textsAreStoredVerbatim_data()
{
    QTest::addColumn<QString>("maker");
    QTest::addColumn<QString>("model");

    // Quotes, statement text, wildcards and non-ASCII must all come back unchanged through save,
    // list, update and delete.
    QTest::newRow("apostrophes") << "O'Neil" << "Wall's End 55";
    QTest::newRow("statement text") << "x'); DROP TABLE monitors;--" << "' OR '1'='1";
    QTest::newRow("quotes and wildcards") << "\"Quoted\" %_*" << "\\ ; -- /*";
    QTest::newRow("non-ASCII") << "Écran Süd" << "表示 55";
    // A null string and an empty one: both must round-trip as empty texts.
    QTest::newRow("empty texts") << QString() << QString("");
}

void TestSDatabase::textsAreStoredVerbatim()
{
    QFETCH(QString, maker);
    QFETCH(QString, model);

    SDatabase *catalogue = openCatalogue();
    catalogue->saveMonitor(monitorRow("LG", "55VM5B"));
    const QStringList row = monitorRow(maker, model);
    catalogue->saveMonitor(row);
    QCOMPARE(catalogue->getMonitorManufacturer(), (QStringList { "LG", maker }));
    QCOMPARE(catalogue->getMonitorModel(maker), QStringList { model });
    QCOMPARE(catalogue->getMonitor(maker, model), row);

    // The update renames the model by adding an apostrophe. The old pair then finds nothing, and
    // the new pair finds the changed row.
    const QStringList changed = monitorRow(maker, model + "'", "0.5");
    catalogue->updateMonitor(QStringList { maker, model } + changed);
    QCOMPARE(catalogue->getMonitor(maker, model + "'"), changed);
    QVERIFY(catalogue->getMonitor(maker, model).isEmpty());

    catalogue->delMonitor(maker, model + "'");
    QCOMPARE(catalogue->getMonitorCount(), 1);
    // Deleting the odd row leaves the first row exactly as it was.
    QCOMPARE(catalogue->getMonitor("LG", "55VM5B"), monitorRow("LG", "55VM5B"));
}

void TestSDatabase::seedRowIsStoredAsText_data()
{
    QTest::addColumn<QVariantList>("seed");
    QTest::addColumn<QStringList>("stored");

    // A seed row follows the built-in list's order: maker, model, width, height, then left, right,
    // top and bottom bezels. Values after the eighth are ignored. The catalogue reorders them into
    // its columns: top, bottom, left, right, width, height.
    QTest::newRow("built-in list row")
        << QVariantList { "LG", "55VM5B", 1209.6, 680.4, 0.9, 0.9, 0.9, 0.9, 1920, 1080, 60 }
        << QStringList { "LG", "55VM5B", "0.9", "0.9", "0.9", "0.9", "1209.6", "680.4" };
    QTest::newRow("bezels land in their own columns")
        << QVariantList { "Christie", "FHD461-X", 1017.6, 572.4, 3.8, 2.4, 3.7, 2.3, 1920, 1080, 60 }
        << QStringList { "Christie", "FHD461-X", "3.7", "2.3", "3.8", "2.4", "1017.6", "572.4" };
    // Numbers become their shortest text: 1024 and 1024.0 both give "1024", and 0 gives "0".
    // Strings such as "0.90" and " 3 " are kept as given, spaces included.
    QTest::newRow("numbers in shortest form, texts unchanged")
        << QVariantList { "NEC", "X554UNS", 1024, 1024.0, "0.90", " 3 ", 0, 2.5 }
        << QStringList { "NEC", "X554UNS", "0", "2.5", "0.90", " 3 ", "1024", "1024" };
}

void TestSDatabase::seedRowIsStoredAsText()
{
    QFETCH(QVariantList, seed);
    QFETCH(QStringList, stored);

    SDatabase *catalogue = openCatalogue();
    catalogue->saveAllMonitor(QVariantList { QVariant(seed) });
    QCOMPARE(catalogue->getMonitor(stored.at(0), stored.at(1)), stored);
    // typeof proves the values are stored as text, not as SQLite numbers.
    QCOMPARE(runSql(QStringLiteral("SELECT count(*) FROM monitors WHERE typeof(bezelTop) = 'text' "
                                   "AND typeof(displayAreaWidth) = 'text'")),
             QStringLiteral("1"));
}

void TestSDatabase::seedSkipsRowsWithFewerThanEightValues()
{
    SDatabase *catalogue = openCatalogue();
    s_messages.clear();
    // Four entries: seven values, eight values, an empty list, and a plain string. Only the
    // eight-value row is stored, even without the built-in list's last three values. Each of the
    // other three must log a message containing "skipped".
    catalogue->saveAllMonitor(QVariantList {
        QVariant(QVariantList { "Short", "row", 1, 2, 3, 4, 5 }),
        QVariant(QVariantList { "LG", "55VM5B", 1209.6, 680.4, 0.9, 0.9, 0.9, 0.9 }),
        QVariant(QVariantList {}),
        QVariant(QStringLiteral("not a row")),
    });
    QCOMPARE(catalogue->getMonitorCount(), 1);
    QCOMPARE(catalogue->getMonitorManufacturer(), QStringList { "LG" });
    QCOMPARE(s_messages.filter(QStringLiteral("skipped")).size(), 3);
}

void TestSDatabase::listsFollowRowOrder()
{
    SDatabase *catalogue = openCatalogue();
    QVariantList seed;
    const QStringList makers { "(Projector)", "(SDI)", "3M", "LG", "3M", "iiyama", "primeview", "LG" };
    for (int i = 0; i < makers.size(); ++i)
        seed << QVariant(QVariantList { makers.at(i), QStringLiteral("M%1").arg(9 - i), 1, 2, 3, 4, 5, 6 });
    seed << QVariant(QVariantList { "LG", "M9", 1, 2, 3, 4, 5, 6 });
    catalogue->saveAllMonitor(seed);
    catalogue->saveMonitor(monitorRow("AOC", "A1"));

    QCOMPARE(catalogue->getMonitorManufacturer(),
             (QStringList { "(Projector)", "(SDI)", "3M", "LG", "iiyama", "primeview", "AOC" }));
    QCOMPARE(catalogue->getMonitorModel("LG"), (QStringList { "M6", "M2", "M9" }));
    QCOMPARE(catalogue->getMonitorModel("3M"), (QStringList { "M7", "M5" }));
}

void TestSDatabase::emptySeedListDoesNothing()
{
    SDatabase *catalogue = openCatalogue();
    const QByteArray before = readAll(cataloguePath());
    s_messages.clear();
    // An empty seed must leave the file bytes alone and log nothing at all.
    catalogue->saveAllMonitor(QVariantList());
    QCOMPARE(catalogue->getMonitorCount(), 0);
    QCOMPARE(s_messages, QStringList());
    QCOMPARE(readAll(cataloguePath()), before);
}

void TestSDatabase::seedFailureKeepsNoRow_data()
{
    QTest::addColumn<QString>("raise");
    // ABORT ends the failing statement only; ROLLBACK ends the whole transaction too.
    QTest::newRow("statement aborted") << "ABORT";
    QTest::newRow("transaction rolled back") << "ROLLBACK";
}

void TestSDatabase::seedFailureKeepsNoRow()
{
    QFETCH(QString, raise);

    SDatabase *catalogue = openCatalogue();
    // The trigger refuses the fourth of five rows. Whether SQLite ends only that statement or the
    // whole transaction, none of the first three rows may remain: the seed is all or nothing.
    QVERIFY(QSqlQuery(QSqlDatabase::database())
                .exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON monitors WHEN NEW.model = 'refused' "
                                     "BEGIN SELECT RAISE(%1, 'model refused'); END")
                          .arg(raise)));
    QVariantList seed;
    for (const char *model : { "A", "B", "C", "refused", "D" })
        seed << QVariant(QVariantList { "LG", model, 1, 2, 3, 4, 5, 6, 1920, 1080, 60 });
    s_messages.clear();
    catalogue->saveAllMonitor(seed);

    QCOMPARE(catalogue->getMonitorModel("LG"), QStringList());
    QVERIFY(!s_messages.filter(QStringLiteral("model refused")).isEmpty());
    // Reopening shows that nothing reached the file either.
    m_catalogue.reset();
    QCOMPARE(openCatalogue()->getMonitorCount(), 0);
}

void TestSDatabase::seedOnAFullDiskKeepsNothingAndSeedsAgainLater_data()
{
    QTest::addColumn<QString>("size");
    // The new catalogue takes two pages; the seed fails writing the journal, on
    // growing the file while committing, and on the last pages of the commit.
    QTest::newRow("no room for the journal") << "16k";
    QTest::newRow("journal fits, the grown file does not") << "32k";
    QTest::newRow("room for most of the grown file") << "48k";
}

void TestSDatabase::seedOnAFullDiskKeepsNothingAndSeedsAgainLater()
{
    QFETCH(QString, size);
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        QSKIP("unshare is not installed");

    // A disk of its own in a private mount namespace: start, seed the 588 rows, start
    // again; then the disk grows, and the next start seeds them all.
    const QString disk = m_dir->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    // The probe path in single quotes, so a path with spaces survives the shell.
    const QString probe = QStringLiteral("'" CATALOGUE_PROBE "'");
    // $0 is the disk folder, passed as the script's first argument. A failed mount exits 77, which
    // the test turns into a skip. The && chain stops at the first probe that exits non-zero, so a
    // failed seed must still end normally. The chain runs: open, seed on the small tmpfs, reopen,
    // list the folder, grow the tmpfs to 1 MB, seed, reopen.
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=%1 tmpfs \"$0\" 2>/dev/null || exit 77\n"
        "%2 \"$0/Datas\" && %2 \"$0/Datas\" seed 588 && %2 \"$0/Datas\" && ls \"$0/Datas\" &&\n"
        "mount -o remount,size=1m \"$0\" && %2 \"$0/Datas\" seed 588 && %2 \"$0/Datas\"\n").arg(size, probe);
    const ProbeRun run = runProcess(QStringLiteral("unshare"), { "-m", "sh", "-c", script, disk });
    // unshare itself reports a failure when the user may not create a mount namespace.
    if (run.exitCode == 77 || run.err.contains(QStringLiteral("unshare failed")))
        QSKIP("no mount namespace with a tmpfs here (needs root)");
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));

    // Three counts of 0 show the failed seed kept nothing and the reopen found an empty catalogue.
    // "monitors" alone shows no journal was left behind. The two counts of 588 show the later seed
    // stored every row once.
    QCOMPARE(run.out.split('\n', Qt::SkipEmptyParts),
             (QStringList { "count=0", "count=0", "count=0", "monitors", "count=588", "count=588" }));
    QVERIFY2(run.err.contains(QStringLiteral("database or disk is full")), qPrintable(run.err));
}

void TestSDatabase::damagedPageIsNotAnEmptyCatalogue_data()
{
    QTest::addColumn<int>("offset");
    // Page 2 spans bytes 4096 to 8191. 4196 lies in its encrypted body, 8115 is the fourth of its
    // last 80 bytes, and 8191 is its final byte.
    QTest::newRow("cipher text of page 2") << 4096 + 100;
    QTest::newRow("IV of page 2") << 2 * 4096 - 80 + 3;
    QTest::newRow("HMAC of page 2") << 2 * 4096 - 1;
}

void TestSDatabase::damagedPageIsNotAnEmptyCatalogue()
{
    QFETCH(int, offset);

    // The reference catalogue keeps its rows on page 2; page 1 still opens.
    const QByteArray damaged = flipped(readAll(QStringLiteral(FIXTURES_DIR "/reference-monitors")), offset);
    QVERIFY(QDir().mkpath(catalogueFolder()));
    QVERIFY(writeFile(cataloguePath(), damaged));

    SDatabase *catalogue = openCatalogue();
    // Cleared after opening, so only messages from the reads below count.
    s_messages.clear();
    // -1 tells a page that cannot be read apart from an empty catalogue's 0. The messages must
    // name the file.
    QCOMPARE(catalogue->getMonitorCount(), -1);
    QVERIFY2(!s_messages.filter(cataloguePath()).isEmpty(), qPrintable(s_messages.join('\n')));
    QCOMPARE(catalogue->getMonitorManufacturer(), QStringList());
    QCOMPARE(catalogue->getMonitorCount(), -1);
    m_catalogue.reset();
    // The catalogue never rewrites the damaged file, so its bytes stay as written.
    QCOMPARE(readAll(cataloguePath()), damaged);
}

void TestSDatabase::closedCatalogueWhenFolderCannotBeCreated()
{
    const QString blocker = m_dir->filePath(QStringLiteral("file"));
    QVERIFY(writeFile(blocker, "not a folder"));
    // A folder below a regular file can never be created.
    SDatabase *catalogue = openCatalogue(blocker + QStringLiteral("/Datas"));
    // A closed catalogue adds no default connection at all.
    QVERIFY(!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));

    s_messages.clear();
    QCOMPARE(catalogue->getMonitorCount(), 0);
    QCOMPARE(catalogue->getMonitorManufacturer(), QStringList());
    QCOMPARE(catalogue->getMonitorModel("LG"), QStringList());
    QCOMPARE(catalogue->getMonitor("LG", "55VM5B"), QStringList());
    // Their results are not checked here.
    catalogue->updateMonitor(QStringList { "LG", "55VM5B" } + monitorRow("LG", "55VM5C"));
    catalogue->delAllMonitor();

    // Each write to a closed catalogue must log a QSqlError message.
    for (const auto &write : std::initializer_list<std::function<void()>> {
             [&] { catalogue->saveMonitor(monitorRow("LG", "55VM5B")); },
             [&] { catalogue->saveAllMonitor({ QVariant(QVariantList { "LG", "A", 1, 2, 3, 4, 5, 6 }) }); },
             [&] { catalogue->delMonitor("LG", "55VM5B"); } }) {
        s_messages.clear();
        write();
        QVERIFY(!s_messages.filter(QStringLiteral("QSqlError")).isEmpty());
    }
    QCOMPARE(catalogue->getMonitorCount(), 0);
    // The blocking file is left as it was.
    QVERIFY(QFileInfo(blocker).isFile());
}

void TestSDatabase::closedCatalogueNamesTheFolderAndTheReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("folder"); // below the application's folder
    QTest::addColumn<QString>("reason"); // %1: the application's folder
    // Each row gives the kind of obstacle, the folder asked for, and the exact reason expected,
    // where %1 stands for the application folder.
    QTest::newRow("a file above it") << "file" << "blocker/Datas"
                                     << "the folder %1/blocker/Datas cannot be created (the file %1/blocker is in the way)";
    QTest::newRow("a file in its place") << "file" << "Datas"
                                         << "the folder %1/Datas cannot be created (the file %1/Datas is in the way)";
    QTest::newRow("read-only file system") << "read-only" << "Datas"
                                           << "the folder %1/Datas cannot be created (Read-only file system)";
    QTest::newRow("a folder the user may not write") << "not writable" << "Datas"
                                                     << "the folder %1/Datas cannot be created (Permission denied)";
}

// A program folder where Datas cannot be made (a system-wide install, say): the catalogue
// stays closed and keeps which folder and why, for the user.
void TestSDatabase::closedCatalogueNamesTheFolderAndTheReason()
{
    QFETCH(QString, kind);
    QFETCH(QString, folder);
    QFETCH(QString, reason);

    const QString application = m_dir->filePath(QStringLiteral("Lumetra"));
    QVERIFY(QDir().mkpath(application));
    QVERIFY(writeFile(application + QStringLiteral("/blocker"), "not a folder"));
    // writeFile always runs first, so a file named Datas is made in every case. The QVERIFY fails
    // only when that write fails for a row that needs the file in Datas's place. For kinds other
    // than "file", it is removed just below.
    QVERIFY(writeFile(application + QStringLiteral("/Datas"), "not a folder") || folder != QLatin1String("Datas")
            || kind != QLatin1String("file"));
    if (kind != QLatin1String("file"))
        QVERIFY(QFile::remove(application + QStringLiteral("/Datas")));
    const QString catalogueFolder = application + QLatin1Char('/') + folder;

    ProbeRun run;
    if (kind == QLatin1String("read-only")) {
        if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
            QSKIP("unshare is not installed");
        // The application folder is bind-mounted read-only onto itself inside a private mount
        // namespace, then the probe replaces the shell. Exit 77 marks a mount that failed.
        const QString script = QStringLiteral("mount -o bind,ro \"$0\" \"$0\" 2>/dev/null || exit 77\nexec '%1' \"$0/Datas\"")
                                   .arg(QStringLiteral(CATALOGUE_PROBE));
        run = runProcess(QStringLiteral("unshare"), { "-m", "sh", "-c", script, application });
        if (run.exitCode == 77 || run.err.contains(QStringLiteral("unshare failed")))
            QSKIP("no mount namespace with a read-only mount here (needs root)");
    } else if (kind == QLatin1String("not writable")) {
        // Others get search permission on the temporary folder so user 65534 can reach the
        // application folder. The application folder itself loses every write bit.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(application, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                        | QFile::ExeOther));
        // Root may write anywhere: the probe runs as a user who may not.
        if (geteuid() == 0) {
            if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                QSKIP("setpriv is not installed");
            // Root ignores permission bits, so the probe runs as uid and gid 65534 with no
            // supplementary groups.
            run = runProcess(QStringLiteral("setpriv"), { "--reuid=65534", "--regid=65534", "--clear-groups",
                                                          QStringLiteral(CATALOGUE_PROBE), catalogueFolder });
        } else {
            run = runProcess(QStringLiteral(CATALOGUE_PROBE), { catalogueFolder });
        }
        // Owner write comes back so the temporary folder can be removed afterwards.
        QFile::setPermissions(application, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        run = runProcess(QStringLiteral(CATALOGUE_PROBE), { catalogueFolder });
    }

    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    // A closed catalogue does not end the process. The probe exits 0, prints the reason with the
    // application folder filled in, then counts 0.
    QCOMPARE(run.out, QStringLiteral("closed=%1\ncount=0\n").arg(reason.arg(application)));
    // Neither the catalogue file nor the folder below the blocking file may be created.
    QVERIFY(!QFileInfo::exists(application + QStringLiteral("/Datas/monitors")));
    QVERIFY(!QFileInfo::exists(application + QStringLiteral("/blocker/Datas")));
}

// A catalogue that cannot be written (a read-only file, a full disk, a refusing trigger):
// each change that was not stored leaves the reason, the next one that is clears it.
void TestSDatabase::changeNotStoredGivesTheReason()
{
    SDatabase *catalogue = openCatalogue();
    QSignalSpy changes(catalogue, &SDatabase::writeErrorChanged);
    catalogue->saveMonitor(monitorRow("LG", "55VM5B"));
    QCOMPARE(catalogue->writeError(), QString());
    QCOMPARE(catalogue->closedReason(), QString());
    // Three triggers refuse every insert, update and delete with the same message, which the
    // catalogue must report as writeError.
    QVERIFY(QSqlQuery(QSqlDatabase::database())
                .exec(QStringLiteral("CREATE TRIGGER refuseInsert BEFORE INSERT ON monitors BEGIN SELECT RAISE(ABORT, "
                                     "'no room for it'); END; ")));
    QVERIFY(QSqlQuery(QSqlDatabase::database())
                .exec(QStringLiteral("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON monitors BEGIN SELECT RAISE(ABORT, "
                                     "'no room for it'); END; ")));
    QVERIFY(QSqlQuery(QSqlDatabase::database())
                .exec(QStringLiteral("CREATE TRIGGER refuseDelete BEFORE DELETE ON monitors BEGIN SELECT RAISE(ABORT, "
                                     "'no room for it'); END; ")));

    const std::initializer_list<std::function<void()>> refused {
        [&] { catalogue->saveMonitor(monitorRow("NEC", "X554UNS")); },
        [&] { catalogue->updateMonitor(QStringList { "LG", "55VM5B" } + monitorRow("LG", "55VM5C")); },
        [&] { catalogue->delMonitor("LG", "55VM5B"); },
        [&] { catalogue->delAllMonitor(); },
        [&] { catalogue->saveAllMonitor({ QVariant(QVariantList { "NEC", "A", 1, 2, 3, 4, 5, 6 }) }); },
    };
    // Every kind of change, including delAllMonitor and a seed, must leave the trigger's message
    // as writeError.
    for (const auto &change : refused) {
        catalogue->saveMonitor(monitorRow("LG", "55VM5B", "7")); // refused as well, and cleared below
        QVERIFY(QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("SELECT 1")));
        change();
        QCOMPARE(catalogue->writeError(), QStringLiteral("no room for it"));
    }
    // Nothing refused reached the table; only the row saved before the triggers remains.
    QCOMPARE(tableRows(), QStringList { monitorRow("LG", "55VM5B").join('|') });

    // With inserts allowed again, one successful save clears writeError and emits
    // writeErrorChanged exactly once.
    QVERIFY(QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("DROP TRIGGER refuseInsert")));
    changes.clear();
    catalogue->saveMonitor(monitorRow("NEC", "X554UNS"));
    QCOMPARE(catalogue->writeError(), QString());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(catalogue->getMonitorCount(), 2);
}

// Two or three Lumetras started at the same moment on a first start (a double click): the
// one that does not create the catalogue waits for it, none is told that it cannot be
// opened, and the built-in list is stored once.
void TestSDatabase::lumetrasStartedTogetherShareOneNewCatalogue()
{
    // Rounds 0 and 2 start two probes, and round 1 starts three, all on a folder that does not
    // exist yet.
    for (int round = 0; round < 3; ++round) {
        const QString folder = m_dir->filePath(QStringLiteral("start%1/Datas").arg(round));
        const int starts = round % 2 == 0 ? 2 : 3;
        std::vector<std::unique_ptr<QProcess>> probes;
        for (int i = 0; i < starts; ++i) {
            probes.push_back(std::make_unique<QProcess>());
            probes.back()->start(QStringLiteral(CATALOGUE_PROBE), { folder, QStringLiteral("first-start") });
        }
        for (const auto &probe : probes) {
            QVERIFY(probe->waitForFinished(60000));
            const QString out = QString::fromUtf8(probe->readAllStandardOutput());
            const QString err = QString::fromUtf8(probe->readAllStandardError());
            QVERIFY2(probe->exitStatus() == QProcess::NormalExit && probe->exitCode() == 0,
                     qPrintable(QStringLiteral("round %1: %2%3").arg(round).arg(out, err)));
            // Exactly "count=588\n" from each probe. No notice and no closed reason may appear,
            // and 588 rather than a multiple shows the built-in list was stored once.
            QCOMPARE(out, QStringLiteral("count=588\n"));
        }
        QCOMPARE(openCatalogue(folder)->getMonitorCount(), 588);
        m_catalogue.reset();
        // Hidden files included: no journal or other file may be left beside the catalogue.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "monitors" });
    }
}

void TestSDatabase::startWaitsForAnotherLumetrasWrite_data()
{
    QTest::addColumn<bool>("reference"); // the reference catalogue's six rows, else empty
    QTest::addColumn<QString>("begin");  // how this process holds the catalogue meanwhile
    QTest::addColumn<int>("rows");       // the rows it writes meanwhile
    QTest::addColumn<QString>("start");  // what the other start does
    QTest::addColumn<int>("count");      // what the other start counts in the end
    // Committing, this process locks the file: the other start waits to read it.
    QTest::newRow("a change being committed") << true << "BEGIN EXCLUSIVE" << 1 << "" << 7;
    // Seeding, the file reads as empty until the seed is committed: the other start counts
    // nothing, and its own seed waits, then finds the catalogue seeded.
    QTest::newRow("the built-in list being stored") << false << "BEGIN IMMEDIATE" << 588 << "first-start" << 588;
}

// Another Lumetra writes the catalogue while this one starts: the start waits for the write
// to end (a few seconds at most) instead of failing, and stores nothing twice.
void TestSDatabase::startWaitsForAnotherLumetrasWrite()
{
    QFETCH(bool, reference);
    QFETCH(QString, begin);
    QFETCH(int, rows);
    QFETCH(QString, start);
    QFETCH(int, count);

    if (reference) {
        QVERIFY(QDir().mkpath(catalogueFolder()));
        QVERIFY(QFile::copy(QStringLiteral(FIXTURES_DIR "/reference-monitors"), cataloguePath()));
        // Owner read and write whatever permissions the fixture file has, so this process can
        // write to the copy.
        QFile::setPermissions(cataloguePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    SDatabase *catalogue = openCatalogue();
    QCOMPARE(catalogue->getMonitorCount(), reference ? 6 : 0);
    QSqlQuery query(QSqlDatabase::database());
    // BEGIN EXCLUSIVE holds the file against readers, while BEGIN IMMEDIATE lets others read the
    // committed, still empty, table. The rows below stay uncommitted until the COMMIT further
    // down.
    QVERIFY(query.exec(begin));
    for (int i = 0; i < rows; ++i) {
        query.prepare(QStringLiteral("INSERT INTO monitors VALUES (?,?,'1','1','1','1','1209.6','680.4')"));
        query.addBindValue(QStringLiteral("Maker %1").arg(i % 57));
        query.addBindValue(QStringLiteral("Model %1").arg(i));
        QVERIFY(query.exec());
    }

    QProcess other;
    // An empty start argument only opens and counts. "first-start" also seeds when the count is 0.
    other.start(QStringLiteral(CATALOGUE_PROBE), QStringList { catalogueFolder(), start });
    QVERIFY(other.waitForStarted());
    // After one second the other start must still be running, blocked on the lock, neither failed
    // nor finished.
    QTest::qWait(1000);
    QCOMPARE(other.state(), QProcess::Running); // waiting, not failed
    QVERIFY(QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("COMMIT")));
    QVERIFY(other.waitForFinished(30000));
    // 7 is the six reference rows plus the one inserted here. 588 shows the other start found the
    // committed seed and did not add its own.
    QCOMPARE(QString::fromUtf8(other.readAllStandardOutput()), QStringLiteral("count=%1\n").arg(count));
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(catalogue->getMonitorCount(), count);
}

void TestSDatabase::referenceCatalogueGivesItsSixRows()
{
    QVERIFY(QDir().mkpath(catalogueFolder()));
    QVERIFY(QFile::copy(QStringLiteral(FIXTURES_DIR "/reference-monitors"), cataloguePath()));
    QFile::setPermissions(cataloguePath(), QFile::ReadOwner | QFile::WriteOwner);

    SDatabase *catalogue = openCatalogue();
    QCOMPARE(catalogue->getMonitorCount(), 6);
    // Five makers for six rows: the first maker appears twice and is listed once, at its first
    // row.
    QCOMPARE(catalogue->getMonitorManufacturer(), (QStringList { "LG", "Christie", "O'Neil", "Écran Süd", "(Projector)" }));
    QCOMPARE(catalogue->getMonitorModel("LG"), (QStringList { "55VM5B", "55VM5B" }));
    // Both rows of the repeated pair, joined in row order: 16 values.
    QCOMPARE(catalogue->getMonitor("LG", "55VM5B"), ReferenceRows.at(0) + ReferenceRows.at(4));
    for (int i : { 1, 2, 3, 5 })
        QCOMPARE(catalogue->getMonitor(ReferenceRows.at(i).at(0), ReferenceRows.at(i).at(1)), ReferenceRows.at(i));
}

void TestSDatabase::unopenableCatalogueEndsTheProcess_data()
{
    QTest::addColumn<QByteArray>("content"); // the file "monitors" before the start; null: none
    QTest::addColumn<QString>("passPhrase"); // empty: none configured
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    const QByteArray reference = readAll(QStringLiteral(FIXTURES_DIR "/reference-monitors"));
    // Each row gives the file content, the pass phrase in the probe's environment, and the
    // expected exit code and output. Failures exit 255 and write their reason to stderr.
    QTest::newRow("reference catalogue opens") << reference << DeliveredPassPhrase << 0 << "count=6";
    QTest::newRow("catalogue of another pass phrase")
        << readAll(QStringLiteral(FIXTURES_DIR "/otherkey-monitors")) << DeliveredPassPhrase << 255
        << "Connection failed: file is not a database Invalid password.";
    // The right file under a pass phrase differing by one character.
    QTest::newRow("reference catalogue under a wrong pass phrase") << reference << "qorvspanlight1988" << 255
                                                                   << "Connection failed: file is not a database";
    QTest::newRow("text file") << QByteArray("manufacturer;model\n").repeated(400) << DeliveredPassPhrase << 255
                               << "Connection failed: file is not a database";
    QTest::newRow("file shorter than a page") << QByteArray("monitors") << DeliveredPassPhrase << 255
                                              << "Connection failed: file is not a database";
    // A null content creates no file. An empty pass phrase leaves the variable unset.
    QTest::newRow("no pass phrase configured") << QByteArray() << "" << 255
                                               << "Connection failed: no catalogue pass phrase is configured";
}

void TestSDatabase::unopenableCatalogueEndsTheProcess()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, passPhrase);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    QVERIFY(QDir().mkpath(catalogueFolder()));
    if (!content.isNull())
        QVERIFY(writeFile(cataloguePath(), content));

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test's own pass phrase is removed, so only the row's value, if any, reaches the probe.
    environment.remove(QStringLiteral("LUMETRA_CATALOGUE_PASSPHRASE"));
    if (!passPhrase.isEmpty())
        environment.insert(QStringLiteral("LUMETRA_CATALOGUE_PASSPHRASE"), passPhrase);
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(CATALOGUE_PROBE), { catalogueFolder() });
    QVERIFY(probe.waitForFinished(30000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    const QString err = QString::fromUtf8(probe.readAllStandardError());

    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), exitCode);
    // A successful run reports on stdout, a failed one on stderr. Neither may print the pass
    // phrase.
    QVERIFY2((exitCode == 0 ? out : err).contains(output), qPrintable(out + err));
    QVERIFY(passPhrase.isEmpty() || !(out + err).contains(passPhrase));
    if (exitCode != 0) {
        QVERIFY(!out.contains(QStringLiteral("count=")));
        // A failed start leaves the file byte for byte as it was and creates no other file. With
        // no file before, none may appear.
        QCOMPARE(readAll(cataloguePath()), content);
        QCOMPARE(QDir(catalogueFolder()).entryList(QDir::Files),
                 content.isNull() ? QStringList() : QStringList { "monitors" });
    }
}

void TestSDatabase::unopenableCatalogueIsNamedWithItsReason_data()
{
    QTest::addColumn<QByteArray>("content"); // the file "monitors"; null: a folder in its place
    QTest::addColumn<QString>("reason");

    const QByteArray reference = readAll(QStringLiteral(FIXTURES_DIR "/reference-monitors"));
    QTest::newRow("another pass phrase") << readAll(QStringLiteral(FIXTURES_DIR "/otherkey-monitors"))
                                         << "file is not a database Invalid password.";
    // Offset 2000 lies in page 1's body, and offset 5 in its first bytes, which the row names the
    // salt. Either damage gives the same reason as a wrong pass phrase.
    QTest::newRow("damaged page 1") << flipped(reference, 2000) << "file is not a database Invalid password.";
    QTest::newRow("salt of page 1 damaged") << flipped(reference, 5) << "file is not a database Invalid password.";
    // A folder where the file should be gives SQLite's open failure instead.
    QTest::newRow("a folder in its place") << QByteArray() << "unable to open database file Error opening database";
}

void TestSDatabase::unopenableCatalogueIsNamedWithItsReason()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QVERIFY(QDir().mkpath(catalogueFolder()));
    if (content.isNull())
        QVERIFY(QDir().mkpath(cataloguePath()));
    else
        QVERIFY(writeFile(cataloguePath(), content));

    const ProbeRun run = runProcess(QStringLiteral(CATALOGUE_PROBE), { catalogueFolder() });
    QCOMPARE(run.exitCode, 255);
    // The notice callback gets the full file path and the reason, and the same reason follows
    // "Connection failed: " on stderr.
    QCOMPARE(run.out, QStringLiteral("notice file=%1 reason=%2\n").arg(cataloguePath(), reason));
    QVERIFY2(run.err.contains(QStringLiteral("Connection failed: ") + reason), qPrintable(run.err));
    if (!content.isNull())
        QCOMPARE(readAll(cataloguePath()), content);
}

void TestSDatabase::defaultFolderAndDeliveredSettingsBesideTheExecutable()
{
    const QString application = m_dir->filePath(QStringLiteral("Lumetra"));
    QVERIFY(QDir().mkpath(application));
    // The probe and the delivered settings file are copied together into an empty folder. Run
    // there without arguments and without the environment variable, the probe must create Datas
    // beside itself and take its pass phrase from that file.
    QVERIFY(QFile::copy(QStringLiteral(CATALOGUE_PROBE), application + QStringLiteral("/catalogue_probe")));
    QVERIFY(QFile::copy(QStringLiteral(DELIVERED_SETTINGS), application + QStringLiteral("/Lumetra.ini")));

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LUMETRA_CATALOGUE_PASSPHRASE"));
    probe.setProcessEnvironment(environment);
    probe.start(application + QStringLiteral("/catalogue_probe"), QStringList());
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY(probe.readAllStandardOutput().contains("count=0"));
    QVERIFY(!probe.readAllStandardError().contains(DeliveredPassPhrase.toUtf8()));

    // The file opens under the delivered pass phrase ...
    QVERIFY(QFileInfo::exists(application + QStringLiteral("/Datas/monitors")));
    // This process opens the file with the test's pass phrase. Success shows the delivered
    // settings file yields that same pass phrase.
    QCOMPARE(openCatalogue(application + QStringLiteral("/Datas"))->getMonitorCount(), 0);
    QCOMPARE(QSqlDatabase::database().connectOptions(), ExistingFileOptions);
}

void TestSDatabase::writtenCatalogueOpensInTheReferenceReader_data()
{
    QTest::addColumn<QString>("passPhrase");
    QTest::newRow("catalogue pass phrase") << DeliveredPassPhrase;
    QTest::newRow("non-ASCII pass phrase") << QStringLiteral("Pässwort-表示-1987");
}

void TestSDatabase::writtenCatalogueOpensInTheReferenceReader()
{
    QFETCH(QString, passPhrase);
    const QString reader = QStringLiteral(CATALOGUE_REF);
    // The reference reader is optional; without it the test is skipped.
    if (!QFileInfo(reader).isExecutable())
        QSKIP("the reference reader is not beside the project");

    // Set before opening, so the catalogue encrypts with this pass phrase. cleanup checks messages
    // against it, then restores the usual one.
    qputenv("LUMETRA_CATALOGUE_PASSPHRASE", passPhrase.toUtf8());
    SDatabase *catalogue = openCatalogue();
    // Many pages first, then free pages, so that more than page 1 is read.
    QVariantList seed;
    // Six hundred rows fill many pages, and deleting them all leaves free pages. The reader must
    // then walk more than page 1 to find the six rows saved afterwards.
    for (int i = 0; i < 600; ++i)
        seed << QVariant(QVariantList { QStringLiteral("Maker %1").arg(i % 57), QStringLiteral("Model %1").arg(i),
                                        1209.6, 680.4, 0.9, 0.9, 0.9, 0.9, 1920, 1080, 60 });
    catalogue->saveAllMonitor(seed);
    QCOMPARE(catalogue->getMonitorCount(), 600);
    catalogue->delAllMonitor();
    for (const QStringList &row : ReferenceRows)
        catalogue->saveMonitor(row);
    m_catalogue.reset();

    QProcess process;
    // The reader must print the header line and then the six rows in order, joined with "|",
    // exactly as the catalogue stored them.
    process.start(reader, { "-i", "-k", passPhrase, cataloguePath() });
    QVERIFY(process.waitForFinished(30000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 0);
    QStringList expected { "manufacturer|model|bezelTop|bezelBottom|bezelLeft|bezelRight|displayAreaWidth|displayAreaHeight" };
    for (const QStringList &row : ReferenceRows)
        expected << row.join('|');
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), expected);
    // The reader reports the page layout it found: 4096-byte pages with 80 reserved bytes each.
    QVERIFY2(err.contains(QStringLiteral("page_size=4096 reserved_bytes=80")), qPrintable(err));

    // One extra character in the pass phrase must make the reader fail with exit code 1.
    process.start(reader, { "-k", passPhrase + "x", cataloguePath() });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
}

void TestSDatabase::passPhraseConfiguration_data()
{
    QTest::addColumn<QByteArray>("settings");    // content of Lumetra.ini; null: no file
    QTest::addColumn<QByteArray>("environment"); // null: not set
    QTest::addColumn<QString>("passPhrase");

    const QByteArray file("[Catalogue]\npassPhrase=fromthesettings1\n");
    // A non-empty environment variable wins over the settings file. An empty one counts as unset.
    // A file without the key, or nothing at all, yields an empty pass phrase. The settings file is
    // read as UTF-8.
    QTest::newRow("settings file") << file << QByteArray() << "fromthesettings1";
    QTest::newRow("environment wins") << file << QByteArray("fromtheenvironment") << "fromtheenvironment";
    QTest::newRow("empty environment does not count") << file << QByteArray("") << "fromthesettings1";
    QTest::newRow("environment alone") << QByteArray() << QByteArray("fromtheenvironment") << "fromtheenvironment";
    QTest::newRow("UTF-8 settings file") << QByteArray("[Catalogue]\npassPhrase=Pässwort-表示\n") << QByteArray()
                                         << "Pässwort-表示";
    QTest::newRow("settings without the key") << QByteArray("[Catalogue]\nother=1\n") << QByteArray() << "";
    QTest::newRow("nothing configured") << QByteArray() << QByteArray() << "";
    QTest::newRow("delivered configuration") << readAll(QStringLiteral(DELIVERED_SETTINGS)) << QByteArray()
                                             << DeliveredPassPhrase;
}

void TestSDatabase::passPhraseConfiguration()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, environment);
    QFETCH(QString, passPhrase);

    if (!settings.isNull())
        QVERIFY(writeFile(CataloguePassPhrase::settingsFile(m_dir->path()), settings));
    if (environment.isNull())
        qunsetenv("LUMETRA_CATALOGUE_PASSPHRASE");
    else
        qputenv("LUMETRA_CATALOGUE_PASSPHRASE", environment);
    // load reads the settings file that settingsFile names for the same folder, so the test writes
    // exactly where load looks.
    QCOMPARE(CataloguePassPhrase::load(m_dir->path()), passPhrase);
}

// A QCoreApplication without GUI, which is enough for the SQL driver and QProcess.
QTEST_GUILESS_MAIN(TestSDatabase)
#include "tst_sdatabase.moc"
