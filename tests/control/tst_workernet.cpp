/*
 * Tests the WorkerNET link to a processor over TCP with telnet framing. The tests cover
 * connecting, identification by address query and type request, how commands become lines on the
 * wire, how reply lines are read, and how the link drops a peer that misbehaves. Each test builds
 * a WorkerNET with a LinkRecorder attached and drives it in one of three ways: through
 * SimTelnetServer, through the small peers defined here, or by calling handleLine and addText
 * directly. It then compares the recorded events, in order, with the expected ones. The wait
 * helpers run the Qt event loop so that socket notifications and queued signals are delivered.
 * FloodPeer runs on its own thread so it keeps sending while the test's thread is busy, and
 * residentKb bounds how much the link may buffer.
 */
#include "linkrecorder.h"
#include "simprocessor.h"
#include "workernet.h"

#include <QTcpServer>
#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Builds the recorded string form of a message signal through LinkRecorder::message, so expected
// events compare as plain strings with the recorder's events; L does the same for log text.
QString M(const QStringList &parts) { return LinkRecorder::message(parts); }
QString L(const QString &text) { return LinkRecorder::log(text); }

// Each int is truncated to a char, so values up to 255 such as 255 end up as that raw byte.
QByteArray B(std::initializer_list<int> bytes)
{
    QByteArray result;
    for (int b : bytes)
        result.append(char(b));
    return result;
}

// How a command line that ends in CR LF goes out on telnet: CR NUL, CR LF, then the LF
// of the link written as CR LF.
QByteArray onTelnet(const QByteArray &line)
{
    QByteArray wire = line;
    // The four-byte QByteArray keeps its NUL, which a plain literal would cut off; for example
    // "\r\na1 X\r\n" becomes "\r\0\r\na1 X\r\0\r\n", and then the final CR LF is appended.
    wire.replace("\r\n", QByteArray("\r\0\r\n", 4));
    return wire + "\r\n";
}

// Resident set size in kB, read from the VmRSS line; it gives 0 when the file can't be opened or
// the line is absent.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Runs the event loop for `ms` milliseconds.
void runFor(int ms)
{
    // A nested event loop, unlike a sleep, lets socket notifications, timers and queued signals
    // run while waiting.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds or `ms` milliseconds have passed.
template <typename Done>
bool runUntil(Done done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Checks every 10 ms and tests done() once more after the deadline, so a result that lands at
    // the last moment still counts.
    while (!done() && clock.elapsed() < ms)
        runFor(10);
    return done();
}

// A hostile processor on a thread of its own, so it keeps sending however busy the link's
// thread is: it accepts one client on 127.0.0.1 and writes `pattern` over and over, keeping
// what it receives, or not reading at all.
class FloodPeer
{
public:
    FloodPeer(const QByteArray &pattern, bool reads) : m_pattern(pattern), m_reads(reads) {}
    ~FloodPeer() { stop(); }

    bool listen()
    {
        // The socket is blocking; only the accepted client is made non-blocking in run.
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        if (!m_reads) {
            const int small = 4096; // a peer that never reads: let its window close soon
            ::setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        // A zeroed address leaves port 0, so the kernel picks a free port, which getsockname then
        // reads back into m_port.
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(m_listener, 1) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        // The thread starts only after bind and listen succeed, because run polls m_listener
        // straight away.
        m_thread = std::thread(&FloodPeer::run, this);
        return true;
    }

    void stop()
    {
        // run checks m_stop once per 20 ms poll round, so join returns within about one poll
        // timeout; the listener is closed only after the join, so run never polls a closed
        // descriptor.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
        // With the thread joined and the descriptor reset to -1, a later call from the destructor
        // closes nothing a second time.
        m_listener = -1;
    }

    quint16 port() const { return m_port; }
    bool closedByClient() const { return m_closed; }
    // Returns a copy taken under the mutex, because run appends to m_received from the peer's
    // thread.
    QByteArray received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    void run()
    {
        int client = -1;
        // Polling with a 20 ms timeout lets stop end the wait when no client ever connects; in
        // that case run returns without sending.
        while (!m_stop && client < 0) {
            pollfd p = {m_listener, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                client = ::accept(m_listener, nullptr, nullptr);
        }
        if (client < 0)
            return;
        ::fcntl(client, F_SETFL, O_NONBLOCK);
        // Repeats the pattern to about 16 KiB per block: "a0 ADDR 1\r\n" (11 bytes) gives 16384/11
        // = 1489 copies, and 1500 bytes gives 10 copies; qMax keeps one copy for longer patterns,
        // and an empty pattern gives an empty block, so nothing is sent.
        const QByteArray block = m_pattern.repeated(m_pattern.isEmpty() ? 0 : qMax(1, 16384 / m_pattern.size()));
        int offset = 0;
        while (!m_stop) {
            // POLLRDHUP reports the client closing even when the peer never reads; POLLOUT is
            // asked for only when there is a block to send.
            pollfd p = {client, short(POLLRDHUP | (m_reads ? POLLIN : 0) | (block.isEmpty() ? 0 : POLLOUT)), 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            if (p.revents & POLLIN) {
                char buffer[4096];
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n > 0) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_received.append(buffer, int(n));
                }
            }
            // Checked after the read, so bytes that arrive together with the hang-up are still
            // kept in m_received.
            if (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) {
                m_closed = true;
                break;
            }
            if (p.revents & POLLOUT) {
                // MSG_NOSIGNAL makes a send to a closed connection return an error instead of
                // raising SIGPIPE, which would end the whole test process.
                const ssize_t n = ::send(client, block.constData() + offset, size_t(block.size() - offset), MSG_NOSIGNAL);
                // Since send never takes more than the rest of the block, offset + n is at most
                // the size, and the modulo wraps to 0 at its end so the pattern continues without
                // a gap.
                if (n > 0)
                    offset = int((offset + n) % block.size());
            }
        }
        ::close(client);
    }

    const QByteArray m_pattern;
    const bool m_reads;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    // Atomic because the test's thread writes it and the peer's thread reads it; m_closed is
    // shared the other way round.
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_closed{false};
    std::mutex m_mutex;
    QByteArray m_received;
};

// A processor that echoes every byte it receives, as a telnet server with remote echo does.
struct EchoPeer
{
    QTcpServer server;
    QTcpSocket *client = nullptr;
    QByteArray received;

    bool listen()
    {
        // Each new connection replaces client, so the peer only serves the most recent one.
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            client = server.nextPendingConnection();
            client->write(B({255, 251, 1})); // IAC WILL ECHO
            QObject::connect(client, &QTcpSocket::readyRead, [this] {
                const QByteArray bytes = client->readAll();
                received += bytes;
                // Everything is echoed back, including the link's own telnet negotiation and the
                // CR NUL framing.
                client->write(bytes);
            });
        });
        // Listens on a port the system chooses; the test reads it from server.serverPort().
        return server.listen(QHostAddress::LocalHost);
    }
};

} // namespace

