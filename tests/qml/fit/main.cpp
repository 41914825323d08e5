#include "startup.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

#include "sdatabase.h"
#include "workercom.h"
#include "workernet.h"

// The whole main window on the real back end, as main() makes it, with the catalogue in a
// temporary folder: the pages lay out with the catalogue's makers and models in place. The
// process starts as Lumetra does (the same high-DPI attributes and scale-factor rounding
// before the application object, the same fonts after it), so that the window is laid out
// as the user sees it at every screen density.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { Startup::prepareApplication(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        if (!m_folder.isValid())
            qFatal("No temporary folder for the catalogue");
        qputenv("LUMETRA_CATALOGUE_PASSPHRASE", "fittests2024");
        m_catalogue.reset();
        m_com.reset();
        m_net.reset();
        m_net = std::make_unique<WorkerNET>();
        m_com = std::make_unique<WorkerCOM>();
        m_catalogue = std::make_unique<SDatabase>(m_folder.filePath(QStringLiteral("Datas")));
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("WORKERNET"), m_net.get());
        context->setContextProperty(QStringLiteral("WORKERCOM"), m_com.get());
        context->setContextProperty(QStringLiteral("SDATABASE"), m_catalogue.get());
    }

    void cleanupTestCase()
    {
        m_catalogue.reset();
        m_com.reset();
        m_net.reset();
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<WorkerNET> m_net;
    std::unique_ptr<WorkerCOM> m_com;
    std::unique_ptr<SDatabase> m_catalogue;
};

int main(int argc, char **argv)
{
    Startup::prepareProcess();
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "lumetra_fit", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "main.moc"
