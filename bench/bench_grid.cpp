// The display setup grid on the real main window: a change of Columns that builds a grid of
// 12 x 12 and of 99 x 99 cells, timed from the change to the first frame that shows the
// grid, as the user waits for it. Beside it the yardstick of the same run: as many plain
// Rectangles made by a Repeater in a window of the same size, from the change of the
// Repeater's count to its first frame.

#include "appbenchmark.h"
#include "benchmark.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Rounds = 5;
// Removed cells are deleted on a later turn of the event loop.
constexpr int SettleMs = 500;
// The grid took many seconds here before it was made cheap; a round must not time out.
constexpr int FrameTimeoutMs = 120000;

struct Size
{
    int side;
    double goalMs;
};

struct Timing
{
    double build = 0;
    double frame = 0;
};

double milliseconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Runs the event loop until window has drawn a frame (asked for here when ask is set,
// else by what has changed); false when none came within timeoutMs.
bool nextFrame(QQuickWindow *window, int timeoutMs, bool ask = false)
{
    QEventLoop loop;
    bool drawn = false;
    const QMetaObject::Connection done = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        drawn = true;
        loop.quit();
    }, Qt::QueuedConnection);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (ask)
        window->update();
    loop.exec();
    QObject::disconnect(done);
    return drawn;
}

// Runs the event loop until window has drawn a frame after now.
bool waitForFrame(QQuickWindow *window, int timeoutMs = FrameTimeoutMs)
{
    return nextFrame(window, timeoutMs, true);
}

void settle(QQuickWindow *window)
{
    QTest::qWait(SettleMs);
    waitForFrame(window);
}