// QtTest runs these slots in the declared order, and each slot with a _data counterpart runs once
// per row.
class tst_WorkerNET : public QObject
{
    Q_OBJECT

private slots:
    void identificationOverTelnet();
    void designLinesReachTheProcessorByteForByte();
    void reconnectReportsConnectFailFirst();
    void refusedConnectionGivesConnectFail();
    void commandsWithoutConnection_data();
    void commandsWithoutConnection();
    void replyLines_data();
    void replyLines();
    void receivedTextIsCutAtLineFeeds();
    void addressGroupsAreReadAsDecimal_data();
    void addressGroupsAreReadAsDecimal();
    void incompleteAddressReachesNoHost();
    void echoedCommandsAreNoReplies();
    void textOfAClosedConnectionIsDropped();
    void aLineLongerThanTheBoundDropsThePeer();
    void typeRepliesAreBounded();
    void endlessTextWithoutLineEndDropsThePeer();
    void floodOfAddressLinesKeepsTheThreadResponsive();
    void peerThatNeverReadsIsDropped();
    void linesToAConnectionThePeerHasResetAreNotSent();
    void deviceThatDoesNotAnswerEndsTheSearch_data();
    void deviceThatDoesNotAnswerEndsTheSearch();
};

void tst_WorkerNET::identificationOverTelnet()
{
    SimTelnetServer processor;
    // One processor at address 1 answers the queries.
    processor.addProcessor(SimProcessor::fourOutputs(1));
    QVERIFY(processor.listen());
    WorkerNET net;
    LinkRecorder recorder(&net);

    net.on_btConnect_clicked("127.0.0.1", processor.port());
    // The DHCP value is the last event of identification, so waiting for it waits for the whole
    // sequence.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"DHCP", "0"})), 5000);
    // The address query is logged before ConnectSuccess, the device list follows the type reply,
    // and all three network queries go out before any of their replies are read.
    QCOMPARE(recorder.take(),
             QStringList({M({"LOGSEND", "a0 get addr"}),
                          M({"ConnectSuccess"}),
                          M({"LOGResponse", "ADDR 1"}),
                          M({"LOGSEND", "a1 GET TYPE INF"}),
                          M({"LOGResponse", "TYPE TX14KR-B57-316"}),
                          M({"SearchDeviceByNET"}),
                          M({"DEVICELIST", "1,CAP4"}),
                          M({"LOGSEND", "\r\na1 GET NMK\r\n"}),
                          M({"LOGSEND", "\r\na1 GET RIP\r\n"}),
                          M({"LOGSEND", "\r\na1 GET DHCP\r\n"}),
                          M({"LOGResponse", "NMK 255.255.255.0"}), M({"NMK", "255.255.255.0"}),
                          M({"LOGResponse", "RIP 192.168.1.1"}), M({"RIP", "192.168.1.1"}),
                          M({"LOGResponse", "DHCP 0"}), M({"DHCP", "0"})}));
    QCOMPARE(processor.receivedLines(),
             QStringList({"a0 get addr", "a1 GET TYPE INF", "a1 GET NMK", "a1 GET RIP", "a1 GET DHCP"}));
    // The identification lines go out with a bare CR LF, without the leading CR LF and CR NUL
    // framing that the later command lines carry.
    QVERIFY(processor.receivedData().startsWith("a0 get addr\r\na1 GET TYPE INF\r\n"));
    QCOMPARE(processor.terminalType(), QByteArray("QuorbelTerminal"));
    QCOMPARE(processor.receivedNegotiation(), B({255, 251, 24}));
}

