// First start of the catalogue: seeding 588 models in one call, against the same inserts
// in one plain, unencrypted SQLite transaction. Prints the medians and their ratio, and
// for comparison the encrypted inserts with a commit per row.

#include "benchmark.h"
#include "sdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int SeedRows = 588;
constexpr int Makers = 57;
constexpr int Rounds = 5;

// Rows of the built-in list's shape: maker, model, width, height, left, right, top,
// bottom bezel, resolution width and height, refresh rate.
QVariantList seedRows()
{
    QVariantList rows;
    for (int i = 0; i < SeedRows; ++i) {
        rows << QVariant(QVariantList {
            QStringLiteral("Maker %1").arg(i % Makers, 2, 10, QLatin1Char('0')),
            QStringLiteral("Model %1-%2").arg(i, 3, 10, QLatin1Char('0')).arg(55 + i % 30),
            1209.6 + i % 7, 680.4 + i % 5, 0.9, 0.9, 1.1 + (i % 3) / 10.0, 1.1, 1920, 1080, 60 });
    }
    return rows;
}

double milliseconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

struct Seeding
{
    double open = 0;
    double seed = 0;
};

Seeding seedCatalogue(const QVariantList &rows)
{
    QTemporaryDir dir;
    Seeding result;
    QElapsedTimer timer;
    timer.start();
    auto catalogue = std::make_unique<SDatabase>(dir.filePath(QStringLiteral("Datas")));
    result.open = milliseconds(timer);
    timer.restart();
    catalogue->saveAllMonitor(rows);
    result.seed = milliseconds(timer);
    if (catalogue->getMonitorCount() != SeedRows)
        qFatal("the catalogue holds %d rows instead of %d", catalogue->getMonitorCount(), SeedRows);
    return result;
}

// The same inserts straight through the driver: on a plain file in one transaction, or
// on an encrypted file with a commit per row (seeding without a transaction).
double seedThroughDriver(const QVariantList &rows, bool encrypted)
{
    QTemporaryDir dir;
    double elapsed = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("SQLITECIPHER"), QStringLiteral("direct"));
        db.setDatabaseName(dir.filePath(QStringLiteral("monitors")));
        if (encrypted) {
            db.setPassword(QStringLiteral("benchmarkphrase2024"));
            db.setConnectOptions(QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher; SQLCIPHER_LEGACY=1; "
                                                "SQLCIPHER_LEGACY_PAGE_SIZE=4096; QSQLITE_CREATE_KEY"));
        }
        if (!db.open())
            qFatal("database: %s", qPrintable(db.lastError().text()));
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE monitors(manufacturer TEXT,model TEXT,bezelTop TEXT,"
                                          "bezelBottom TEXT,bezelLeft TEXT,bezelRight TEXT,displayAreaWidth TEXT,"
                                          "displayAreaHeight TEXT)"));
        QElapsedTimer timer;
        timer.start();
        QVariantList columns[8];
        const int places[] = { 0, 1, 6, 7, 4, 5, 2, 3 };
        for (const QVariant &row : rows) {
            const QStringList values = row.toStringList();
            for (int c = 0; c < 8; ++c)
                columns[c] << values.at(places[c]);
        }
        if (!encrypted)
            db.transaction();
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO monitors (manufacturer,model,bezelTop,bezelBottom,bezelLeft,"
                                     "bezelRight,displayAreaWidth,displayAreaHeight) VALUES (?,?,?,?,?,?,?,?)"));
        for (const QVariantList &column : columns)
            query.addBindValue(column);
        if (!query.execBatch() || (!encrypted && !db.commit()))
            qFatal("seeding failed: %s", qPrintable(query.lastError().text()));
        elapsed = milliseconds(timer);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("direct"));
    return elapsed;
}

void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        QTextStream(stderr) << message << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quietDebug);
    // The cost does not depend on the pass phrase; the benchmark brings its own.
    qputenv("LUMETRA_CATALOGUE_PASSPHRASE", "benchmarkphrase2024");

    const QVariantList rows = seedRows();
    std::vector<double> opens, seeds, plains, perRow;
    for (int round = 0; round < Rounds; ++round) {
        const Seeding seeding = seedCatalogue(rows);
        opens.push_back(seeding.open);
        seeds.push_back(seeding.seed);
        plains.push_back(seedThroughDriver(rows, false));
        perRow.push_back(seedThroughDriver(rows, true));
    }

    const double seed = median(seeds);
    const double plain = median(plains);
    QTextStream out(stdout);
    out << "Catalogue first-start seeding, " << SeedRows << " rows, median of " << Rounds << " rounds\n"
        << "  encrypted catalogue (saveAllMonitor): " << QString::number(seed, 'f', 2) << " ms\n"
        << "  plain SQLite, one transaction:        " << QString::number(plain, 'f', 2) << " ms\n"
        << "  ratio encrypted / plain:              " << QString::number(seed / plain, 'f', 2) << "\n"
        << "  for comparison, encrypted with a commit per row: " << QString::number(median(perRow), 'f', 2)
        << " ms\n"
        << "  opening a new catalogue (key derivation included): " << QString::number(median(opens), 'f', 2)
        << " ms\n";
    return 0;
}
