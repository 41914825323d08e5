#include "startup.h"

#include "applicationidentity.h"
#include "filedialogtheme.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QOpenGLContext>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <functional>
#include <future>
#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

const QString ApplicationFontName = QStringLiteral("Myriad Pro");

QString besideExecutable(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

// The scene graph chooses its render loop when the first window is made, and asks the
// platform whether OpenGL may run on a thread of its own. On X11 the answer takes a trial
// context, which loads the OpenGL driver (well over 100 ms): a probe asks it on a thread
// while the interface compiles and its items are made, none of which touches a window or
// OpenGL. Elsewhere, or with no thread to spare, a window made and dropped at once asks it.
// No window may be made on the GUI thread until finish() has returned.
class RenderLoopProbe
{
public:
    RenderLoopProbe()
    {
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            try {
                m_answer = std::async(std::launch::async, [] { QOpenGLContext::supportsThreadedOpenGL(); });
            } catch (const std::system_error &) {
                // No thread to spare: asked below, on this thread.
            }
        }
        if (!m_answer.valid())
            QQuickWindow warmUp;
    }

    ~RenderLoopProbe() { finish(); }

    RenderLoopProbe(const RenderLoopProbe &) = delete;
    RenderLoopProbe &operator=(const RenderLoopProbe &) = delete;

    // Waits for the answer, once.
    void finish()
    {
        if (!m_answer.valid())
            return;
        m_answer.get();
#ifdef __GLIBC__
        // The probe's thread made and dropped its trial context in a malloc arena of its
        // own, which would keep those pages (about 3 MiB); they go back to the system.
        malloc_trim(0);
#endif
    }

private:
    std::future<void> m_answer;
};

// Which catalogue file cannot be opened and why; returns once the user has closed the
// message. Platforms without windows (offscreen, minimal) show nothing.
void showCatalogueFailure(const QString &file, const QString &reason)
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

// Runs the event loop until every component has loaded; false (said on stderr) when one
// of them cannot be made.
bool waitUntilLoaded(std::initializer_list<QQmlComponent *> components)
{
    for (QQmlComponent *component : components) {
        if (component->isLoading()) {
            QEventLoop loop;
            QObject::connect(component, &QQmlComponent::statusChanged, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (!component->isReady()) {
            qWarning().noquote() << component->errorString();
            return false;
        }
    }
    return true;
}

// GTK, which the first file dialog needs, is started after the pages and dialogs that the
// window builds ahead (main.qml), at a moment when no mouse button is held (a drag).
constexpr int GtkAfterPagesMs = 1500;
constexpr int GtkRetryMs = 300;

void startFileDialogsLater(QObject *window, int delayMs)
{
    QTimer::singleShot(delayMs, window, [window] {
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            startFileDialogsLater(window, GtkRetryMs);
        else
            startFileDialogsAhead();
    });
}

} // namespace

void Startup::prepareProcess()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    // The window is drawn at the scale the desktop asks for. Qt's default rounds it to a
    // whole number: 150 % became 200 % (a 1920 x 1080 screen as small as 960 x 540) and
    // 125 % became 100 % with only the text at 125 %, too large for its boxes. Passed
    // through, 125 % on a 1366 x 768 screen leaves 1093 x 614, where the pages scroll what
    // they cannot show. QT_SCALE_FACTOR_ROUNDING_POLICY still overrides it.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The scene graph keeps small pictures in one texture atlas, by default of the screen's
    // width (8 MiB and more of memory with software rendering). The interface's icons fill
    // a fraction of 512 x 512; larger pictures get textures of their own either way.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
    // Each font's glyph texture grows as text needs more glyphs. By default the scene graph
    // copies the old texture into the grown one with a shader program of its own for every
    // font and window, which software OpenGL compiles at its first use (40 to 100 ms, in the
    // first frame of a page or dialog with new text). Kept in memory as well (some hundred
    // KiB a font), the glyphs are uploaded again instead: the same texture, no program.
    if (!qEnvironmentVariableIsSet("QML_USE_GLYPHCACHE_WORKAROUND"))
        qputenv("QML_USE_GLYPHCACHE_WORKAROUND", "1");
    chooseFileDialogTheme(); // the desktop's own file dialog
}

void Startup::prepareApplication()
{
    // Falls back silently to the platform's substitute when the family is missing.
    QGuiApplication::setFont(QFont(ApplicationFontName, 10));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/imagesv2/app.ico")));
    setApplicationIdentity();
}