void tst_WorkerNET::designLinesReachTheProcessorByteForByte()
{
    SimTelnetServer processor;
    processor.addProcessor(SimProcessor::nineOutputs(1));
    QVERIFY(processor.listen());
    WorkerNET net;
    LinkRecorder recorder(&net);
    net.on_btConnect_clicked("127.0.0.1", processor.port());
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"DHCP", "0"})), 5000);
    // Clears what was received during identification, so only the design lines are compared below.
    processor.clearReceived();

    // What "Apply Settings to All Devices" sends for output 3.
    net.sendCommand("1", {"SetEachOutResolution", "3", "0"});
    net.sendCommand("1", {"SetOut3", "0.540.960.1080.180"});
    net.sendByNET(QStringLiteral("é→")); // outside Latin-1 goes out as "?"
    QVERIFY(processor.waitForLineCount(3));
    // é goes out as the Latin-1 byte 0xe9, and a text given to sendByNET ends with a single plain
    // CR LF.
    QCOMPARE(processor.receivedData(), onTelnet("\r\na1 SET OUT3 VFMT0\r\n")
                                           + onTelnet("\r\na1 SET OUT3 VWXYZ 0.540.960.1080.180\r\n")
                                           + "\xe9?\r\n");
}

void tst_WorkerNET::reconnectReportsConnectFailFirst()
{
    SimTelnetServer processor;
    processor.addProcessor(SimProcessor::fourOutputs(1));
    QVERIFY(processor.listen());
    WorkerNET net;
    LinkRecorder recorder(&net);
    net.on_btConnect_clicked("127.0.0.1", processor.port());
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"DHCP", "0"})), 5000);
    // Drops the first connection's events, so the checks below see only the reconnect.
    recorder.take();

    // Clicking connect while connected first closes the old link, and that close is reported as
    // ConnectFail before the new address query.
    net.on_btConnect_clicked("127.0.0.1", processor.port());
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"DHCP", "0"})), 5000);
    const QStringList events = recorder.take();
    QCOMPARE(events.mid(0, 3), QStringList({M({"ConnectFail"}), M({"LOGSEND", "a0 get addr"}), M({"ConnectSuccess"})}));
    QVERIFY(events.contains(M({"DEVICELIST", "1,CAP4"}))); // the list starts afresh
    // Two accepted connections show that the second click really connected again.
    QCOMPARE(processor.connectionCount(), 2);

    // The processor dropping the connection is a ConnectFail too.
    processor.closeClient();
    QTRY_VERIFY(recorder.contains(M({"ConnectFail"})));
    QCOMPARE(recorder.take(), QStringList({M({"ConnectFail"})}));
    // Once the link has failed, a send is refused and reported with its line.
    net.sendByNET("a1 GET HIP");
    QCOMPARE(recorder.take(), QStringList({M({"LOGSENDFail", "a1 GET HIP"})}));
}

void tst_WorkerNET::refusedConnectionGivesConnectFail()
{
    // Takes a loopback port that just had a listener and then closes it, so a connection to it is
    // refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    WorkerNET net;
    LinkRecorder recorder(&net);
    net.on_btConnect_clicked("127.0.0.1", port);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"ConnectFail"})), 5000);
    // Gives a duplicate ConnectFail time to arrive; exactly one is expected.
    QTest::qWait(50);
    QCOMPARE(recorder.take(), QStringList({M({"ConnectFail"})}));
}

