/*
 * Gives each QML test engine the same SDatabase, built on the first engine in a temporary folder,
 * and destroys it at cleanup.
 */
#include "sdatabase.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

// Gives the QML tests the real catalogue, on a file of their own.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        if (!m_catalogue) {
            // Set before the SDatabase is constructed, so it is already in the environment.
            qputenv("LUMETRA_CATALOGUE_PASSPHRASE", "qmltestphrase2024");
            m_catalogue = std::make_unique<SDatabase>(m_dir.filePath(QStringLiteral("Datas")));
        }
        engine->rootContext()->setContextProperty(QStringLiteral("SDATABASE"), m_catalogue.get());
    }

    void cleanupTestCase()
    {
        m_catalogue.reset();
    }

private:
    // Declared before m_catalogue, so it is destroyed after it, and the catalogue never outlives
    // its folder.
    QTemporaryDir m_dir;
    std::unique_ptr<SDatabase> m_catalogue;
};

QUICK_TEST_MAIN_WITH_SETUP(lumetra_qml_catalogue, Setup)

#include "main.moc"
