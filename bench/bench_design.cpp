// The design page of the real main window with a full wall of 12 x 12 screens, driven as
// the user drives it: a screen dragged on the wall, the wall zoomed by the wheel, a crop
// rectangle dragged on the input, and the zoom presets 100 %, 25 % and Fit to Size. Beside
// it, in the same run and round by round, the yardstick: a plain Qt Quick scene of the
// same content (two scaled 1920 x 1080 pictures with 144 labelled rectangles each) driven
// the same way. Then the first use of what the user meets once a run (the first visit to
// each page, the first Generate, the first dialogs) beside its later uses, each in a
// fresh process of its own, and the memory a screen costs.
//
// With --load every figure is measured beside one busy process per core. The batches are
// counted in a process of their own; BENCH_DESIGN_EVAL gives it (and each first-use
// process) JavaScript to run on the interface first: hiding a kind of item shows what that
// kind costs to draw, making a component ahead what its first use would save.

#include "appbenchmark.h"
#include "benchmark.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QRegularExpression>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Rounds = 5;
constexpr int StepsPerRound = 40;

double milliseconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The frames a window swaps, as the GUI thread hears of them.
class FrameClock : public QObject
{
public:
    explicit FrameClock(QQuickWindow *window) : m_window(window)
    {
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            ++m_frames;
            if (m_onFrame)
                m_onFrame();
        }, Qt::QueuedConnection);
    }

    // Runs the event loop until a frame after now is swapped; false at the timeout. The
    // GUI thread sleeps while it waits, as an application's does: a loop of
    // processEvents(flags, ms) would spin, since that call drops WaitForMoreEvents, and
    // take a core from the renderer.
    bool next(int timeoutMs = 3000)
    {
        const int seen = m_frames;
        QEventLoop loop;
        m_onFrame = [&loop] { loop.quit(); };
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        if (m_frames == seen)
            loop.exec();
        m_onFrame = nullptr;
        return m_frames != seen;
    }

    // Runs the event loop until no frame has come for quietMs; the time from start to the
    // last frame that came.
    double untilQuiet(const QElapsedTimer &start, int quietMs = 250)
    {
        double lastFrame = -1;
        QEventLoop loop;
        QTimer quiet;
        quiet.setSingleShot(true);
        connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
        m_onFrame = [&] {
            lastFrame = milliseconds(start);
            quiet.start(quietMs);
        };
        quiet.start(quietMs);
        loop.exec();
        m_onFrame = nullptr;
        return lastFrame;
    }

    void settle()
    {
        m_window->update();
        next();
        untilQuiet(QElapsedTimer(), 150);
    }

private:
    QQuickWindow *m_window;
    int m_frames = 0;
    std::function<void()> m_onFrame;
};

// What one scene offers for driving: where the dragged screen, the wheel and the crop
// rectangle are, and how the presets are chosen.
struct Scene
{
    QQuickWindow *window = nullptr;
    std::unique_ptr<FrameClock> clock;
    std::function<QPointF()> screenCentre;
    std::function<QPointF()> wheelPoint;
    std::function<QPointF()> cropCentre;
    std::function<void(int)> preset; // 0: 100 %, 1: 25 %, 2: fit
};

struct Figures
{
    std::vector<double> drag, wheel, crop, preset;
};

