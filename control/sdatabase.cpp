#include "sdatabase.h"

#include "cataloguepassphrase.h"
#include "pagecipher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtPlugin>

#include <cstdlib>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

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

// Changes whenever another connection (another Lumetra) has committed to the catalogue;
// -1 when it cannot be read.
qint64 dataVersion(QSqlDatabase db)
{
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA data_version")) && query.next())
        return query.value(0).toLongLong();
    return -1;
}

bool insertSeedColumns(QSqlDatabase db, const QVariantList columns[], QSqlError *error)
{
    QSqlQuery query(db);
    query.prepare(insertStatement());
    for (int c = 0; c < ColumnCount; ++c)
        query.addBindValue(columns[c]);
    if (query.execBatch())
        return true;
    qDebug() << query.lastError();
    *error = query.lastError();
    return false;
}

// Makes the folder and the folders above it that are missing, as ensureDir() does, and
// says why it cannot: the system's reason, or the file that stands in the way.
bool makeFolder(const QString &path, QString *problem)
{
    if (QFileInfo(path).isDir())
        return true;
    QStringList missing;
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        missing.prepend(existing);
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        existing = parent;
    }
    if (QFileInfo::exists(existing) && !QFileInfo(existing).isDir()) {
        *problem = SDatabase::tr("the file %1 is in the way").arg(QDir::toNativeSeparators(existing));
        return false;
    }
    for (const QString &folder : qAsConst(missing)) {
#ifdef Q_OS_UNIX
        // Another Lumetra may make it at the same moment.
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && !(errno == EEXIST && QFileInfo(folder).isDir())) {
            *problem = qt_error_string(errno);
            return false;
        }
#else
        if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir()) {
            *problem = SDatabase::tr("it cannot be created here");
            return false;
        }
#endif
    }
    return true;
}

// A catalogue file that holds at least its first page, which carries the salt of its key:
// no longer being created.
bool holdsItsFirstPage(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() >= PageCipher::PageSize;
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
    QString problem;
    if (!makeFolder(folder, &problem)) {
        m_closedReason = tr("the folder %1 cannot be created (%2)").arg(QDir::toNativeSeparators(folder), problem);
        qDebug().noquote() << "The catalogue stays closed:" << m_closedReason;
        emit closedReasonChanged();
        return;
    }

    const QString passPhrase = CataloguePassPhrase::load(QCoreApplication::applicationDirPath());
    if (passPhrase.isEmpty()) {
        connectionFailed(path, QStringLiteral("no catalogue pass phrase is configured (set %1 or the key passPhrase "
                                        "of [Catalogue] in %2)")
                             .arg(CataloguePassPhrase::environmentVariable(),
                                  CataloguePassPhrase::settingsFile(QCoreApplication::applicationDirPath())));
    }

    // A catalogue is created under a lock beside it, from the moment its file appears until
    // its first page (with the salt of its key) is written: another Lumetra started at the
    // same moment would otherwise take the empty file for a new one of its own, or the
    // half-made one for a file of another pass phrase. A missing or short file may be one
    // being created, so its start waits (for a while at most: a lock that cannot be
    // taken or made is no reason not to start).
    QLockFile creation(path + QStringLiteral(".lock"));
    if (!holdsItsFirstPage(path))
        creation.tryLock(CreationWaitMs);

    db = QSqlDatabase::addDatabase(QStringLiteral("SQLITECIPHER"));
    db.setDatabaseName(path);
    db.setPassword(passPhrase);
    // Decided before opening: the file that opening creates counts as new.
    db.setConnectOptions(fileExists(path) ? existingFileOptions() : newFileOptions());
    if (!db.open()) {
        creation.unlock(); // the process ends without destructors
        connectionFailed(path, db.lastError().text());
    }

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
    if (query.exec(QStringLiteral("SELECT count(*) FROM monitors;")) && query.next()) {
        const int count = query.value(0).toInt();
        m_countedVersion = dataVersion(db);
        return count;
    }
    qDebug() << "The catalogue" << m_filePath << "cannot be counted:" << query.lastError();
    return -1;
}

void SDatabase::delAllMonitor()
{
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("DELETE FROM monitors;")))
        clearWriteError();
    else
        setWriteError(query.lastError());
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

    clearWriteError();
    if (columns[0].isEmpty())
        return;

    // One transaction for the whole seed: a row that fails (a full disk, say) or a
    // commit that fails leaves nothing behind, so the catalogue stays empty and is
    // seeded again at the next start instead of keeping a part of the list for ever.
    // It takes the catalogue for writing at once, so that another Lumetra seeding at the
    // same moment finishes first and is seen.
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        qDebug() << begin.lastError();
        setWriteError(begin.lastError());
        return;
    }
    if (m_countedVersion >= 0 && dataVersion(db) != m_countedVersion) {
        qDebug() << "The catalogue" << m_filePath << "was changed by another program since it was counted;"
                 << "the seed rows are not stored";
        db.rollback();
        return;
    }
    QSqlError error;
    if (!insertSeedColumns(db, columns, &error)) {
        db.rollback();
        setWriteError(error);
        return;
    }
    if (!db.commit()) {
        qDebug() << db.lastError();
        setWriteError(db.lastError());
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
    clearWriteError();
    if (monitor.size() != ColumnCount)
        return;
    QSqlQuery query(db);
    query.prepare(insertStatement());
    for (const QString &value : monitor)
        query.addBindValue(text(value));
    if (!query.exec()) {
        qDebug() << query.lastError();
        setWriteError(query.lastError());
    }
}

void SDatabase::updateMonitor(const QStringList &monitor)
{
    clearWriteError();
    if (monitor.size() != ColumnCount + 2)
        return;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE monitors SET manufacturer=?,model=?,bezelTop=?,bezelBottom=?,bezelLeft=?,"
                                 "bezelRight=?,displayAreaWidth=?,displayAreaHeight=? WHERE manufacturer=? AND model=?"));
    for (int i = 2; i < monitor.size(); ++i)
        query.addBindValue(text(monitor.at(i)));
    query.addBindValue(text(monitor.at(0)));
    query.addBindValue(text(monitor.at(1)));
    if (!query.exec()) {
        qDebug() << query.lastError();
        setWriteError(query.lastError());
    }
}

void SDatabase::delMonitor(const QString &manufacturer, const QString &model)
{
    clearWriteError();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM monitors WHERE manufacturer=? AND model=?"));
    query.addBindValue(text(manufacturer));
    query.addBindValue(text(model));
    if (!query.exec()) {
        qDebug() << query.lastError();
        setWriteError(query.lastError());
    }
}

void SDatabase::setWriteError(const QSqlError &error)
{
    // A closed catalogue's statements fail in the driver; the user is told why it is closed.
    QString reason = m_closedReason;
    if (reason.isEmpty())
        reason = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (reason.isEmpty())
        reason = tr("the catalogue is not open");
    if (reason == m_writeError)
        return;
    m_writeError = reason;
    emit writeErrorChanged();
}

void SDatabase::clearWriteError()
{
    if (m_writeError.isEmpty())
        return;
    m_writeError.clear();
    emit writeErrorChanged();
}
