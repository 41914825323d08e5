// libFuzzer target for what the processors send back: the telnet receive machine (feeding
// the network link), the network link's line cutting and reply rules, and the serial
// link's receive path and reply rules with its search and type phase.
//
// The first byte picks the target. In the link targets the bytes 0x01 (end of the probe or
// type window), 0x02 (new search, serial only) and 0x03 (chunk boundary) steer the link;
// all other bytes are received data. For telnet the second byte sets the chunk size.
#include "corecomq.h"
#include "qtelnet.h"
#include "workernet.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <pty.h>
#include <termios.h>

namespace {

QString g_portName;

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void fuzzTelnet(const QByteArray &input)
{
    if (input.isEmpty())
        return;
    const int chunk = static_cast<unsigned char>(input.at(0)) % 32 + 1;
    QTelnet telnet;
    WorkerNET net;
    QObject::connect(&telnet, &QTelnet::newData, &net, &WorkerNET::addText);
    for (int at = 1; at < input.size(); at += chunk) {
        const QByteArray part = input.mid(at, chunk);
        telnet.receiveChunk(part.constData(), part.size());
    }
    // A chunk bigger than the receive buffer is cut in two.
    telnet.receiveChunk(input.constData(), input.size());
}

template <typename Receive, typename Control>
void steer(const QByteArray &input, Receive receive, Control control)
{
    QByteArray chunk;
    for (char c : input) {
        if (c >= 1 && c <= 3) {
            receive(chunk);
            chunk.clear();
            control(c);
        } else {
            chunk.append(c);
        }
    }
    receive(chunk);
}

void fuzzNetwork(const QByteArray &input)
{
    WorkerNET net;
    steer(input, [&](const QByteArray &chunk) { net.addText(chunk.constData(), chunk.size()); },
          [](char) {});
}

void fuzzSerial(const QByteArray &input)
{
    CoreCOMQ core;
    core.slotSearchDevice();
    steer(input, [&](const QByteArray &chunk) { core.receiveBytes(chunk); },
          [&](char c) {
              if (c == 1)
                  core.slotSearchNextCOM();
              else if (c == 2)
                  core.slotSearchDevice();
          });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    // A pseudo-terminal as the one serial port, so searches open a port and reach the
    // type phase. Nothing reads it: without an event loop the port never writes anyway.
    int master = -1, slave = -1;
    char name[128] = {};
    struct termios raw;
    cfmakeraw(&raw);
    if (openpty(&master, &slave, name, &raw, nullptr) == 0)
        g_portName = QString::fromLocal8Bit(name);
    CoreCOMQ::setPortListSource([] { return QList<QString>{g_portName}; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    switch (data[0] % 3) {
    case 0:
        fuzzTelnet(input);
        break;
    case 1:
        fuzzNetwork(input);
        break;
    default:
        fuzzSerial(input);
        break;
    }
    return 0;
}
