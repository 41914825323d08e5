#include "sdatabase.h"

#include "cataloguepassphrase.h"
#include "pagecipher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QtPlugin>

#include <cstdlib>

namespace {

QString existingFileOptions()
{
    return QStringLiteral("QSQLITE_USE_CIPHER=sqlcipher; SQLCIPHER_LEGACY=1; SQLCIPHER_LEGACY_PAGE_SIZE=4096");
}

QString newFileOptions()
{
    return existingFileOptions() + QStringLiteral("; QSQLITE_CREATE_KEY");
}

QString insertStatement()
{
    return QStringLiteral("INSERT INTO monitors (manufacturer,model,bezelTop,bezelBottom,bezelLeft,bezelRight,"
                          "displayAreaWidth,displayAreaHeight) VALUES (?,?,?,?,?,?,?,?)");
}

// For each column of the INSERT, the place of its value in a seed row.
constexpr int SeedColumns[] = { 0, 1, 6, 7, 4, 5, 2, 3 };
constexpr int ColumnCount = int(sizeof SeedColumns / sizeof SeedColumns[0]);

// Catalogue values are texts: an empty value is stored as an empty text, never as NULL,
// so that it is found, changed and deleted like any other.
QVariant text(const QString &value)
{
    return value.isNull() ? QString(QLatin1String("")) : value;
}

bool insertSeedColumns(QSqlDatabase db, const QVariantList columns[])
{
    QSqlQuery query(db);
    query.prepare(insertStatement());
    for (int c = 0; c < ColumnCount; ++c)
        query.addBindValue(columns[c]);
    if (query.execBatch())
        return true;
    qDebug() << query.lastError();
    return false;
}

} // namespace

// Outside the unnamed namespace, so that the plugin's registration function keeps its
// external name. The import runs once, on the first catalogue of the process.
static void registerCipherDriver()
{
    Q_IMPORT_PLUGIN(SqliteCipherDriverPlugin)
}

SDatabase::SDatabase(QObject *parent)
    : SDatabase(QCoreApplication::applicationDirPath() + QStringLiteral("/Datas"), parent)
{
}

SDatabase::SDatabase(const QString &folder, QObject *parent)
    : QObject(parent)
{
    openIn(folder);
}

SDatabase::SDatabase(Deferred, QObject *parent)
    : SDatabase(OpenLater, QCoreApplication::applicationDirPath() + QStringLiteral("/Datas"), parent)
{
}

SDatabase::SDatabase(Deferred, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_filePath(folder + QStringLiteral("/monitors"))
    , m_folder(folder)
{
}

void SDatabase::open()
{
    if (m_folder.isEmpty())
        return;
    const QString folder = m_folder;
    m_folder.clear();
    openIn(folder);
}

void SDatabase::openIn(const QString &folder)
{
    registerCipherDriver();
    qDebug() << "SQL drivers:" << QSqlDatabase::drivers();

    const QString path = folder + QStringLiteral("/monitors");
    m_filePath = path;
    if (!ensureDir(folder))
        return;

    const QString passPhrase = CataloguePassPhrase::load(QCoreApplication::applicationDirPath());
    if (passPhrase.isEmpty()) {
        connectionFailed(path, QStringLiteral("no catalogue pass phrase is configured (set %1 or the key passPhrase "
                                        "of [Catalogue] in %2)")
                             .arg(CataloguePassPhrase::environmentVariable(),
                                  CataloguePassPhrase::settingsFile(QCoreApplication::applicationDirPath())));
    }

    db = QSqlDatabase::addDatabase(QStringLiteral("SQLITECIPHER"));
    db.setDatabaseName(path);
    db.setPassword(passPhrase);
    // Decided before opening: the file that opening creates counts as new.
    db.setConnectOptions(fileExists(path) ? existingFileOptions() : newFileOptions());
    if (!db.open())
        connectionFailed(path, db.lastError().text());

    QSqlQuery query(db);
    query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS monitors(manufacturer TEXT,model TEXT,bezelTop TEXT,"
                              "bezelBottom TEXT,bezelLeft TEXT,bezelRight TEXT,displayAreaWidth TEXT,"
                              "displayAreaHeight TEXT)"));
}

void SDatabase::deriveKeyAhead()
{
    deriveKeyAhead(QCoreApplication::applicationDirPath() + QStringLiteral("/Datas"));
}