// Without a connection every line that reaches the transport shows as LOGSENDFail.
void tst_WorkerNET::commandsWithoutConnection_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("events");

    // No connection is open, so every line that reaches the transport is reported as refused.
    const auto failed = [](const QString &line) { return M({"LOGSENDFail", line}); };
    QTest::newRow("no found-processor check: lines reach the transport")
        << "1" << QStringList{"SetEachOutResolution", "2", "3"} << QStringList{failed("\r\na1 SET OUT2 VFMT3\r\n")};
    QTest::newRow("address checked before the list")
        << "" << QStringList{}
        << QStringList{L("Failed to send command. Please configure the current device address on the MonitorsSetting first.")};
    QTest::newRow("empty list") << "1" << QStringList{} << QStringList{L("Failed to send command. Please check the command first.")};
    QTest::newRow("list too short") << "1" << QStringList{"SetEDID"}
                                    << QStringList{L("Failed to send command. Please check the command first.")};
    QTest::newRow("GETTYPE is unknown here") << "1" << QStringList{"GETTYPE"} << QStringList{L("Send command error")};
    QTest::newRow("GETNET") << "1" << QStringList{"GETNET"}
                            << QStringList{failed("\r\na1 GET NMK\r\n"), failed("\r\na1 GET RIP\r\n"), failed("\r\na1 GET DHCP\r\n")};
    // The first field is trimmed before it goes into HIP, and HIP goes out last, after NMK, RIP
    // and DHCP.
    QTest::newRow("SETNET fixed goes NMK, RIP, DHCP, HIP")
        << "1" << QStringList{"SETNET", " 192.168.1.50 ", "255.255.255.0", "192.168.1.1", "0"}
        << QStringList{failed("\r\na1 SET NMK 255.255.255.0\r\n"), failed("\r\na1 SET RIP 192.168.1.1\r\n"),
                       failed("\r\na1 SET DHCP 0\r\n"), failed("\r\na1 SET HIP 192.168.1.50\r\n")};
    // The keyword matches by containment, and empty fields send nothing, so only DHCP goes out.
    QTest::newRow("a keyword containing SETNET") << "1" << QStringList{"XSETNETX", "", "", "", "1"}
                                                 << QStringList{failed("\r\na1 SET DHCP 1\r\n")};
    // A SetOut value takes five dot-separated numbers, as "0.540.960.1080.180" does; four give a
    // log error and no line.
    QTest::newRow("crop rectangle with four parts")
        << "2" << QStringList{"SetOut3", "10.20.1910.1070"}
        << QStringList{L("Fail to configure coordinate 3 to device 2 output 3, unknow command.")};
}

void tst_WorkerNET::commandsWithoutConnection()
{
    QFETCH(QString, address);
    QFETCH(QStringList, command);
    QFETCH(QStringList, events);
    WorkerNET net;
    LinkRecorder recorder(&net);
    net.sendCommand(address, command);
    QCOMPARE(recorder.take(), events);
    // Besides the events, the recorder's stampsWellFormed flag has to hold.
    QVERIFY(recorder.stampsWellFormed);
}

void tst_WorkerNET::replyLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("events");

    const auto response = [](const QString &line) { return M({"LOGResponse", line}); };
    const auto failed = [](const QString &line) { return M({"LOGSENDFail", line}); };
    // Every completed identification is followed by these three network queries, all refused here
    // because there is no connection.
    const QStringList getNet{failed("\r\na1 GET NMK\r\n"), failed("\r\na1 GET RIP\r\n"), failed("\r\na1 GET DHCP\r\n")};

    // The text after "ADDR" becomes the address, so "a0 ADDR 3" leads to a type request for a3.
    QTest::newRow("address after the first ADDR, type asked")
        << QStringList{"a0 ADDR 3"} << QStringList{response("a0 ADDR 3"), failed("a3 GET TYPE INF")};
    QTest::newRow("blank line gives nothing") << QStringList{"  \t"} << QStringList{};
    QTest::newRow("no HIP rule") << QStringList{"HIP 1.2.3.4"} << QStringList{response("HIP 1.2.3.4")};
    QTest::newRow("no switch3 rule") << QStringList{"switch3"} << QStringList{response("switch3")};
    QTest::newRow("switch5") << QStringList{"SWITCH5"} << QStringList{response("SWITCH5"), M({"SetEDIDError"})};
    QTest::newRow("out0vmft needs its case") << QStringList{"out0vmft"} << QStringList{response("out0vmft")};
    QTest::newRow("OUT0 VMFT") << QStringList{"OUT0 VMFT3"} << QStringList{response("OUT0 VMFT3"), M({"SetResolutionSuccess"})};
    QTest::newRow("VWPSM consumed") << QStringList{"a1 SET VWPSM2"} << QStringList{response("a1 SET VWPSM2")};
    QTest::newRow("NMK normalised") << QStringList{"NMK 255.255.255.000"}
                                    << QStringList{response("NMK 255.255.255.000"), M({"NMK", "255.255.255.0"})};
    QTest::newRow("DHCP") << QStringList{"DHCP 1"} << QStringList{response("DHCP 1"), M({"DHCP", "1"})};
    QTest::newRow("type reply before any address is ignored")
        << QStringList{"TYPE TX14KR-B57-316"} << QStringList{response("TYPE TX14KR-B57-316")};
    QTest::newRow("identification")
        << QStringList{"ADDR 1", "TYPE TX19KR-B57-316"}
        << QStringList{response("ADDR 1"), failed("a1 GET TYPE INF"), response("TYPE TX19KR-B57-316"),
                       M({"SearchDeviceByNET"}), M({"DEVICELIST", "1,CAP9"})} + getNet;
    // A second type reply appends ",CAP4" to the same entry and sends the network queries again.
    QTest::newRow("a second type reply extends element 0 again")
        << QStringList{"ADDR 1", "TX14KR-B57-316", "TX14KR-B57-316"}
        << QStringList{response("ADDR 1"), failed("a1 GET TYPE INF"), response("TX14KR-B57-316"),
                       M({"SearchDeviceByNET"}), M({"DEVICELIST", "1,CAP4"})} + getNet
               + QStringList{response("TX14KR-B57-316"), M({"SearchDeviceByNET"}), M({"DEVICELIST", "1,CAP4,CAP4"})} + getNet;
    // The address keeps the model text with its space removed, and the model on the same line
    // completes the entry without a separate type reply.
    QTest::newRow("address and model on one line: type asked first")
        << QStringList{"ADDR 1 TX14KR-B57-316"}
        << QStringList{response("ADDR 1 TX14KR-B57-316"), failed("a1TX14KR-B57-316 GET TYPE INF"),
                       M({"SearchDeviceByNET"}), M({"DEVICELIST", "1TX14KR-B57-316,CAP4"}),
                       failed("\r\na1TX14KR-B57-316 GET NMK\r\n"), failed("\r\na1TX14KR-B57-316 GET RIP\r\n"),
                       failed("\r\na1TX14KR-B57-316 GET DHCP\r\n")};
    // Repeated addresses are only logged: one type request and one entry.
    QTest::newRow("a repeated address is listed and asked once")
        << QStringList{"ADDR 1", "a0 ADDR 1", "ADDR 1", "TYPE TX14KR-B57-316"}
        << QStringList{response("ADDR 1"), failed("a1 GET TYPE INF"), response("a0 ADDR 1"), response("ADDR 1"),
                       response("TYPE TX14KR-B57-316"), M({"SearchDeviceByNET"}), M({"DEVICELIST", "1,CAP4"})} + getNet;
    QStringList eleven, elevenEvents;
    // Addresses 1 to 10 each get a type request; the eleventh gets none and drops the peer
    // instead.
    for (int address = 1; address <= 11; ++address) {
        eleven << QStringLiteral("ADDR %1").arg(address);
        elevenEvents << response(eleven.last());
        if (address <= 10)
            elevenEvents << failed(QStringLiteral("a%1 GET TYPE INF").arg(address));
    }
    QTest::newRow("an eleventh address drops the peer")
        << eleven << elevenEvents + QStringList{L("The device reported more than 10 addresses; the connection was closed.")};
    // A CR inside the address leads to no type request at all.
    QTest::newRow("an address with a CR inside is not sent on")
        << QStringList{"ADDR 1\rX"} << QStringList{response("ADDR 1\rX")};
}

