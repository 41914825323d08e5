// Start-up of Lumetra against the smallest Qt Quick window of the same Qt, side by side:
// the time from starting the process to the first frame of its window, and the resident
// memory a second after that frame. Lumetra here is the application's own main() with a
// hook that reports the first frame; it runs from a private installation, so its first
// start creates and seeds the catalogue and the later ones open it.

#include "benchmark.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 7;
constexpr int TimeoutMs = 60000;

struct Start
{
    bool ok = false;
    double firstFrameMs = 0;
    double residentMiB = 0;
};

Start run(const QString &program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    Start start;
    QElapsedTimer timer;
    timer.start();
    process.start(program, QStringList());
    if (!process.waitForStarted(TimeoutMs))
        return start;
    QByteArray output;
    while (!output.contains("rss ") || !output.endsWith('\n')) {
        if (!process.waitForReadyRead(TimeoutMs))
            break;
        output += process.readAllStandardOutput();
        if (start.firstFrameMs == 0 && output.contains("first-frame\n"))
            start.firstFrameMs = timer.nsecsElapsed() / 1e6;
    }
    process.waitForFinished(TimeoutMs);
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("rss "))
            start.residentMiB = line.mid(4).toDouble() / 1024.0;
    }
    start.ok = start.firstFrameMs > 0 && start.residentMiB > 0 && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (!start.ok)
        std::fprintf(stderr, "%s did not start as expected (exit code %d)\n", qPrintable(program), process.exitCode());
    return start;
}

QString fixed(double value, int decimals = 1)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_startup needs a display (scripts/bench.sh gives it a virtual one)\n");
        return 1;
    }

    // A private installation: the program and its configuration, the catalogue to come.
    QTemporaryDir installation;
    const QString lumetra = installation.filePath(QFileInfo(QStringLiteral(LUMETRA_HOST)).fileName());
    if (!installation.isValid() || !QFile::copy(QStringLiteral(LUMETRA_HOST), lumetra)
        || !QFile::copy(QStringLiteral(LUMETRA_INI), installation.filePath(QStringLiteral("Lumetra.ini")))) {
        std::fprintf(stderr, "cannot make the installation in %s\n", qPrintable(installation.path()));
        return 1;
    }
    const QString minimal = QStringLiteral(MINIMAL_HOST);

    const Start first = run(lumetra);
    if (!first.ok || !QFile::exists(installation.filePath(QStringLiteral("Datas/monitors"))))
        return 1;
    run(minimal); // brings the minimal program's files into the cache as well

    std::vector<double> lumetraMs, minimalMs, lumetraMiB, minimalMiB;
    for (int round = 0; round < Rounds; ++round) {
        const Start m = run(minimal);
        const Start l = run(lumetra);
        if (!m.ok || !l.ok)
            return 1;
        minimalMs.push_back(m.firstFrameMs);
        minimalMiB.push_back(m.residentMiB);
        lumetraMs.push_back(l.firstFrameMs);
        lumetraMiB.push_back(l.residentMiB);
    }

    QTextStream out(stdout);
    out << "Start to the first frame of the window, median of " << Rounds << " starts each\n"
        << "  Lumetra:            " << fixed(median(lumetraMs)) << " ms"
        << " (first start, creating and seeding the catalogue: " << fixed(first.firstFrameMs) << " ms)\n"
        << "  minimal QML window: " << fixed(median(minimalMs)) << " ms\n"
        << "  ratio Lumetra / minimal: " << fixed(median(lumetraMs) / median(minimalMs), 2) << "\n"
        << "Resident memory one second after the first frame, median\n"
        << "  Lumetra:            " << fixed(median(lumetraMiB)) << " MiB\n"
        << "  minimal QML window: " << fixed(median(minimalMiB)) << " MiB\n"
        << "  ratio Lumetra / minimal: " << fixed(median(lumetraMiB) / median(minimalMiB), 2) << "\n";
    return 0;
}
