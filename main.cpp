#include "applicationidentity.h"
#include "backgroundincubator.h"
#include "filedialogtheme.h"

#include <QDebug>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QString>
#include <QWindow>

#include <memory>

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
    // The scene graph keeps small pictures in one texture atlas, by default of the screen's
    // width (8 MiB and more of memory with software rendering). The interface's icons fill
    // a fraction of 512 x 512; larger pictures get textures of their own either way.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
    chooseFileDialogTheme(); // the desktop's own file dialog
    QGuiApplication app(argc, argv);

    // Falls back silently to the platform's substitute when the family is missing.
    const QFont font(APPLICATION_FONT_NAME, 10);
    QGuiApplication::setFont(font);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/imagesv2/app.ico")));

    setApplicationIdentity();

    // The catalogue's key takes a while to derive: it is derived on a thread of its own
    // while the interface is compiled and its items are made.
    SDatabase::deriveKeyAhead();

    QQmlApplicationEngine engine;
    BackgroundIncubator incubator;
    engine.setIncubationController(&incubator);

    WorkerNET workerNet;
    WorkerCOM workerCom; // starts the serial worker thread
    SDatabase database(SDatabase::OpenLater);
    engine.rootContext()->setContextProperty(QStringLiteral("WORKERNET"), &workerNet);
    engine.rootContext()->setContextProperty(QStringLiteral("WORKERCOM"), &workerCom);
    engine.rootContext()->setContextProperty(QStringLiteral("SDATABASE"), &database);
    // Named in the catalogue panel's messages.
    engine.rootContext()->setContextProperty(QStringLiteral("CATALOGUE_FILE"), database.filePath());

    // The main window's items are made first; their bindings and completion, which read
    // the catalogue, and the showing of the window wait until it is open.
    QQmlComponent mainWindow(&engine);
    {
        // A module's plugin is finished on this thread: the loader thread would stop at
        // the first import and wait through the warm-up below. Imported here first, the
        // modules of the first page let the whole compile run beside the warm-up.
        QQmlComponent imports(&engine);
        imports.setData("import QtQml 2.12\nimport QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                        "import QtQuick.Controls 2.12\nimport QtQuick.Controls.Material 2.12\n"
                        "QtObject {}\n",
                        QUrl());
    }
    mainWindow.loadUrl(QUrl(QStringLiteral("qrc:/main.qml")), QQmlComponent::Asynchronous);
    {
        // The scene graph chooses its render loop, which loads the OpenGL driver (about
        // 100 ms), when the first window is made. A window made and dropped here does that
        // while the interface compiles on the loader thread.
        QQuickWindow renderLoopWarmUp;
    }
    if (mainWindow.isLoading()) {
        QEventLoop loop;
        QObject::connect(&mainWindow, &QQmlComponent::statusChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const std::unique_ptr<QObject> window(mainWindow.beginCreate(engine.rootContext()));
    if (!window) {
        qWarning().noquote() << mainWindow.errorString();
        return -1;
    }

    // Opens or creates the catalogue; when it cannot be opened, tells the user which file
    // and why, then ends the process with -1 before the main window has been shown.
    SDatabase::setOpenFailureNotice(showCatalogueFailure);
    database.open();

    mainWindow.completeCreate();

    return app.exec();
}