void tst_WorkerNET::replyLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, events);
    WorkerNET net;
    LinkRecorder recorder(&net);
    // Lines go straight to handleLine, with no socket involved.
    for (const QString &line : lines)
        net.handleLine(line);
    QCOMPARE(recorder.take(), events);
}

void tst_WorkerNET::receivedTextIsCutAtLineFeeds()
{
    WorkerNET net;
    LinkRecorder recorder(&net);
    // The length is passed explicitly; the 10 bytes end in "NMK", which is held until a later LF
    // completes the line.
    net.addText("DHCP 1\nNMK", 10);
    QCOMPARE(recorder.take(), QStringList({M({"LOGResponse", "DHCP 1"}), M({"DHCP", "1"})}));
    net.addText(" 1.2.3.4\r\n\n \n", 13);
    QCOMPARE(recorder.take(), QStringList({M({"LOGResponse", "NMK 1.2.3.4\r"}), M({"NMK", "1.2.3.4"})}));
    net.addText("A\0B\n", 4); // a NUL stays in the line
    QCOMPARE(recorder.take(), QStringList({M({"LOGResponse", QString::fromUtf8("A\0B", 3)})}));
}

// Rows: the address as typed (or reported zero-padded), the loopback address it must reach.
void tst_WorkerNET::addressGroupsAreReadAsDecimal_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("host");

    QTest::newRow("010 is ten, not eight") << "127.0.0.010" << "127.0.0.10";
    QTest::newRow("08 is an address, not a host name") << "127.0.0.08" << "127.0.0.8";
    QTest::newRow("zero-padded groups") << "127.000.000.001" << "127.0.0.1";
}

void tst_WorkerNET::addressGroupsAreReadAsDecimal()
{
    QFETCH(QString, typed);
    QFETCH(QString, host);
    QTcpServer server;
    // Listens on exactly that loopback address, so only a correctly converted address reaches it.
    QVERIFY(server.listen(QHostAddress(host)));
    WorkerNET net;
    LinkRecorder recorder(&net);
    net.on_btConnect_clicked(typed, server.serverPort());
    // Waits for either outcome, so a wrong address fails on the comparison rather than on the
    // timeout.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"ConnectSuccess"})) || recorder.contains(M({"ConnectFail"})), 10000);
    QCOMPARE(recorder.take(), QStringList({M({"LOGSEND", "a0 get addr"}), M({"ConnectSuccess"})}));
    QVERIFY(server.waitForNewConnection(1000) || server.hasPendingConnections());
}