// Press at from, then StepsPerRound moves to and fro by a few pixels, each timed from the
// move to the frame that shows it; the release is not timed.
void timeDrag(Scene &scene, QPointF from, std::vector<double> &out)
{
    QQuickWindow *window = scene.window;
    const QPoint start = from.toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    // Past the drag threshold first.
    QPoint at = start;
    for (int i = 1; i <= 5; ++i) {
        at = start + QPoint(6 * i, 3 * i);
        QTest::mouseMove(window, at);
        scene.clock->next();
    }
    for (int step = 0; step < StepsPerRound; ++step) {
        const int direction = (step / 10) % 2 ? -1 : 1;
        at += QPoint(3 * direction, 2 * direction);
        QElapsedTimer timer;
        timer.start();
        QTest::mouseMove(window, at);
        if (scene.clock->next())
            out.push_back(milliseconds(timer));
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    scene.clock->settle();
}

void timeWheel(Scene &scene, std::vector<double> &out)
{
    QQuickWindow *window = scene.window;
    const QPointF at = scene.wheelPoint();
    for (int step = 0; step < StepsPerRound; ++step) {
        const int notch = (step / 5) % 2 ? -120 : 120;
        QWheelEvent event(at, window->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(window, &event);
        if (scene.clock->next())
            out.push_back(milliseconds(timer));
    }
    scene.clock->settle();
}

void timePresets(Scene &scene, std::vector<double> &out)
{
    for (int preset = 0; preset < 3; ++preset) {
        QElapsedTimer timer;
        timer.start();
        scene.preset(preset);
        const double last = scene.clock->untilQuiet(timer);
        if (last >= 0)
            out.push_back(last);
    }
}

void measureRound(Scene &scene, Figures &figures)
{
    scene.preset(2);
    scene.clock->settle();
    timeDrag(scene, scene.screenCentre(), figures.drag);
    timeWheel(scene, figures.wheel);
    scene.preset(2);
    scene.clock->settle();
    timeDrag(scene, scene.cropCentre(), figures.crop);
    timePresets(scene, figures.preset);
}

// Two scaled 1920 x 1080 pictures side by side with 144 labelled rectangles over each, in
// plain Qt Quick: the yardstick of the design page.
const char *const PlainSceneQml = R"(
import QtQuick 2.12
import QtQuick.Window 2.12
Window {
    id: root
    property real zoom: 0.3
    property Item wallScreen: null
    property Item cropScreen: null
    property Item leftView: null
    function fit() { zoom = Math.min(leftView.width / 1920, leftView.height / 1080) }
    Row {
        anchors.fill: parent
        Repeater {
            model: 2
            Rectangle {
                id: view
                readonly property int side: index
                width: root.width / 2
                height: root.height
                color: "#808080"
                clip: true
                MouseArea {
                    anchors.fill: parent
                    onWheel: root.zoom = wheel.angleDelta.y > 0 ? root.zoom * 1.1 : root.zoom / 1.1
                }
                Item {
                    anchors.centerIn: parent
                    width: 1920
                    height: 1080
                    scale: root.zoom
                    Image { anchors.fill: parent; source: "qrc:/imagesv2/Geometry 178 HD.jpg" }
                    Repeater {
                        id: screens
                        model: 144
                        Rectangle {
                            x: (index % 12) * 160
                            y: Math.floor(index / 12) * 90
                            width: 150
                            height: 84
                            color: "transparent"
                            border.width: 3
                            border.color: index === 40 ? "red" : "white"
                            Text { anchors.centerIn: parent; text: index + 1; color: "white"; font.pointSize: 30; font.bold: true }
                            MouseArea { anchors.fill: parent; drag.target: parent }
                        }
                    }
                }
                Component.onCompleted: {
                    if (side === 0) {
                        root.leftView = view
                        root.wallScreen = screens.itemAt(40)
                    } else {
                        root.cropScreen = screens.itemAt(40)
                    }
                }
            }
        }
    }
}
)";

QPointF centreOf(QQuickItem *item)
{
    return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)) : QPointF();
}

bool generate(LumetraApp &app, int rows, int cols, double *toFrame = nullptr)
{
    if (!app.call(QStringLiteral("openPage(0)"))
        || !app.call(QStringLiteral("pageOutputSetting.initData({rows: %1, cols: %2})").arg(rows).arg(cols)))
        return false;
    app.waitForFrame();
    QQuickItem *button = LumetraApp::findButton(app.rootItem(), QStringLiteral("Generate New Layout"));
    if (!button)
        return false;
    app.waitForFrame();
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(app.window(), Qt::LeftButton, Qt::NoModifier, centre);
    app.waitForFrame();
    if (toFrame)
        *toFrame = milliseconds(timer);
    return app.evaluate(QStringLiteral("pageInputSetting.getScreens().length")).toInt() == rows * cols;
}