Startup::Startup()
    : Startup(besideExecutable(QStringLiteral("Datas")))
{
}

Startup::Startup(const QString &catalogueFolder)
    : m_catalogueFolder(catalogueFolder)
    , m_catalogue(SDatabase::OpenLater, catalogueFolder)
{
    // The catalogue's key takes a while to derive: it is derived on a thread of its own
    // while the interface is compiled and its items are made.
    SDatabase::deriveKeyAhead(catalogueFolder);

    QQmlContext *context = m_engine.rootContext();
    context->setContextProperty(QStringLiteral("WORKERNET"), &m_workerNet);
    context->setContextProperty(QStringLiteral("WORKERCOM"), &m_workerCom);
    context->setContextProperty(QStringLiteral("SDATABASE"), &m_catalogue);
    // Named in the catalogue panel's messages.
    context->setContextProperty(QStringLiteral("CATALOGUE_FILE"), m_catalogue.filePath());
}

Startup::~Startup()
{
    // What the window was still building ahead when it closed is finished first: the
    // engine must not go while objects are half made. Bounded, in case one never ends.
    if (QQmlIncubationController *controller = m_engine.incubationController()) {
        QElapsedTimer finishing;
        finishing.start();
        while (controller->incubatingObjectCount() > 0 && finishing.elapsed() < 5000)
            controller->incubateFor(100);
    }
    m_interface.reset();
    m_window.reset();
}

QQuickItem *Startup::rootItem() const
{
    return qobject_cast<QQuickItem *>(m_interface.get());
}

QQuickWindow *Startup::window() const
{
    return qobject_cast<QQuickWindow *>(m_window.get());
}

const QStringList &Startup::modulesImportedAhead()
{
    static const QStringList modules { QStringLiteral("QtQml 2.12"),
                                       QStringLiteral("QtQuick 2.12"),
                                       QStringLiteral("QtQuick.Window 2.12"),
                                       QStringLiteral("QtQuick.Controls 2.12"),
                                       QStringLiteral("QtQuick.Controls.Material 2.12"),
                                       QStringLiteral("QtQuick.Templates 2.12") };
    return modules;
}

void Startup::importModulesAhead(QQmlEngine &engine)
{
    QByteArray imports;
    for (const QString &module : modulesImportedAhead())
        imports += "import " + module.toLatin1() + '\n';
    QQmlComponent component(&engine);
    component.setData(imports + "QtObject {}\n", QUrl());
}

bool Startup::start()
{
    importModulesAhead(m_engine);

    // The interface's items are made first; their bindings and completion, which read the
    // catalogue, wait until it is open. The window that holds the interface comes last.
    QQmlComponent interfaceComponent(&m_engine);
    QQmlComponent windowComponent(&m_engine);
    interfaceComponent.loadUrl(QUrl(QStringLiteral("qrc:/contentv3/Lumetra.qml")), QQmlComponent::Asynchronous);
    windowComponent.loadUrl(QUrl(QStringLiteral("qrc:/main.qml")), QQmlComponent::Asynchronous);
    RenderLoopProbe renderLoopProbe;
    if (!waitUntilLoaded({ &interfaceComponent, &windowComponent }))
        return false;

    m_interface.reset(interfaceComponent.beginCreate(m_engine.rootContext()));
    if (!m_interface) {
        qWarning().noquote() << interfaceComponent.errorString();
        return false;
    }

    // Opens or creates the catalogue; when it cannot be opened, tells the user which file
    // and why, then ends the process with -1 before the main window has been made.
    m_catalogue.setOpenFailureNotice([&renderLoopProbe](const QString &file, const QString &reason) {
        renderLoopProbe.finish();
        showCatalogueFailure(file, reason);
    });
    m_catalogue.open();
    m_catalogue.setOpenFailureNotice(nullptr);

    interfaceComponent.completeCreate();

    renderLoopProbe.finish();
    m_window.reset(windowComponent.createWithInitialProperties(
        { { QStringLiteral("lumetra"), QVariant::fromValue(m_interface.get()) } }, m_engine.rootContext()));
    if (!window()) {
        qWarning().noquote() << windowComponent.errorString();
        return false;
    }
    const int buildAheadAfter = m_window->property("buildAheadAfter").toInt();
    if (buildAheadAfter > 0)
        startFileDialogsLater(m_window.get(), buildAheadAfter + GtkAfterPagesMs);
    return true;
}
