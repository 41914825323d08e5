// A processor that never stops talking: after a serial search on the real main window, the
// simulated processor sends valid reply lines at 200 a second while the connection page and
// its System Log are shown, long enough for the log to reach its bound of 10 000 lines and
// stay there. Measured: the resident memory above the quiet start and the share of a core
// that the whole process takes, every ten seconds and over the last half of the run, against
// the goals (under 50 MiB above the quiet start, under a quarter of a core).
//
// The yardstick of the same run: the same bytes at the same pace as blank lines, which the
// serial link reads and drops before any page sees them. The ratio says what a logged line
// costs beyond reading it off the line.
//
// Usage: bench_log [seconds of valid lines, default 90]

#include "appbenchmark.h"
#include "benchmark.h"
#include "corecomq.h"
#include "simprocessor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest/QTest>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int LinesPerSecond = 200;
constexpr int TicksPerSecond = 20;
constexpr int YardstickSeconds = 20;
constexpr double MemoryGoalMiB = 50;
constexpr double CpuGoalCores = 0.25;
const QByteArray ValidLine("OUT0 VMFT3\r\n");
// As many bytes, read and dropped by the link: it delivers no blank line.
const QByteArray BlankLine("          \r\n");

// CPU seconds of the whole process: every thread, user and system.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Sample
{
    double seconds;
    double cpu;
    double rss;
};

} // namespace

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication application(argc, argv);
    if (!prepareWindowBenchmark("bench_log"))
        return 1;
    const int floodSeconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 90;
    if (floodSeconds < 20) {
        std::fprintf(stderr, "give at least 20 seconds\n");
        return 2;
    }
    QTemporaryDir folder;

    SimSerialLine line;
    if (!line.isValid()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    line.addProcessor(SimProcessor::fourOutputs(1));
    const QString port = line.portName();
    CoreCOMQ::setPortListSource([port] { return QList<QString> { port }; });

    LumetraApp app(folder.filePath(QStringLiteral("Datas")));
    if (!app.start())
        return 1;
    if (!app.call(QStringLiteral("openPage(2)")) || !app.call(QStringLiteral("pageAddDevice.searchByCOM()"))
        || !app.waitUntil(QStringLiteral("pageAddDevice.deviceCount === 1"), 60000))
        return 1;
    QQuickItem *page = app.item(QStringLiteral("pageAddDevice"));
    QQuickItem *logPage = page ? LumetraApp::findNamed(page, QStringLiteral("page_Log")) : nullptr;
    QObject *log = logPage ? logPage->property("outEdit").value<QObject *>() : nullptr;
    if (!log) {
        std::fprintf(stderr, "the System Log is not there\n");
        return 1;
    }
    QTest::qWait(3000);
    const double quietRss = residentMiB();

    // Sends `bytes` LinesPerSecond times a second, for `seconds`, sampling every ten.
    QTextStream out(stdout);
    const auto flood = [&](const QByteArray &bytes, int seconds, bool report) {
        QList<Sample> samples;
        QElapsedTimer clock;
        clock.start();
        samples << Sample { 0, cpuSeconds(), residentMiB() };
        int sent = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            // The lines due by now, so that a late tick does not slow the pace.
            const int due = int(clock.elapsed() * LinesPerSecond / 1000);
            QByteArray chunk;
            for (; sent < due; ++sent)
                chunk += bytes;
            if (!chunk.isEmpty())
                line.sendRaw(chunk);
        });
        tick.start(1000 / TicksPerSecond);
        for (int second = 10; second <= seconds; second += 10) {
            QTest::qWait(int(second * 1000 - clock.elapsed()));
            const Sample now { clock.elapsed() / 1000.0, cpuSeconds(), residentMiB() };
            const Sample &last = samples.last();
            if (report) {
                const QString text = log ? log->property("text").toString() : QString();
                const int lines = text.isEmpty() ? 0 : text.count(QLatin1Char('\n')) + 1;
                out << padded(now.seconds, 6, 0) << " s" << QStringLiteral("%1").arg(lines, 8) << " lines"
                    << padded(now.rss - quietRss, 9) << " MiB above the quiet start"
                    << padded((now.cpu - last.cpu) / (now.seconds - last.seconds), 7, 2) << " cores\n";
                out.flush();
            }
            samples << now;
        }
        tick.stop();
        return samples;
    };

    const QList<Sample> blank = flood(BlankLine, YardstickSeconds, false);
    const double blankCores = (blank.last().cpu - blank.first().cpu) / (blank.last().seconds - blank.first().seconds);
    QTest::qWait(2000);

    out << "The System Log under " << LinesPerSecond << " valid lines a second (" << ValidLine.trimmed()
        << "), connection page shown; resident at the quiet start " << padded(quietRss, 0) << " MiB\n";
    const QList<Sample> valid = flood(ValidLine, floodSeconds, true);

    // The second half of the run, when the log has long been full.
    const Sample &middle = valid.at(valid.size() / 2);
    const Sample &end = valid.last();
    const double cores = (end.cpu - middle.cpu) / (end.seconds - middle.seconds);
    double peak = 0;
    for (const Sample &sample : valid)
        peak = qMax(peak, sample.rss - quietRss);
    out << "  last " << padded(end.seconds - middle.seconds, 0) << " s: " << padded(cores, 0, 3) << " cores (goal < "
        << CpuGoalCores << ")" << (cores < CpuGoalCores ? "" : "  (missed)") << "; resident at most "
        << padded(peak, 0) << " MiB above the quiet start (goal < " << MemoryGoalMiB << ")"
        << (peak < MemoryGoalMiB ? "" : "  (missed)") << "\n"
        << "  yardstick, blank lines read and dropped by the link: " << padded(blankCores, 0, 3) << " cores; ratio "
        << padded(cores / qMax(blankCores, 1e-3), 0, 1) << "\n";
    out.flush();
    CoreCOMQ::setPortListSource({});

    const QStringList warnings = app.qmlWarnings();
    for (const QString &warning : warnings)
        std::fprintf(stderr, "QML: %s\n", qPrintable(warning));
    return warnings.isEmpty() ? 0 : 1;
}
