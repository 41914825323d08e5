// "Apply Settings to All Devices" on the real main window for ten stacked nine-output
// processors on one pseudo-terminal at 57600 baud: the time from the press until the last
// byte has reached the processors, against the time the same bytes take on the wire at
// 57600 baud with 10 bits a byte (start bit, 8 data bits, stop bit). A pseudo-terminal
// does not hold bytes back to the baud rate, so the ratio says how much of the wire time
// Lumetra itself needs. A second series reads the pseudo-terminal at the wire's pace
// (5760 bytes a second), as a real line drains it: that ratio is what a user waits for.

#include "appbenchmark.h"
#include "benchmark.h"
#include "corecomq.h"
#include "simprocessor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Processors = 10;
constexpr int Outputs = 9;
constexpr int Lines = Processors * Outputs * 2;
constexpr int Baud = 57600;
constexpr int BitsPerByte = 10;
constexpr int Rounds = 5;

} // namespace

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication application(argc, argv);
    if (!prepareWindowBenchmark("bench_apply"))
        return 1;
    QTemporaryDir folder;

    SimSerialLine line;
    if (!line.isValid()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    for (int address = 1; address <= Processors; ++address)
        line.addProcessor(SimProcessor::nineOutputs(address));
    const QString port = line.portName();
    CoreCOMQ::setPortListSource([port] { return QList<QString> { port }; });

    LumetraApp app(folder.filePath(QStringLiteral("Datas")));
    if (!app.start())
        return 1;

    // Ninety screens, found processors, every output linked.
    if (!app.call(QStringLiteral("pageOutputSetting.initData({rows: 9, cols: 10})"))
        || !app.call(QStringLiteral("pageOutputSetting.generateLayout()"))
        || !app.call(QStringLiteral("openPage(2)")) || !app.call(QStringLiteral("pageAddDevice.searchByCOM()")))
        return 1;
    if (!app.waitUntil(QStringLiteral("pageAddDevice.deviceCount === %1").arg(Processors), 60000))
        return 1;
    if (!app.call(QStringLiteral("pageAddDevice.autoLinkToScreen()")))
        return 1;

    // One apply: from the press until the processors have read every line.
    qint64 bytes = 0;
    const auto applyOnce = [&]() -> double {
        QTest::qWait(2000); // the "done" line of the last round
        line.clearReceived();
        QElapsedTimer timer;
        timer.start();
        if (!app.call(QStringLiteral("pageAddDevice.applyToAllDevice()")))
            return -1;
        if (!line.waitForLineCount(Lines, 30000)) {
            std::fprintf(stderr, "the processors received %d lines instead of %d\n",
                         int(line.receivedLines().size()), Lines);
            return -1;
        }
        bytes = line.receivedData().size();
        return timer.nsecsElapsed() / 1e6;
    };
    const auto medianOfRounds = [&](std::vector<double> &times) {
        for (int round = 0; round <= Rounds; ++round) {
            const double elapsed = applyOnce();
            if (elapsed < 0)
                return false;
            if (round > 0) // the first round warms up
                times.push_back(elapsed);
        }
        return true;
    };

    std::vector<double> applies;
    if (!medianOfRounds(applies))
        return 1;
    // The processors' side held to the baud rate, as a real serial line is: the user waits
    // for the wire and, ideally, for nothing else.
    std::vector<double> pacedApplies;
    line.setReadRate(Baud / BitsPerByte);
    if (!medianOfRounds(pacedApplies))
        return 1;
    line.setReadRate(0);
    CoreCOMQ::setPortListSource({});

    const double wire = bytes * BitsPerByte * 1000.0 / Baud;
    const double apply = median(applies);
    const double paced = median(pacedApplies);
    QTextStream out(stdout);
    out << "\"Apply Settings to All Devices\", " << Processors << " processors x " << Outputs << " outputs ("
        << Lines << " lines, " << bytes << " bytes), median of " << Rounds << " rounds\n"
        << "  press to the last byte at the processors (pseudo-terminal): " << QString::number(apply, 'f', 1) << " ms\n"
        << "  the same bytes on the wire at " << Baud << " baud, " << BitsPerByte << " bits a byte: "
        << QString::number(wire, 'f', 1) << " ms\n"
        << "  ratio Lumetra / wire: " << QString::number(apply / wire, 'f', 2) << "\n"
        << "  press to the last byte read by processors held to " << Baud / BitsPerByte << " bytes a second: "
        << QString::number(paced, 'f', 1) << " ms\n"
        << "  ratio paced apply / wire: " << QString::number(paced / wire, 'f', 2) << "\n";
    const QStringList warnings = app.qmlWarnings();
    for (const QString &warning : warnings)
        std::fprintf(stderr, "QML: %s\n", qPrintable(warning));
    return warnings.isEmpty() ? 0 : 1;
}
