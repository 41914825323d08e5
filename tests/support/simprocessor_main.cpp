// A simulated processor line to run beside Lumetra: over a pseudo-terminal and/or telnet on
// 127.0.0.1. Prints where it listens, then every line it receives, one per output line:
//   serial /dev/pts/7
//   telnet 40123
//   serial> A1  GET ADDR
// Runs until it is terminated.
#include "simprocessor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

// Turns the repeated --processor options into a list of simulated units, then puts that same list
// on a pseudo-terminal line, a telnet listener, or both. Each line prints where it can be reached,
// then echoes every line it receives under its own prefix. Bad arguments exit with 2; a
// pseudo-terminal or listener that fails to open exits with 1. Otherwise the event loop runs until
// the process is terminated.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated Brenvo processors for tests."));
    parser.addHelpOption();
    const QCommandLineOption serialOption(QStringLiteral("serial"),
                                          QStringLiteral("Offer the line on a pseudo-terminal."));
    const QCommandLineOption telnetOption(QStringLiteral("telnet"),
                                          QStringLiteral("Offer the line over telnet on 127.0.0.1:<port> (0: any)."),
                                          QStringLiteral("port"));
    const QCommandLineOption processorOption(QStringLiteral("processor"),
                                             QStringLiteral("A processor <address>:<4|9> outputs; repeatable (default 1:4)."),
                                             QStringLiteral("address:outputs"));
    parser.addOptions({serialOption, telnetOption, processorOption});
    parser.process(app);

    QList<SimProcessor> processors;
    QStringList units = parser.values(processorOption);
    if (units.isEmpty())
        units << QStringLiteral("1:4");
    for (const QString &unit : units) {
        const QStringList parts = unit.split(QLatin1Char(':'));
        bool ok = false;
        const int address = parts.value(0).toInt(&ok);
        // A unit is "<address>:<4|9>" and nothing more. For example, "3:9" gives address 3 with
        // nine outputs. "x:4" fails the number check, "3:4:1" has three parts, and "3:5" names no
        // known model.
        if (!ok || parts.size() != 2 || (parts.at(1) != QLatin1String("4") && parts.at(1) != QLatin1String("9"))) {
            std::fprintf(stderr, "bad --processor %s\n", qPrintable(unit));
            return 2;
        }
        processors << (parts.at(1) == QLatin1String("4") ? SimProcessor::fourOutputs(address)
                                                         : SimProcessor::nineOutputs(address));
    }
    // Processor options are checked first, so a malformed unit is reported even when no line is
    // chosen.
    if (!parser.isSet(serialOption) && !parser.isSet(telnetOption)) {
        std::fprintf(stderr, "give --serial and/or --telnet <port>\n");
        return 2;
    }

    QTextStream out(stdout);
    const auto logLines = [&out](SimLine *line, const QString &prefix) {
        // The line itself is the connection context, and `out` outlives app.exec(), so the
        // printing lambda never runs after either is gone.
        QObject::connect(line, &SimLine::lineReceived, line, [&out, prefix](const QString &text) {
            out << prefix << "> " << text << Qt::endl;
        });
    };

    SimSerialLine serial;
    SimTelnetServer telnet;
    if (parser.isSet(serialOption)) {
        // isValid() is false when no pseudo-terminal master is open.
        if (!serial.isValid())
            return 1;
        for (const SimProcessor &p : processors)
            serial.addProcessor(p);
        logLines(&serial, QStringLiteral("serial"));
        out << "serial " << serial.portName() << Qt::endl;
    }
    if (parser.isSet(telnetOption)) {
        // Text that is not a number converts to 0, which means any free port.
        if (!telnet.listen(quint16(parser.value(telnetOption).toUInt()))) {
            std::fprintf(stderr, "cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(telnetOption)));
            return 1;
        }
        for (const SimProcessor &p : processors)
            telnet.addProcessor(p);
        logLines(&telnet, QStringLiteral("telnet"));
        // Prints the port actually bound, which matters when 0 asked for any.
        out << "telnet " << telnet.port() << Qt::endl;
    }
    return app.exec();
}