// "127.1" would be 127.0.0.1 to the socket: a partly typed address must not reach a host.
void tst_WorkerNET::incompleteAddressReachesNoHost()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
    WorkerNET net;
    LinkRecorder recorder(&net);
    net.on_btConnect_clicked("127.1", server.serverPort());
    QTRY_VERIFY(recorder.contains(M({"ConnectFail"})));
    // Gives a stray connection time to arrive before checking that none did.
    QTest::qWait(100);
    QCOMPARE(recorder.take(), QStringList({L("127.1 is not a complete address; it takes four numbers 0 to 255 joined by dots."),
                                           M({"ConnectFail"})}));
    QVERIFY(!server.hasPendingConnections());
}

void tst_WorkerNET::echoedCommandsAreNoReplies()
{
    EchoPeer peer;
    QVERIFY(peer.listen());
    WorkerNET net;
    LinkRecorder recorder(&net);
    net.on_btConnect_clicked("127.0.0.1", peer.server.serverPort());
    QTRY_VERIFY(recorder.contains(M({"ConnectSuccess"})));

    // Both commands are echoed by the peer, and each echo arrives as text the link has to read.
    net.sendCommand("1", {"SETNET", "192.168.1.50", "255.255.255.0", "192.168.1.1", "0"});
    net.sendCommand("1", {"GETNET"});
    // The GETNET DHCP line is the last one sent, so once it is echoed, every echo has been sent
    // back ahead of the real reply.
    QTRY_VERIFY(peer.received.contains("a1 GET DHCP"));
    peer.client->write("NMK 255.255.0.0\r\n"); // the first real reply, behind the echoes
    QTRY_VERIFY(recorder.contains(M({"NMK", "255.255.0.0"})));

    // An echoed line can end in the NUL of the CR NUL framing, which stays after the line is cut
    // at LF.
    const QString nul(QChar(0));
    const QStringList events = recorder.take();
    const QStringList echoes{"a0 get addr", "a1 SET NMK 255.255.255.0", "a1 SET HIP 192.168.1.50", "a1 GET NMK"};
    for (const QString &echo : echoes)
        QVERIFY2(events.contains(M({"LOGResponse", echo + nul})) || events.contains(M({"LOGResponse", echo})), qPrintable(echo));
    // Collects recorded message events for NMK, RIP and DHCP, by the "message NAME|" form of the
    // recorded strings.
    const auto values = [&] {
        QStringList found;
        for (const QString &event : events) {
            for (const char *keyword : {"message NMK|", "message RIP|", "message DHCP|"}) {
                if (event.startsWith(QLatin1String(keyword)))
                    found << event;
            }
        }
        return found;
    };
    QCOMPARE(values(), QStringList{M({"NMK", "255.255.0.0"})});
}

void tst_WorkerNET::textOfAClosedConnectionIsDropped()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    WorkerNET net;
    LinkRecorder recorder(&net);
    // The old connection's text stops in the middle of a line and is held.
    net.addText("NMK 255.255", 11); // the old connection ends in the middle of a line
    net.on_btConnect_clicked("127.0.0.1", port);
    // Connecting again dropped the held "NMK 255.255", so ".255.0" is a line of its own and yields
    // no NMK value.
    net.addText(".255.0\n", 7);
    QCOMPARE(recorder.take(), QStringList({M({"LOGResponse", ".255.0"})}));
    QTRY_VERIFY(recorder.contains(M({"ConnectFail"})));
}

void tst_WorkerNET::aLineLongerThanTheBoundDropsThePeer()
{
    WorkerNET net;
    LinkRecorder recorder(&net);
    // Exactly 1024 bytes without a LF are still held, and nothing is reported.
    const QByteArray longest(1024, 'x');
    net.addText(longest.constData(), longest.size());
    QCOMPARE(recorder.take(), QStringList());
    // The 1025th byte goes past the bound: the peer is dropped and the held text is discarded.
    net.addText("x", 1);
    QCOMPARE(recorder.take(), QStringList({L("The device sent a line longer than 1024 characters; the connection was closed.")}));
    // Nothing was held, so the leading LF ends an empty line and "DHCP 1" is read normally.
    net.addText("\nDHCP 1\n", 8); // what was held is gone
    QCOMPARE(recorder.take(), QStringList({M({"LOGResponse", "DHCP 1"}), M({"DHCP", "1"})}));
}

