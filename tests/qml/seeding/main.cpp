#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

#include "privatemounts.h"
#include "sdatabase.h"

// The catalogue that the panel finds at its start, given to QML as SDATABASE and its
// file as CATALOGUE_FILE: empty, damaged (the reference catalogue with one byte of its
// rows' page inverted), refusing (every insert of a built-in row fails half-way), or
// closed because its folder cannot be made in the application's folder: "blocked" by a
// file of that name, or "read-only".
class Catalogue : public QObject
{
    Q_OBJECT

public:
    explicit Catalogue(QQmlContext *context, QObject *parent = nullptr)
        : QObject(parent), m_context(context)
    {
        qputenv("LUMETRA_CATALOGUE_PASSPHRASE", "qorvspanlight1987");
    }

    // Empty when the catalogue is ready, else why it cannot be made so here.
    Q_INVOKABLE QString start(const QString &kind)
    {
        publish(nullptr);
        if (m_readOnly)
            PrivateMounts::unmount(m_folder->path());
        m_readOnly = false;
        m_folder = std::make_unique<QTemporaryDir>();
        const QString folder = m_folder->filePath(QStringLiteral("Datas"));
        if (kind == QLatin1String("blocked")) {
            QFile file(folder);
            if (!file.open(QIODevice::WriteOnly))
                qFatal("Cannot write %s", qPrintable(folder));
        }
        if (kind == QLatin1String("read-only")) {
            const QString failed = PrivateMounts::makeReadOnly(m_folder->path());
            if (!failed.isEmpty())
                return failed;
            m_readOnly = true;
        }
        if (kind == QLatin1String("damaged")) {
            QFile reference(QStringLiteral(REFERENCE_CATALOGUE));
            if (!reference.open(QIODevice::ReadOnly))
                qFatal("No reference catalogue");
            m_damaged = reference.readAll();
            m_damaged[4096 + 100] = char(~m_damaged.at(4096 + 100));
            QDir().mkpath(folder);
            QFile file(folder + QStringLiteral("/monitors"));
            if (!file.open(QIODevice::WriteOnly) || file.write(m_damaged) != m_damaged.size())
                qFatal("Cannot write the damaged catalogue");
        }
        publish(std::make_unique<SDatabase>(folder));
        if (kind == QLatin1String("refusing"))
            QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT ON monitors WHEN NEW.manufacturer = 'NEC' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        return QString();
    }

    // The application's folder, in which the catalogue's folder is made.
    Q_INVOKABLE QString applicationFolder() const { return m_folder ? m_folder->path() : QString(); }

    // The engine, with its context, may be gone by now.
    ~Catalogue() override
    {
        m_database.reset();
        if (m_readOnly)
            PrivateMounts::unmount(m_folder->path());
    }

    // The next start finds the cause gone.
    Q_INVOKABLE void acceptInserts()
    {
        QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("DROP TRIGGER refuse"));
    }

    Q_INVOKABLE bool damagedFileUnchanged() const
    {
        QFile file(m_database->filePath());
        return !m_damaged.isEmpty() && file.open(QIODevice::ReadOnly) && file.readAll() == m_damaged;
    }

private:
    void publish(std::unique_ptr<SDatabase> database)
    {
        m_context->setContextProperty(QStringLiteral("SDATABASE"), database.get());
        m_context->setContextProperty(QStringLiteral("CATALOGUE_FILE"), database ? database->filePath() : QString());
        m_database = std::move(database);
    }

    QQmlContext *m_context;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<SDatabase> m_database;
    QByteArray m_damaged;
    bool m_readOnly = false;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_catalogue.reset();
        m_catalogue = std::make_unique<Catalogue>(engine->rootContext());
        engine->rootContext()->setContextProperty(QStringLiteral("CATALOGUE"), m_catalogue.get());
    }

    void cleanupTestCase() { m_catalogue.reset(); }

private:
    std::unique_ptr<Catalogue> m_catalogue;
};

QUICK_TEST_MAIN_WITH_SETUP(seeding, Setup)

#include "main.moc"
