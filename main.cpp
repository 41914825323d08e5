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
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QString>
#include <QWindow>

#include <future>
#include <memory>
#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "sdatabase.h"
#include "workercom.h"
#include "workernet.h"

static const QString APPLICATION_FONT_NAME = QStringLiteral("Myriad Pro");

// The scene graph's question, asked on a thread of its own while main() makes the interface:
// no window may be made until it has been answered.
static std::future<void> *s_renderLoopProbe = nullptr;

static void waitForRenderLoopProbe()
{
    if (s_renderLoopProbe && s_renderLoopProbe->valid())
        s_renderLoopProbe->wait();
}

// Shows which catalogue file cannot be opened and why, and returns once the user has
// closed the message. Platforms without windows (offscreen, minimal) show nothing.
static void showCatalogueFailure(const QString &file, const QString &reason)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    waitForRenderLoopProbe();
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

    // The interface's items are made first; their bindings and completion, which read the
    // catalogue, wait until it is open. The window that holds the interface comes last.
    QQmlComponent interfaceComponent(&engine);
    QQmlComponent mainWindow(&engine);
    {
        // A module's plugin is finished on this thread: the loader thread would stop at
        // the first import and wait for it. Imported here first, the modules of the first
        // page let the whole compile run beside what this thread does next.
        QQmlComponent imports(&engine);
        imports.setData("import QtQml 2.12\nimport QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                        "import QtQuick.Controls 2.12\nimport QtQuick.Controls.Material 2.12\n"
                        "QtObject {}\n",
                        QUrl());
    }
    // The scene graph chooses its render loop when the first window is made, and asks the
    // platform whether OpenGL may run on a thread of its own. On X11 the answer takes a
    // trial context, which loads the OpenGL driver (well over 100 ms): it is asked here
    // on a thread while the interface compiles and its items are made, none of which
    // touches a window or OpenGL. Elsewhere a window made and dropped here asks it while
    // the interface compiles on the loader thread.
    interfaceComponent.loadUrl(QUrl(QStringLiteral("qrc:/contentv3/Lumetra.qml")), QQmlComponent::Asynchronous);
    mainWindow.loadUrl(QUrl(QStringLiteral("qrc:/main.qml")), QQmlComponent::Asynchronous);
    std::future<void> renderLoopProbe; // gone before app is, it waits for the answer first
    s_renderLoopProbe = &renderLoopProbe;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        try {
            renderLoopProbe = std::async(std::launch::async, [] { QOpenGLContext::supportsThreadedOpenGL(); });
        } catch (const std::system_error &) {
            // No thread to spare: the window below asks here.
        }
    }
    if (!renderLoopProbe.valid()) {
        QQuickWindow renderLoopWarmUp;
    }
    for (QQmlComponent *component : { &interfaceComponent, &mainWindow }) {
        if (component->isLoading()) {
            QEventLoop loop;
            QObject::connect(component, &QQmlComponent::statusChanged, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (!component->isReady()) {
            qWarning().noquote() << component->errorString();
            return -1;
        }
    }
    std::unique_ptr<QObject> lumetra(interfaceComponent.beginCreate(engine.rootContext()));
    if (!lumetra) {
        qWarning().noquote() << interfaceComponent.errorString();
        return -1;
    }

    // Opens or creates the catalogue; when it cannot be opened, tells the user which file
    // and why, then ends the process with -1 before the main window has been made.
    SDatabase::setOpenFailureNotice(showCatalogueFailure);
    database.open();

    interfaceComponent.completeCreate();

    if (renderLoopProbe.valid()) {
        renderLoopProbe.wait();
#ifdef __GLIBC__
        // The probe's thread made and dropped its trial context in a malloc arena of its
        // own, which would keep those pages (about 3 MiB); they go back to the system.
        malloc_trim(0);
#endif
    }
    const std::unique_ptr<QObject> window(mainWindow.createWithInitialProperties(
        { { QStringLiteral("lumetra"), QVariant::fromValue(lumetra.get()) } }, engine.rootContext()));
    if (!window) {
        qWarning().noquote() << mainWindow.errorString();
        return -1;
    }

    const int exitCode = app.exec();
    lumetra.reset(); // the interface goes before the window that holds it
    return exitCode;
}