void SDatabase::deriveKeyAhead(const QString &folder)
{
    QFile file(folder + QStringLiteral("/monitors"));
    const QString passPhrase = CataloguePassPhrase::load(QCoreApplication::applicationDirPath());
    if (passPhrase.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray salt = file.read(PageCipher::SaltSize);
    if (salt.size() != PageCipher::SaltSize)
        return;
    QByteArray bytes = passPhrase.toUtf8();
    PageCipher::deriveAhead(bytes.constData(), std::size_t(bytes.size()),
                            reinterpret_cast<const unsigned char *>(salt.constData()));
    bytes.fill('\0');
}

SDatabase::~SDatabase()
{
    const QString name = db.connectionName();
    db.close();
    bool ours = false;
    if (!name.isEmpty() && QSqlDatabase::contains(name))
        ours = QSqlDatabase::database(name, false).driver() == db.driver();
    db = QSqlDatabase();
    if (ours)
        QSqlDatabase::removeDatabase(name);
}

// Tells why, then ends the process at once: the main window does not exist yet, nothing
// has been written, and the serial worker thread is already running, so no destructor
// is run on the way out.
void SDatabase::connectionFailed(const QString &file, const QString &reason)
{
    qDebug().noquote() << QStringLiteral("Connection failed: ") + reason;
    if (m_openFailureNotice)
        m_openFailureNotice(file, reason);
    std::_Exit(-1);
}

bool SDatabase::ensureDir(const QString &path)
{
    return QFileInfo(path).isDir() || QDir().mkpath(path);
}

bool SDatabase::fileExists(const QString &path)
{
    return QFileInfo::exists(path);
}

int SDatabase::getMonitorCount()
{
    if (!db.isOpen())
        return 0;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT count(*) FROM monitors;")) && query.next())
        return query.value(0).toInt();
    qDebug() << "The catalogue" << m_filePath << "cannot be counted:" << query.lastError();
    return -1;
}

void SDatabase::delAllMonitor()
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("DELETE FROM monitors;"));
}

void SDatabase::saveAllMonitor(const QVariantList &monitors)
{
    QVariantList columns[ColumnCount];
    for (int i = 0; i < monitors.size(); ++i) {
        const QStringList row = monitors.at(i).toStringList();
        if (row.size() < ColumnCount) {
            qDebug() << "Seed row" << i << "has fewer than eight values and is skipped";
            continue;
        }
        for (int c = 0; c < ColumnCount; ++c)
            columns[c] << text(row.at(SeedColumns[c]));
    }

    if (columns[0].isEmpty())
        return;

    // One transaction for the whole seed: a row that fails (a full disk, say) or a
    // commit that fails leaves nothing behind, so the catalogue stays empty and is
    // seeded again at the next start instead of keeping a part of the list for ever.
    if (!db.transaction()) {
        qDebug() << db.lastError();
        return;
    }
    if (!insertSeedColumns(db, columns)) {
        db.rollback();
        return;
    }
    if (!db.commit()) {
        qDebug() << db.lastError();
        db.rollback();
    }
}

QStringList SDatabase::getMonitorManufacturer()
{
    QStringList manufacturers;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT DISTINCT manufacturer FROM monitors"))) {
        while (query.next())
            manufacturers << query.value(0).toString();
    }
    return manufacturers;
}

QStringList SDatabase::getMonitorModel(const QString &manufacturer)
{
    QStringList models;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT model FROM monitors WHERE manufacturer=?"));
    query.addBindValue(text(manufacturer));
    if (query.exec()) {
        while (query.next())
            models << query.value(0).toString();
    }
    return models;
}

QStringList SDatabase::getMonitor(const QString &manufacturer, const QString &model)
{
    QStringList values;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT manufacturer,model,bezelTop,bezelBottom,bezelLeft,bezelRight,"
                                 "displayAreaWidth,displayAreaHeight FROM monitors WHERE manufacturer=? AND model=?"));
    query.addBindValue(text(manufacturer));
    query.addBindValue(text(model));
    if (query.exec()) {
        while (query.next()) {
            for (int c = 0; c < ColumnCount; ++c)
                values << query.value(c).toString();
        }
    }
    return values;
}

void SDatabase::saveMonitor(const QStringList &monitor)
{
    if (monitor.size() != ColumnCount)
        return;
    QSqlQuery query(db);
    query.prepare(insertStatement());
    for (const QString &value : monitor)
        query.addBindValue(text(value));
    if (!query.exec())
        qDebug() << query.lastError();
}

void SDatabase::updateMonitor(const QStringList &monitor)
{
    if (monitor.size() != ColumnCount + 2)
        return;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE monitors SET manufacturer=?,model=?,bezelTop=?,bezelBottom=?,bezelLeft=?,"
                                 "bezelRight=?,displayAreaWidth=?,displayAreaHeight=? WHERE manufacturer=? AND model=?"));
    for (int i = 2; i < monitor.size(); ++i)
        query.addBindValue(text(monitor.at(i)));
    query.addBindValue(text(monitor.at(0)));
    query.addBindValue(text(monitor.at(1)));
    query.exec();
}

void SDatabase::delMonitor(const QString &manufacturer, const QString &model)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM monitors WHERE manufacturer=? AND model=?"));
    query.addBindValue(text(manufacturer));
    query.addBindValue(text(model));
    if (!query.exec())
        qDebug() << query.lastError();
}