// ---------------------------------------------------------------------------------------
// Scene-graph batches, counted from the renderer's own report (QSG_RENDERER_DEBUG=render)
// in a process of their own, since the report slows every frame.

QMutex batchMutex;
struct BatchCount
{
    bool counting = false;
    int frames = 0;
    int batches = 0;
    int uploaded = 0;
    int clipped = 0;
    // A merged batch is one draw call, an unmerged one a call for each of its nodes.
    int calls = 0;
} batchCount;

void countBatches(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg) {
        QMutexLocker lock(&batchMutex);
        if (!batchCount.counting)
            return;
        if (message.startsWith(QLatin1String("Rendering:"))) {
            ++batchCount.frames;
        } else if (message.startsWith(QLatin1String(" - 0x")) && message.contains(QLatin1String("Nodes:"))) {
            // " - 0x... [retained|  upload] [  clip|noclip] [opaque| alpha] [  merged|unmerged] Nodes: ..."
            ++batchCount.batches;
            if (message.contains(QLatin1String("[unmerged]"))) {
                static const QRegularExpression nodes(QStringLiteral("Nodes:\\s+(\\d+)"));
                batchCount.calls += nodes.match(message).captured(1).toInt();
            } else {
                ++batchCount.calls;
            }
            if (message.contains(QLatin1String("[  upload]")))
                ++batchCount.uploaded;
            if (message.contains(QLatin1String("[  clip]")))
                ++batchCount.clipped;
        }
        return;
    }
    LumetraApp::printWarningsOnly(type, context, message);
}

int runBatches(LumetraApp &app)
{
    QQuickWindow *window = app.window();
    FrameClock clock(window);
    QQuickItem *screen = app.item(QStringLiteral("pageInputSetting.devicesList.devices[4].monitorGroup.monitorPR[4]"));
    if (!screen)
        return 1;
    clock.settle();
    const QPoint start = centreOf(screen).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    for (int i = 1; i <= 5; ++i) {
        QTest::mouseMove(window, start + QPoint(6 * i, 3 * i));
        clock.next();
    }
    {
        QMutexLocker lock(&batchMutex);
        batchCount = BatchCount();
        batchCount.counting = true;
    }
    for (int i = 0; i < 20; ++i) {
        QTest::mouseMove(window, start + QPoint(30 + 2 * i, 15 + i));
        clock.next();
    }
    BatchCount seen;
    {
        QMutexLocker lock(&batchMutex);
        batchCount.counting = false;
        seen = batchCount;
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(70, 35));
    const int frames = qMax(1, seen.frames);
    std::printf("batches %d %d %d %d\n", seen.batches / frames, seen.uploaded / frames, seen.clipped / frames,
                seen.calls / frames);
    return 0;
}

// ---------------------------------------------------------------------------------------
// First uses, each in a process of its own started fresh: the time of the first and the
// median of later ones, printed as "first NAME FIRST LATER".

bool switchPage(LumetraApp &app, int page, double &ms)
{
    app.waitForFrame();
    QElapsedTimer timer;
    timer.start();
    if (!app.call(QStringLiteral("openPage(%1)").arg(page)))
        return false;
    app.waitForFrame();
    ms = milliseconds(timer);
    return true;
}

int runFirstPages(LumetraApp &app)
{
    double design = 0, connection = 0, back = 0;
    if (!switchPage(app, 1, design) || !switchPage(app, 2, connection) || !switchPage(app, 0, back))
        return 1;
    std::vector<double> laterDesign, laterConnection;
    for (int round = 0; round < Rounds; ++round) {
        double ms = 0;
        if (!switchPage(app, 1, ms))
            return 1;
        laterDesign.push_back(ms);
        if (!switchPage(app, 2, ms))
            return 1;
        laterConnection.push_back(ms);
        if (!switchPage(app, 0, ms))
            return 1;
    }
    std::printf("first design-page %.1f %.1f\n", design, median(laterDesign));
    std::printf("first connection-page %.1f %.1f\n", connection, median(laterConnection));
    return 0;
}

