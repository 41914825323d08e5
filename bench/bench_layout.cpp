// "Generate New Layout" and one "Sync Left to Right" on the real main window, for walls of
// 9, 36 and 144 screens of one model: the milliseconds of each operation, and of the
// operation up to the first frame that shows its result (Generate from the press on its
// button). Generate is timed over a design of the same size, which it replaces, and
// over an empty design. The growth from 9 to 144 screens
// is printed beside the growth of the screen count (16 times).

#include "appbenchmark.h"
#include "benchmark.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 5;
// Controllers and slot groups of a replaced design go after 200 ms.
constexpr int SettleMs = 400;

struct Wall
{
    int rows;
    int cols;
};

struct Timing
{
    double generate = 0;
    double generateFrame = 0;
    double sync = 0;
    double syncFrame = 0;
    // Generate's press to first frame over an empty design.
    double newFrame = 0;
};

double milliseconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Times one Generate, and one Sync after it; over an empty design when empty is set,
// else over the design the round before left.
bool measure(LumetraApp &app, const Wall &wall, Timing &timing, bool empty = false)
{
    if (!app.call(QStringLiteral("openPage(0)"))
        || !app.call(QStringLiteral("pageOutputSetting.initData({rows: %1, cols: %2})").arg(wall.rows).arg(wall.cols)))
        return false;
    if (empty && !app.call(QStringLiteral("pageInputSetting.layoutController.createLumetra({rows: 0, cols: 0, monitors: []})")))
        return false;
    QTest::qWait(SettleMs);
    app.waitForFrame();

    // The press on "Generate New Layout", as the user makes it: the clock starts at the
    // press, once the page stands, and stops at the first frame that shows the design.
    QQuickItem *button = LumetraApp::findButton(app.rootItem(), QStringLiteral("Generate New Layout"));
    if (!button) {
        std::fprintf(stderr, "\"Generate New Layout\" is not shown\n");
        return false;
    }
    app.waitForFrame();
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(app.window(), Qt::LeftButton, Qt::NoModifier, centre);
    timing.generate = milliseconds(timer);
    app.waitForFrame();
    timing.generateFrame = milliseconds(timer);
    if (app.evaluate(QStringLiteral("pageInputSetting.getScreens().length")).toInt() != wall.rows * wall.cols) {
        std::fprintf(stderr, "the design holds %d screens instead of %d\n",
                     app.evaluate(QStringLiteral("pageInputSetting.getScreens().length")).toInt(), wall.rows * wall.cols);
        return false;
    }
    QTest::qWait(SettleMs);
    app.waitForFrame();

    timer.restart();
    if (!app.call(QStringLiteral("pageInputSetting.commandSyncLtoR()")))
        return false;
    timing.sync = milliseconds(timer);
    app.waitForFrame();
    timing.syncFrame = milliseconds(timer);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication application(argc, argv);
    if (!prepareWindowBenchmark("bench_layout"))
        return 1;
    QTemporaryDir folder;

    LumetraApp app(folder.filePath(QStringLiteral("Datas")));
    if (!app.start()) {
        std::fprintf(stderr, "Lumetra did not start\n");
        return 1;
    }

    const std::vector<Wall> walls { { 3, 3 }, { 6, 6 }, { 12, 12 } };
    std::vector<Timing> results;
    for (const Wall &wall : walls) {
        Timing warmUp;
        if (!measure(app, wall, warmUp))
            return 1;
        std::vector<double> generate, generateFrame, sync, syncFrame, newFrame;
        for (int round = 0; round < Rounds; ++round) {
            Timing timing;
            if (!measure(app, wall, timing))
                return 1;
            generate.push_back(timing.generate);
            generateFrame.push_back(timing.generateFrame);
            sync.push_back(timing.sync);
            syncFrame.push_back(timing.syncFrame);
            Timing onEmpty;
            if (!measure(app, wall, onEmpty, true))
                return 1;
            newFrame.push_back(onEmpty.generateFrame);
        }
        results.push_back({ median(generate), median(generateFrame), median(sync), median(syncFrame), median(newFrame) });
    }

    QTextStream out(stdout);
    out << "\"Generate New Layout\" and one Sync on the main window, median of " << Rounds
        << " rounds, ms per operation\n"
        << "  screens  generate  to frame      sync  to frame   generate per screen   to frame on an empty design\n";
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const int screens = walls[i].rows * walls[i].cols;
        const Timing &t = results[i];
        out << QStringLiteral("%1").arg(screens, 9) << padded(t.generate, 10) << padded(t.generateFrame, 10)
            << padded(t.sync, 10) << padded(t.syncFrame, 10) << padded(t.generate / screens, 14, 2)
            << padded(t.newFrame, 30) << "\n";
    }
    const Timing &small = results.front();
    const Timing &large = results.back();
    out << "  growth from 9 to 144 screens (16 times the screens): generate "
        << QString::number(large.generate / small.generate, 'f', 1) << " times, sync "
        << QString::number(large.sync / small.sync, 'f', 1) << " times\n";
    const int fewest = walls.front().rows * walls.front().cols;
    const int most = walls.back().rows * walls.back().cols;
    out << "  press to first frame at " << most << " screens: " << padded(large.generateFrame, 0, 1)
        << " ms (goal <= 250); per screen at " << most << " over per screen at " << fewest << ": "
        << QString::number((large.generateFrame / most) / (small.generateFrame / fewest), 'f', 2)
        << " (goal <= 1.25)\n"
        << "  press to first frame at " << most << " screens on an empty design: " << padded(large.newFrame, 0, 1)
        << " ms (goal <= 250); per screen at " << most << " over per screen at " << fewest << ": "
        << QString::number((large.newFrame / most) / (small.newFrame / fewest), 'f', 2) << " (goal <= 1.25)\n"
        << "  one Sync at " << most << " screens: " << padded(large.sync, 0, 1) << " ms (goal <= 10); per screen at "
        << most << " over per screen at " << fewest << ": "
        << QString::number((large.sync / most) / (small.sync / fewest), 'f', 2) << "\n";
    const QStringList warnings = app.qmlWarnings();
    for (const QString &warning : warnings)
        std::fprintf(stderr, "QML: %s\n", qPrintable(warning));
    return warnings.isEmpty() ? 0 : 1;
}