// A second type reply extends the entry, but a peer that keeps sending them cannot make it
// longer than a line.
void tst_WorkerNET::typeRepliesAreBounded()
{
    WorkerNET net;
    LinkRecorder recorder(&net);
    net.handleLine("ADDR 1");
    int lists = 0;
    int longest = 0;
    // Sends type replies until the link gives up, with 1000 rounds as an upper limit.
    for (int i = 0; i < 1000 && !recorder.contains(L("The device sent more type replies than one entry can hold; the connection was closed.")); ++i) {
        net.handleLine("TYPE TX14KR-B57-316");
        for (const QList<QString> &message : qAsConst(recorder.messages)) {
            if (message.first() == "DEVICELIST") {
                ++lists;
                longest = qMax(longest, message.value(1).size());
            }
        }
        // Cleared each round, so every DEVICELIST is counted once.
        recorder.messages.clear();
    }
    QVERIFY(recorder.contains(L("The device sent more type replies than one entry can hold; the connection was closed.")));
    QVERIFY2(longest <= 1024, qPrintable(QString::number(longest)));
    // The entry "1" grows by ",CAP4" (5 characters) per reply, so after k replies it is 1 + 5k
    // long; 1 + 5k ≤ 1024 allows k = 1023/5 = 204 lists.
    QCOMPARE(lists, (1024 - 1) / 5);
}

void tst_WorkerNET::endlessTextWithoutLineEndDropsThePeer()
{
    // 1500-byte blocks with no LF; the peer reads, so the link's own sends go through.
    FloodPeer peer(QByteArray(1500, 'x'), true);
    QVERIFY(peer.listen());
    WorkerNET net;
    LinkRecorder recorder(&net);
    const long before = residentKb();
    net.on_btConnect_clicked("127.0.0.1", peer.port());
    const QString dropped = L("The device sent a line longer than 1024 characters; the connection was closed.");
    // The events are printed when the wait fails.
    QVERIFY2(runUntil([&] { return recorder.contains(dropped); }, 10000), qPrintable(recorder.events.join('\n')));
    // The link closes its socket, which the peer sees as a hang-up.
    QVERIFY(runUntil([&] { return peer.closedByClient(); }, 5000));
    QCOMPARE(recorder.take(), QStringList({M({"LOGSEND", "a0 get addr"}), M({"ConnectSuccess"}), dropped, M({"ConnectFail"})}));
    // 64 * 1024 kB is 64 MiB of growth allowed for all the text received.
    QVERIFY2(residentKb() - before < 64 * 1024, qPrintable(QString::number(residentKb() - before) + " kB more"));
}

// A peer that sends "a0 ADDR 1" as fast as it can while every reply line costs the user
// interface a little, as the log page does: the thread's timers keep firing, the list holds
// one processor and its type is asked once.
void tst_WorkerNET::floodOfAddressLinesKeepsTheThreadResponsive()
{
    FloodPeer peer("a0 ADDR 1\r\n", true);
    QVERIFY(peer.listen());
    WorkerNET net;
    int responses = 0, typeRequests = 0, failures = 0;
    // Each LOGResponse busy-waits 20000 ns, which is 20 µs.
    connect(&net, &WorkerNET::message, [&](const QList<QString> &message) {
        if (message.first() == "LOGResponse") {
            ++responses;
            QElapsedTimer cost;
            cost.start();
            while (cost.nsecsElapsed() < 20000) {
            }
        } else if (message == QList<QString>{"LOGSEND", "a1 GET TYPE INF"}) {
            ++typeRequests;
        } else if (message.first() == "ConnectFail") {
            ++failures;
        }
    });
    const long before = residentKb();
    net.on_btConnect_clicked("127.0.0.1", peer.port());
    // Waits until the flood has started before counting ticks.
    QVERIFY(runUntil([&] { return responses > 0; }, 5000));

    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // Over 2000 ms a 50 ms timer fires about 40 times; at least 20 ticks means the thread was
    // blocked for no more than about half the time.
    ticker.start(50);
    runFor(2000);
    ticker.stop();

    QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks) + " ticks in 2 s"));
    // 1000 responses in the wait are at least about 500 lines read per second.
    QVERIFY2(responses >= 1000, qPrintable(QString::number(responses)));
    QCOMPARE(typeRequests, 1);
    QCOMPARE(failures, 0);
    QVERIFY2(residentKb() - before < 64 * 1024, qPrintable(QString::number(residentKb() - before) + " kB more"));
    // Stopping joins the peer's thread, so received() below sees everything it read.
    peer.stop();
    QCOMPARE(peer.received().count("GET TYPE INF"), 1);
}