int runFirstGenerate(LumetraApp &app)
{
    double first = 0;
    if (!generate(app, 12, 12, &first))
        return 1;
    std::vector<double> later;
    for (int round = 0; round < Rounds; ++round) {
        QTest::qWait(400);
        double ms = 0;
        if (!generate(app, 12, 12, &ms))
            return 1;
        later.push_back(ms);
    }
    std::printf("first generate %.1f %.1f\n", first, median(later));

    // Opening a project of the same wall, from the call that the dialog's Enter makes to
    // the last frame it causes, beside the Generate above.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("wall.vwp"));
    if (!app.call(QStringLiteral("pageOutputSetting.saveProject('file://%1')").arg(file)))
        return 1;
    std::vector<double> opened;
    FrameClock clock(app.window());
    for (int round = 0; round < Rounds; ++round) {
        QTest::qWait(400);
        app.waitForFrame();
        QElapsedTimer timer;
        timer.start();
        if (!app.evaluate(QStringLiteral("pageOutputSetting.openProject('file://%1')").arg(file)).toBool())
            return 1;
        opened.push_back(clock.untilQuiet(timer, 400));
    }
    std::printf("first open-project %.1f %.1f\n", median(opened), median(later));
    return 0;
}

// Opens a dialog by its button on the display setup page and closes it again; the time
// from the press until the dialog's window is exposed (it draws its first frame then).
QQuickItem *holderOf(QQuickItem *within, const QString &file)
{
    if (!within)
        return nullptr;
    if (within->property("source").toUrl().toString().endsWith(file)
        && within->metaObject()->indexOfProperty("dialog") >= 0)
        return within;
    const QList<QQuickItem *> children = within->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = holderOf(child, file))
            return found;
    }
    return nullptr;
}

bool openDialog(LumetraApp &app, const QString &button, const QString &file, double &ms)
{
    QQuickItem *press = LumetraApp::findButton(app.item(QStringLiteral("pageOutputSetting")), button);
    if (!press) {
        std::fprintf(stderr, "no button \"%s\"\n", qPrintable(button));
        return false;
    }
    app.waitForFrame();
    const QPoint centre = press->mapToScene(QPointF(press->width() / 2, press->height() / 2)).toPoint();
    QList<QWindow *> exposed;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isExposed())
            exposed << window;
    }
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(app.window(), Qt::LeftButton, Qt::NoModifier, centre);
    // The dialog's window is the one exposed that was not before the press.
    // It sleeps between events; the ticks only bound the wait.
    QQuickWindow *shown = nullptr;
    QTimer tick;
    tick.start(20);
    while (!shown && timer.elapsed() < 10000) {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isExposed() && !exposed.contains(window))
                shown = qobject_cast<QQuickWindow *>(window);
        }
        if (!shown)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    if (!shown) {
        std::fprintf(stderr, "\"%s\" showed no window\n", qPrintable(button));
        return false;
    }
    ms = milliseconds(timer);
    QQuickItem *holder = holderOf(app.item(QStringLiteral("pageOutputSetting")), file);
    QObject *dialog = holder ? holder->property("dialog").value<QObject *>() : nullptr;
    if (!dialog)
        return false;
    QMetaObject::invokeMethod(dialog, "close");
    QElapsedTimer closing;
    closing.start();
    while (shown->isExposed() && closing.elapsed() < 5000)
        QTest::qWait(20);
    QTest::qWait(200);
    return true;
}

// The file dialog of the page frame's "Open Project": the open() call, which starts GTK
// the first time, and the close.
QObject *openProjectDialog(QQuickItem *within)
{
    if (!within)
        return nullptr;
    if (within->property("title").toString() == QLatin1String("Open Project")
        && within->metaObject()->indexOfProperty("selectExisting") >= 0)
        return within;
    const QList<QQuickItem *> children = within->childItems();
    for (QQuickItem *child : children) {
        if (QObject *found = openProjectDialog(child))
            return found;
    }
    return nullptr;
}

