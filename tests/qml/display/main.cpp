#include "applicationidentity.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

#include "privatemounts.h"
#include "sdatabase.h"

// The catalogue of one test file: a real, empty catalogue in a temporary folder of its
// own, given to QML as SDATABASE and its file as CATALOGUE_FILE. closeCatalogue()
// replaces it by a closed catalogue, one whose folder cannot be created, as when the
// application's folder is read-only. restrictCatalogue() makes the same catalogue refuse
// every change, releaseCatalogue() takes it back.
class Catalogue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString folder READ folder CONSTANT)

public:
    explicit Catalogue(QQmlContext *context, QObject *parent = nullptr)
        : QObject(parent), m_context(context)
    {
        if (!m_folder.isValid())
            qFatal("No temporary folder for the catalogue");
        qputenv("LUMETRA_CATALOGUE_PASSPHRASE", "displaytests2024");
        publish(std::make_unique<SDatabase>(m_folder.filePath(QStringLiteral("Datas"))));
    }

    Q_INVOKABLE void closeCatalogue()
    {
        // The open catalogue must go first: it is the default connection, which a
        // closed catalogue's queries would otherwise reach.
        publish(nullptr);
        const QString blocker = m_folder.filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("Cannot write %s", qPrintable(blocker));
        file.close();
        publish(std::make_unique<SDatabase>(blocker + QStringLiteral("/Datas")));
    }

    // The catalogue's folder: "read-only", or "full" as a full disk is. Empty when done,
    // else why it cannot be done here.
    Q_INVOKABLE QString restrictCatalogue(const QString &kind)
    {
        publish(nullptr);
        const QString folder = m_folder.filePath(QStringLiteral("Datas"));
        const QString failed = kind == QLatin1String("full") ? PrivateMounts::makeFull(folder, QStringLiteral("monitors"))
                                                             : PrivateMounts::makeReadOnly(folder);
        m_restricted = failed.isEmpty();
        publish(std::make_unique<SDatabase>(folder));
        return failed;
    }

    Q_INVOKABLE void releaseCatalogue()
    {
        if (!m_restricted)
            return;
        publish(nullptr);
        const QString folder = m_folder.filePath(QStringLiteral("Datas"));
        PrivateMounts::unmount(folder);
        m_restricted = false;
        publish(std::make_unique<SDatabase>(folder));
    }

    QString folder() const { return m_folder.path(); }

    // The engine, with its context, may be gone by now.
    ~Catalogue() override
    {
        m_database.reset();
        if (m_restricted)
            PrivateMounts::unmount(m_folder.filePath(QStringLiteral("Datas")));
    }

private:
    void publish(std::unique_ptr<SDatabase> database)
    {
        m_context->setContextProperty(QStringLiteral("SDATABASE"), database.get());
        m_context->setContextProperty(QStringLiteral("CATALOGUE_FILE"), database ? database->filePath() : QString());
        m_database = std::move(database);
    }

    QTemporaryDir m_folder;
    QQmlContext *m_context;
    std::unique_ptr<SDatabase> m_database;
    bool m_restricted = false;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The page frame's file dialogs keep settings under the application's names.
        setApplicationIdentity();
        // One catalogue at a time: the previous test file's goes first.
        m_catalogue.reset();
        m_catalogue = std::make_unique<Catalogue>(engine->rootContext());
        engine->rootContext()->setContextProperty(QStringLiteral("CATALOGUE"), m_catalogue.get());
    }

    void cleanupTestCase()
    {
        m_catalogue.reset();
    }

private:
    std::unique_ptr<Catalogue> m_catalogue;
};

QUICK_TEST_MAIN_WITH_SETUP(display, Setup)

#include "main.moc"