void tst_WorkerNET::peerThatNeverReadsIsDropped()
{
    // An empty pattern sends nothing and the peer never reads; it only accepts the connection and
    // watches for the link to close it.
    FloodPeer peer(QByteArray(), false);
    QVERIFY(peer.listen());
    WorkerNET net;
    QStringList logs;
    int sent = 0, refused = 0, failures = 0;
    connect(&net, &WorkerNET::messageData, [&](const QString &, const QString &text) { logs << text; });
    connect(&net, &WorkerNET::message, [&](const QList<QString> &message) {
        if (message.first() == "LOGSEND")
            ++sent;
        else if (message.first() == "LOGSENDFail")
            ++refused;
        else if (message.first() == "ConnectFail")
            ++failures;
    });
    net.on_btConnect_clicked("127.0.0.1", peer.port());
    // The address query being sent shows the connection is up.
    QVERIFY(runUntil([&] { return sent > 0; }, 5000));

    const long before = residentKb();
    QElapsedTimer clock;
    clock.start();
    // Queues 200 commands at a time and then lets the event loop run, until the link refuses one
    // or 30 s pass; the inner loop stops at the first refusal.
    while (refused == 0 && clock.elapsed() < 30000) {
        for (int i = 0; i < 200 && refused == 0; ++i)
            net.sendCommand("1", {"SetOut1", "0.0.1919.1079.0"});
        QCoreApplication::processEvents();
    }
    // One refusal, one ConnectFail and one log line: the link stops the connection once, not once
    // per queued line.
    QCOMPARE(refused, 1);
    QCOMPARE(failures, 1);
    QCOMPARE(logs.size(), 1);
    QVERIFY2(logs.first().startsWith("The device does not read what is sent to it ("), qPrintable(logs.first()));
    // Memory growth stays bounded, although the peer takes in almost nothing of what was queued.
    QVERIFY2(residentKb() - before < 64 * 1024, qPrintable(QString::number(residentKb() - before) + " kB more"));
}

// The device resets while the link has not yet looked at its socket: the lines handed to
// the link after that are not sent, and are not reported as sent.
void tst_WorkerNET::linesToAConnectionThePeerHasResetAreNotSent()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    WorkerNET net;
    LinkRecorder recorder(&net);
    net.on_btConnect_clicked("127.0.0.1", server.serverPort());
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"ConnectSuccess"})), 5000);
    // Accepts the link's connection so it can be reset from the device's side.
    QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(1000));
    QTcpSocket *device = server.nextPendingConnection();
    recorder.take();

    // Linger on with a zero timeout makes closing the socket send a reset instead of a normal
    // close.
    const linger reset {1, 0};
    QCOMPARE(::setsockopt(int(device->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
    device->abort();
    // No event loop runs after the abort, so the link learns of the reset only while it handles
    // these sends; it reports ConnectFail before it refuses the first line.
    net.sendCommand("1", {"SetEachOutResolution", "1", "3"});
    net.sendCommand("1", {"SetOut1", "1.0.959.539.0"});
    QCOMPARE(recorder.take(), QStringList({M({"ConnectFail"}), M({"LOGSENDFail", "\r\na1 SET OUT1 VFMT3\r\n"}),
                                           M({"LOGSENDFail", "\r\na1 SET OUT1 VWXYZ 1.0.959.539.0\r\n"})}));
}

// A device that takes the connection and then keeps silent does not keep the search
// running: after the bound the connection is closed, which the page shows as a failure.
void tst_WorkerNET::deviceThatDoesNotAnswerEndsTheSearch_data()
{
    QTest::addColumn<bool>("answersItsAddress");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("no answer at all")
        << false
        << QStringList{M({"LOGSEND", "a0 get addr"}), M({"ConnectSuccess"}),
                       L("The device did not answer the address query within 3000 ms; the connection was closed."),
                       M({"ConnectFail"})};
    QTest::newRow("its address, never its type")
        << true
        << QStringList{M({"LOGSEND", "a0 get addr"}), M({"ConnectSuccess"}), M({"LOGResponse", "ADDR 1"}),
                       M({"LOGSEND", "a1 GET TYPE INF"}),
                       L("The device did not report its type within 3000 ms; the connection was closed."),
                       M({"ConnectFail"})};
}

void tst_WorkerNET::deviceThatDoesNotAnswerEndsTheSearch()
{
    QFETCH(bool, answersItsAddress);
    QFETCH(QStringList, events);
    SimTelnetServer device;
    SimProcessor processor = SimProcessor::fourOutputs(1);
    // An empty reply for the type request makes the processor stay silent to it.
    processor.replies.insert(QStringLiteral("GET TYPE INF"), QString());
    device.addProcessor(processor);
    // A silent device answers not even the address query.
    device.setSilent(!answersItsAddress);
    QVERIFY(device.listen());
    WorkerNET net;
    LinkRecorder recorder(&net);
    // The wait runs from the last question: the address query, or the type request.
    const QList<QString> asked = answersItsAddress ? QList<QString>{"LOGSEND", "a1 GET TYPE INF"}
                                                   : QList<QString>{"ConnectSuccess"};
    // Started by the handler below when the last question goes out.
    QElapsedTimer clock;
    connect(&net, &WorkerNET::message, [&](const QList<QString> &message) {
        if (message == asked)
            clock.start();
    });
    net.on_btConnect_clicked("127.0.0.1", device.port());

    // The bound plus 5 s of slack for connecting and scheduling.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"ConnectFail"})), WorkerNET::IdentifyReplyMs + 5000);
    // A coarse timer may fire a little early.
    QVERIFY2(clock.elapsed() >= WorkerNET::IdentifyReplyMs * 9 / 10, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(recorder.take(), events);
    // The device's side sees the link close the connection.
    QTRY_VERIFY(!device.hasClient());
}

// Runs the tests with a QCoreApplication and no GUI; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_WorkerNET)
#include "tst_workernet.moc"