int runFirstDialogs(LumetraApp &app)
{
    const struct { const char *name; const char *button; const char *file; } dialogs[] = {
        { "new-project", "New Project", "SNewProject.qml" }, { "new-display", "New Display", "SMonitorNew.qml" }
    };
    for (const auto &dialog : dialogs) {
        double first = 0;
        if (!openDialog(app, QLatin1String(dialog.button), QLatin1String(dialog.file), first))
            return 1;
        std::vector<double> later;
        for (int round = 0; round < Rounds; ++round) {
            double ms = 0;
            if (!openDialog(app, QLatin1String(dialog.button), QLatin1String(dialog.file), ms))
                return 1;
            later.push_back(ms);
        }
        std::printf("first %s %.1f %.1f\n", dialog.name, first, median(later));
    }

    QObject *files = openProjectDialog(app.item(QStringLiteral("pageOutputSetting")));
    if (!files)
        return 1;
    std::vector<double> times;
    for (int round = 0; round <= Rounds; ++round) {
        app.waitForFrame();
        QElapsedTimer timer;
        timer.start();
        QMetaObject::invokeMethod(files, "open");
        times.push_back(milliseconds(timer));
        QTest::qWait(300);
        QMetaObject::invokeMethod(files, "close");
        QTest::qWait(300);
    }
    const double first = times.front();
    times.erase(times.begin());
    std::printf("first file-dialog %.1f %.1f\n", first, median(times));
    return 0;
}

// A mode with LaterSuffix makes its first uses as a user does, who looks at the window
// for a few seconds before the first click, rather than in the frame after the first one.
const QLatin1String LaterSuffix("-later");
constexpr int UserLooksMs = 3000;

int runChild(const QString &modeAsked)
{
    const bool later = modeAsked.endsWith(LaterSuffix);
    const QString mode = later ? modeAsked.chopped(LaterSuffix.size()) : modeAsked;
    QTemporaryDir folder;
    LumetraApp app(folder.filePath(QStringLiteral("Datas")));
    if (!app.start(20000, mode != QLatin1String("pages"))) {
        std::fprintf(stderr, "Lumetra did not start\n");
        return 1;
    }
    if (later)
        QTest::qWait(UserLooksMs);
    if (qEnvironmentVariableIsSet("BENCH_DESIGN_EVAL") && mode != QLatin1String("batches")) {
        app.call(qEnvironmentVariable("BENCH_DESIGN_EVAL"));
        QTest::qWait(2000);
    }
    if (mode == QLatin1String("pages"))
        return runFirstPages(app);
    if (mode == QLatin1String("generate"))
        return runFirstGenerate(app);
    if (mode == QLatin1String("dialogs"))
        return runFirstDialogs(app);
    if (mode == QLatin1String("batches")) {
        if (!generate(app, 12, 12) || !app.call(QStringLiteral("openPage(1)")))
            return 1;
        QTest::qWait(1500);
        if (qEnvironmentVariableIsSet("BENCH_DESIGN_EVAL")) {
            app.call(qEnvironmentVariable("BENCH_DESIGN_EVAL"));
            QTest::qWait(1000);
        }
        return runBatches(app);
    }
    return 1;
}

