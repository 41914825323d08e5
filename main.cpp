#include "applicationidentity.h"
#include "backgroundincubator.h"
#include "filedialogtheme.h"

#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QString>
#include <QWindow>

#include "sdatabase.h"
#include "workercom.h"
#include "workernet.h"

static const QString APPLICATION_FONT_NAME = QStringLiteral("Myriad Pro");

// Shows which catalogue file cannot be opened and why, and returns once the user has
// closed the message. Platforms without windows (offscreen, minimal) show nothing.
static void showCatalogueFailure(const QString &file, const QString &reason)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QQmlApplicationEngine engine;
    engine.setInitialProperties({ { QStringLiteral("file"), file }, { QStringLiteral("reason"), reason } });
    engine.load(QUrl(QStringLiteral("qrc:/contentv3/StartupMessage.qml")));
    auto *window = qobject_cast<QWindow *>(engine.rootObjects().value(0));
    if (!window || !window->isVisible())
        return;
    QEventLoop loop;
    QObject::connect(window, &QWindow::visibleChanged, &loop, [&loop](bool visible) {
        if (!visible)
            loop.quit();
    });
    loop.exec();
}

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    chooseFileDialogTheme(); // the desktop's own file dialog
    QGuiApplication app(argc, argv);

    // Falls back silently to the platform's substitute when the family is missing.
    const QFont font(APPLICATION_FONT_NAME, 10);
    QGuiApplication::setFont(font);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/imagesv2/app.ico")));

    QQmlApplicationEngine engine;
    BackgroundIncubator incubator;
    engine.setIncubationController(&incubator);

    setApplicationIdentity();

    // The catalogue's key takes a while to derive: it is derived beside reading and
    // compiling the interface's files, which the load below then finds ready.
    SDatabase::deriveKeyAhead();
    const QUrl mainWindow(QStringLiteral("qrc:/main.qml"));
    const QQmlComponent compiledAhead(&engine, mainWindow);

    WorkerNET workerNet;
    WorkerCOM workerCom; // starts the serial worker thread
    // Opens or creates the catalogue; when it cannot be opened, tells the user which file
    // and why, then ends the process with -1.
    SDatabase::setOpenFailureNotice(showCatalogueFailure);
    SDatabase database;

    engine.rootContext()->setContextProperty(QStringLiteral("WORKERNET"), &workerNet);
    engine.rootContext()->setContextProperty(QStringLiteral("WORKERCOM"), &workerCom);
    engine.rootContext()->setContextProperty(QStringLiteral("SDATABASE"), &database);
    // Named in the catalogue panel's messages.
    engine.rootContext()->setContextProperty(QStringLiteral("CATALOGUE_FILE"), database.filePath());

    engine.load(mainWindow);

    return app.exec();
}
