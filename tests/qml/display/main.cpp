#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

#include "sdatabase.h"

// Gives every test file a real, empty catalogue in a temporary folder of its own.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // One catalogue at a time: it is the default database connection.
        m_catalogue.reset();
        m_folder = std::make_unique<QTemporaryDir>();
        if (!m_folder->isValid())
            qFatal("No temporary folder for the catalogue");
        m_catalogue = std::make_unique<SDatabase>(m_folder->path());
        engine->rootContext()->setContextProperty(QStringLiteral("SDATABASE"), m_catalogue.get());
    }

    void cleanupTestCase()
    {
        m_catalogue.reset();
        m_folder.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<SDatabase> m_catalogue;
};

QUICK_TEST_MAIN_WITH_SETUP(display, Setup)

#include "main.moc"