// Runs this program again in mode; its output lines.
QStringList child(const QString &mode, bool batches = false)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (batches)
        environment.insert(QStringLiteral("QSG_RENDERER_DEBUG"), QStringLiteral("render"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--child"), mode });
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        std::fprintf(stderr, "the %s run failed\n", qPrintable(mode));
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication application(argc, argv);
    if (!prepareWindowBenchmark("bench_design"))
        return 1;
    const QStringList arguments = application.arguments();
    const int childAt = arguments.indexOf(QStringLiteral("--child"));
    if (childAt > 0 && childAt + 1 < arguments.size()) {
        if (arguments[childAt + 1] == QLatin1String("batches"))
            qInstallMessageHandler(countBatches);
        return runChild(arguments[childAt + 1]);
    }

    std::unique_ptr<CpuLoad> load;
    if (arguments.contains(QStringLiteral("--load")))
        load = std::make_unique<CpuLoad>(QThread::idealThreadCount());

    QTextStream out(stdout);
    out << "Design page with 144 screens beside a plain Qt Quick scene of the same content";
    if (load)
        out << ", beside " << load->count() << " busy processes (one per core)";
    out << "\n";
    out.flush();

    QTemporaryDir folder;
    LumetraApp app(folder.filePath(QStringLiteral("Datas")));
    if (!app.start()) {
        std::fprintf(stderr, "Lumetra did not start\n");
        return 1;
    }
    // The memory of the fresh start, then of the design page shown with its pictures and
    // no screen, then with 144 screens. The window builds its pages and dialogs, and starts
    // GTK, a few seconds after it is shown: that is over first, so that it does not count as
    // the screens'.
    QTest::qWait(6000);
    app.waitForFrame();
    const double fresh = residentMiB();
    if (!app.call(QStringLiteral("openPage(1)"))
        || !app.waitUntil(QStringLiteral("pageInputSetting.pageCR.bgImageDisplay.status === Image.Ready"), 10000))
        return 1;
    QTest::qWait(1500);
    app.waitForFrame();
    const double before = residentMiB();
    if (!generate(app, 12, 12) || !app.call(QStringLiteral("openPage(1)"))
        || !app.waitUntil(QStringLiteral("pageInputSetting.pageCR.bgImageDisplay.status === Image.Ready"), 10000))
        return 1;
    QTest::qWait(1500);
    app.waitForFrame();
    const double after = residentMiB();

    Scene lumetra;
    lumetra.window = app.window();
    lumetra.clock = std::make_unique<FrameClock>(lumetra.window);
    lumetra.screenCentre = [&] {
        return centreOf(app.item(QStringLiteral("pageInputSetting.devicesList.devices[4].monitorGroup.monitorPR[4]")));
    };
    lumetra.cropCentre = [&] {
        return centreOf(app.item(QStringLiteral("pageInputSetting.devicesList.devices[4].monitorGroup.monitorCR[4]")));
    };
    lumetra.wheelPoint = [&] {
        QQuickItem *view = app.item(QStringLiteral("pageInputSetting.pagePR.view.flickable"));
        return centreOf(view) + QPointF(0, view ? view->height() / 3 : 0);
    };
    lumetra.preset = [&](int preset) {
        static const char *const calls[] = { "clickedScale100()", "clickedScale25()", "clickedFitToSize()" };
        app.call(QStringLiteral("pageInputSetting.pagePR.view.bar.%1, pageInputSetting.pageCR.view.bar.%1")
                     .arg(QLatin1String(calls[preset])));
    };

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(PlainSceneQml, QUrl());
    std::unique_ptr<QObject> plainObject(component.create());
    Scene plain;
    plain.window = qobject_cast<QQuickWindow *>(plainObject.get());
    if (!plain.window) {
        std::fprintf(stderr, "the plain scene failed: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    plain.window->setGeometry(lumetra.window->geometry());
    plain.window->show();
    if (!QTest::qWaitForWindowExposed(plain.window))
        return 1;
    plain.clock = std::make_unique<FrameClock>(plain.window);
    QObject *root = plainObject.get();
    plain.screenCentre = [root] { return centreOf(root->property("wallScreen").value<QQuickItem *>()); };
    plain.cropCentre = [root] { return centreOf(root->property("cropScreen").value<QQuickItem *>()); };
    plain.wheelPoint = [root] { return centreOf(root->property("leftView").value<QQuickItem *>()); };
    plain.preset = [root](int preset) {
        if (preset == 2)
            QMetaObject::invokeMethod(root, "fit");
        else
            root->setProperty("zoom", preset == 0 ? 1.0 : 0.25);
    };

    Figures lumetraFigures, plainFigures;
    for (int round = 0; round < Rounds; ++round) {
        lumetra.window->raise();
        lumetra.window->requestActivate();
        measureRound(lumetra, lumetraFigures);
        plain.window->raise();
        plain.window->requestActivate();
        measureRound(plain, plainFigures);
    }

    const double plainFrame = median(plainFigures.drag);
    out << "  what (median ms)                      Lumetra     plain   ratio   goal\n";
    auto row = [&](const char *what, const std::vector<double> &mine, const std::vector<double> &theirs,
                   const char *goal) {
        out << QStringLiteral("  %1").arg(QLatin1String(what), -36) << padded(median(mine), 9) << padded(median(theirs), 10)
            << padded(median(mine) / median(theirs), 8, 2) << "   " << goal << "\n";
    };
    row("drag a screen: move to frame", lumetraFigures.drag, plainFigures.drag, "<= 1.5");
    row("wheel zoom: notch to frame", lumetraFigures.wheel, plainFigures.wheel, "<= 1.5");
    row("drag a crop rectangle: move to frame", lumetraFigures.crop, plainFigures.crop, "<= 1.5");
    out << QStringLiteral("  %1").arg(QLatin1String("zoom preset: choice to last frame"), -36)
        << padded(median(lumetraFigures.preset), 9) << padded(median(plainFigures.preset), 10)
        << padded(median(lumetraFigures.preset) / plainFrame, 8, 1) << "   <= 6 frames of the plain scene\n";
    out << "  memory of 144 screens over the empty design page: " << padded(after - before, 0) << " MiB, "
        << padded((after - before) / 144, 0, 2) << " MiB a screen (goal <= 0.3); over the fresh start "
        << padded(after - fresh, 0) << " MiB\n";
    out.flush();
    plainObject.reset();

    const QStringList batches = child(QStringLiteral("batches"), true);
    for (const QString &line : batches) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() == 5 && f[0] == QLatin1String("batches"))
            out << "  scene-graph batches a frame while dragging a screen: " << f[1] << " (" << f[2]
                << " re-uploaded, " << f[3] << " clipped; goal <= 60), drawn in " << f[4] << " calls\n";
    }
    out << "First uses beside later ones, each in a fresh process (ms); the first at once after the\n"
        << "first frame, or (\"later\") after the window has been up " << UserLooksMs / 1000 << " s\n"
        << "  what                                     first     later   ratio   goal\n";
    const struct { const char *mode; const char *name; const char *goal; } firsts[] = {
        { "pages", "design-page", "<= 4" }, { "pages", "connection-page", "<= 4" },
        { "generate", "generate", "<= 1.5" }, { "generate", "open-project", "<= 1.2 (open over generate)" },
        { "dialogs", "new-project", "<= 1.5" }, { "dialogs", "new-display", "<= 1.5" },
        { "dialogs", "file-dialog", "<= 2 (its open() call)" },
        { "pages-later", "design-page", "<= 4" }, { "pages-later", "connection-page", "<= 4" },
        { "dialogs-later", "new-project", "<= 1.5" }, { "dialogs-later", "new-display", "<= 1.5" },
        { "dialogs-later", "file-dialog", "<= 2 (its open() call)" },
    };
    QHash<QString, QStringList> runs;
    for (const auto &first : firsts) {
        const QString mode = QLatin1String(first.mode);
        if (!runs.contains(mode))
            runs.insert(mode, child(mode));
        for (const QString &line : runs.value(mode)) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() == 4 && f[0] == QLatin1String("first") && f[1] == QLatin1String(first.name))
                out << QStringLiteral("  %1").arg(mode.endsWith(LaterSuffix)
                                                      ? f[1] + QStringLiteral(" (%1 s later)").arg(UserLooksMs / 1000)
                                                      : f[1], -36) << padded(f[2].toDouble(), 10) << padded(f[3].toDouble(), 10)
                    << padded(f[2].toDouble() / f[3].toDouble(), 8, 2) << "   " << first.goal << "\n";
        }
    }
    const QStringList warnings = app.qmlWarnings();
    for (const QString &warning : warnings)
        std::fprintf(stderr, "QML: %s\n", qPrintable(warning));
    return warnings.isEmpty() ? 0 : 1;
}