// The same number of cells as plain Rectangles of the cell's size, in a Repeater.
const char *const YardstickQml = R"(
import QtQuick 2.12
import QtQuick.Window 2.12
Window {
    property alias count: cells.model
    Flickable {
        anchors.fill: parent
        clip: true
        contentWidth: grid.width
        contentHeight: grid.height
        Grid {
            id: grid
            columns: 99
            rowSpacing: 2
            columnSpacing: 2
            Repeater {
                id: cells
                model: 0
                Rectangle { width: 144; height: 80; color: "#787878"; border.width: 3; border.color: "#ABABAB" }
            }
        }
    }
}
)";

} // namespace

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication application(argc, argv);
    if (!prepareWindowBenchmark("bench_grid"))
        return 1;
    std::unique_ptr<CpuLoad> load;
    if (application.arguments().contains(QStringLiteral("--load")))
        load = std::make_unique<CpuLoad>(QThread::idealThreadCount());
    QTemporaryDir folder;

    LumetraApp app(folder.filePath(QStringLiteral("Datas")));
    if (!app.start()) {
        std::fprintf(stderr, "Lumetra did not start\n");
        return 1;
    }
    QQuickWindow *window = app.window();
    QQuickItem *page = app.item(QStringLiteral("pageOutputSetting"));
    QQuickItem *rows = LumetraApp::findNamed(page, QStringLiteral("rows"));
    QQuickItem *columns = LumetraApp::findNamed(page, QStringLiteral("columns"));
    if (!app.call(QStringLiteral("openPage(0)")) || !rows || !columns) {
        std::fprintf(stderr, "the display setup page or its Rows and Columns are not there\n");
        return 1;
    }

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(YardstickQml, QUrl());
    std::unique_ptr<QObject> yardstickObject(component.create());
    auto *yardstick = qobject_cast<QQuickWindow *>(yardstickObject.get());
    if (!yardstick) {
        std::fprintf(stderr, "the yardstick window failed: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    yardstick->setGeometry(window->geometry());
    yardstick->show();
    if (!QTest::qWaitForWindowExposed(yardstick))
        return 1;

    // One round of the grid: from an empty grid of that many rows, Columns becomes side.
    auto measureGrid = [&](int side, Timing &timing) {
        columns->setProperty("value", 0);
        rows->setProperty("value", side);
        settle(window);
        QElapsedTimer timer;
        timer.start();
        columns->setProperty("value", side);
        timing.build = milliseconds(timer);
        const bool drawn = waitForFrame(window);
        timing.frame = milliseconds(timer);
        const int cells = app.evaluate(QStringLiteral("pageOutputSetting.vwcells.length")).toInt();
        if (!drawn || cells != side * side) {
            std::fprintf(stderr, "the grid holds %d cells instead of %d%s\n", cells, side * side,
                         drawn ? "" : " and no frame came");
            return false;
        }
        return true;
    };
    auto measureYardstick = [&](int side, Timing &timing) {
        yardstick->setProperty("count", 0);
        settle(yardstick);
        QElapsedTimer timer;
        timer.start();
        yardstick->setProperty("count", side * side);
        timing.build = milliseconds(timer);
        const bool drawn = waitForFrame(yardstick);
        timing.frame = milliseconds(timer);
        return drawn;
    };

    // One frame of the unchanged window: what every change pays at least.
    std::vector<double> idle;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        waitForFrame(window);
        idle.push_back(milliseconds(timer));
    }

    const std::vector<Size> sizes { { 12, 60 }, { 99, 1500 } };
    QTextStream out(stdout);
    if (load)
        out << "Beside " << load->count() << " busy processes (one per core)\n";
    out << "One frame of the unchanged main window: " << padded(median(idle), 0) << " ms\n";
    out << "Display grid: Columns changed on an empty grid to the first frame that shows it, median of "
        << Rounds << " rounds, ms\n"
        << "    cells     build  to frame | yardstick build  to frame |  ratio   goal   (fastest round: grid vs yardstick)\n";
    for (const Size &size : sizes) {
        std::vector<double> build, frame, yardBuild, yardFrame;
        Timing warmUp;
        if (!measureGrid(size.side, warmUp) || !measureYardstick(size.side, warmUp))
            return 1;
        for (int round = 0; round < Rounds; ++round) {
            Timing grid, plain;
            if (!measureGrid(size.side, grid) || !measureYardstick(size.side, plain))
                return 1;
            build.push_back(grid.build);
            frame.push_back(grid.frame);
            yardBuild.push_back(plain.build);
            yardFrame.push_back(plain.frame);
        }
        const double frameMs = median(frame);
        const double yardMs = median(yardFrame);
        out << QStringLiteral("%1").arg(size.side * size.side, 9) << padded(median(build), 10) << padded(frameMs, 10)
            << " |" << padded(median(yardBuild), 16) << padded(yardMs, 10) << " |"
            << padded(frameMs / yardMs, 7, 2) << "   <= " << size.goalMs << " ms"
            << (frameMs <= size.goalMs ? "" : "  (missed)")
            << "   fastest " << padded(*std::min_element(frame.begin(), frame.end()), 0, 1)
            << " vs " << padded(*std::min_element(yardFrame.begin(), yardFrame.end()), 0, 1) << "\n";
        out.flush();
    }
    // One cell's model changed, as the panel changes the selected cell: to the last frame
    // it causes, on a grid that fits the view and on the largest. Then the memory of the
    // largest grid, and what is left of it once the grid is empty again.
    const double emptyMiB = residentMiB();
    double largestMiB = 0;
    std::vector<double> changes;
    for (int side : { 12, 99 }) {
        columns->setProperty("value", 0);
        rows->setProperty("value", side);
        columns->setProperty("value", side);
        // Every cell has its lines first.
        app.waitUntil(QStringLiteral("!pageOutputSetting.linesPending"), 120000);
        settle(window);
        std::vector<double> rounds;
        for (int round = 0; round < Rounds; ++round) {
            settle(window);
            QElapsedTimer timer;
            timer.start();
            app.call(QStringLiteral("pageOutputSetting.currentIndex = 1, pageOutputSetting.panelChanged("
                                    "Object.assign(pageOutputSetting.vwcells[0].get(), { model: 'Model %1' }))")
                         .arg(round));
            double last = 0;
            while (nextFrame(window, 300))
                last = milliseconds(timer);
            rounds.push_back(last);
        }
        changes.push_back(median(rounds));
        if (side == 99)
            largestMiB = residentMiB();
    }
    out << "One cell's model change to its last frame (median of " << Rounds << "): 12 x 12 "
        << padded(changes[0], 0) << " ms, 99 x 99 " << padded(changes[1], 0) << " ms, ratio "
        << padded(changes[1] / changes[0], 0, 2) << " (goal <= 2)\n";
    columns->setProperty("value", 0);
    rows->setProperty("value", 0);
    settle(window);
    QTest::qWait(1500);
    settle(window);
    out << "Memory over the empty grid: 99 x 99 " << padded(largestMiB - emptyMiB, 0) << " MiB, emptied again "
        << padded(residentMiB() - emptyMiB, 0) << " MiB\n";

    const QStringList warnings = app.qmlWarnings();
    for (const QString &warning : warnings)
        std::fprintf(stderr, "QML: %s\n", qPrintable(warning));
    return warnings.isEmpty() ? 0 : 1;
}
