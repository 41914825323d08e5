#include "linkrecorder.h"
#include "simprocessor.h"
#include "workernet.h"

#include <QTcpServer>
#include <QtTest>

namespace {

QString M(const QStringList &parts) { return LinkRecorder::message(parts); }
QString L(const QString &text) { return LinkRecorder::log(text); }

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
    wire.replace("\r\n", QByteArray("\r\0\r\n", 4));
    return wire + "\r\n";
}

} // namespace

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
};

void tst_WorkerNET::identificationOverTelnet()
{
    SimTelnetServer processor;
    processor.addProcessor(SimProcessor::fourOutputs(1));
    QVERIFY(processor.listen());
    WorkerNET net;
    LinkRecorder recorder(&net);

    net.on_btConnect_clicked("127.0.0.1", processor.port());
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"DHCP", "0"})), 5000);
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
    processor.clearReceived();

    // What "Apply Settings to All Devices" sends for output 3.
    net.sendCommand("1", {"SetEachOutResolution", "3", "0"});
    net.sendCommand("1", {"SetOut3", "0.540.960.1080.180"});
    net.sendByNET(QStringLiteral("é→")); // outside Latin-1 goes out as "?"
    QVERIFY(processor.waitForLineCount(3));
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
    recorder.take();

    net.on_btConnect_clicked("127.0.0.1", processor.port());
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"DHCP", "0"})), 5000);
    const QStringList events = recorder.take();
    QCOMPARE(events.mid(0, 3), QStringList({M({"ConnectFail"}), M({"LOGSEND", "a0 get addr"}), M({"ConnectSuccess"})}));
    QVERIFY(events.contains(M({"DEVICELIST", "1,CAP4"}))); // the list starts afresh
    QCOMPARE(processor.connectionCount(), 2);

    // The processor dropping the connection is a ConnectFail too.
    processor.closeClient();
    QTRY_VERIFY(recorder.contains(M({"ConnectFail"})));
    QCOMPARE(recorder.take(), QStringList({M({"ConnectFail"})}));
    net.sendByNET("a1 GET HIP");
    QCOMPARE(recorder.take(), QStringList({M({"LOGSENDFail", "a1 GET HIP"})}));
}

void tst_WorkerNET::refusedConnectionGivesConnectFail()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    WorkerNET net;
    LinkRecorder recorder(&net);
    net.on_btConnect_clicked("127.0.0.1", port);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"ConnectFail"})), 5000);
    QTest::qWait(50);
    QCOMPARE(recorder.take(), QStringList({M({"ConnectFail"})}));
}

// Without a connection every line that reaches the transport shows as LOGSENDFail.
void tst_WorkerNET::commandsWithoutConnection_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("events");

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
    QTest::newRow("SETNET fixed goes NMK, RIP, DHCP, HIP")
        << "1" << QStringList{"SETNET", " 192.168.1.50 ", "255.255.255.0", "192.168.1.1", "0"}
        << QStringList{failed("\r\na1 SET NMK 255.255.255.0\r\n"), failed("\r\na1 SET RIP 192.168.1.1\r\n"),
                       failed("\r\na1 SET DHCP 0\r\n"), failed("\r\na1 SET HIP 192.168.1.50\r\n")};
    QTest::newRow("a keyword containing SETNET") << "1" << QStringList{"XSETNETX", "", "", "", "1"}
                                                 << QStringList{failed("\r\na1 SET DHCP 1\r\n")};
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
    QVERIFY(recorder.stampsWellFormed);
}

void tst_WorkerNET::replyLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("events");

    const auto response = [](const QString &line) { return M({"LOGResponse", line}); };
    const auto failed = [](const QString &line) { return M({"LOGSENDFail", line}); };
    const QStringList getNet{failed("\r\na1 GET NMK\r\n"), failed("\r\na1 GET RIP\r\n"), failed("\r\na1 GET DHCP\r\n")};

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
    QTest::newRow("a second type reply extends element 0 again")
        << QStringList{"ADDR 1", "TX14KR-B57-316", "TX14KR-B57-316"}
        << QStringList{response("ADDR 1"), failed("a1 GET TYPE INF"), response("TX14KR-B57-316"),
                       M({"SearchDeviceByNET"}), M({"DEVICELIST", "1,CAP4"})} + getNet
               + QStringList{response("TX14KR-B57-316"), M({"SearchDeviceByNET"}), M({"DEVICELIST", "1,CAP4,CAP4"})} + getNet;
    QTest::newRow("address and model on one line: type asked first")
        << QStringList{"ADDR 1 TX14KR-B57-316"}
        << QStringList{response("ADDR 1 TX14KR-B57-316"), failed("a1TX14KR-B57-316 GET TYPE INF"),
                       M({"SearchDeviceByNET"}), M({"DEVICELIST", "1TX14KR-B57-316,CAP4"}),
                       failed("\r\na1TX14KR-B57-316 GET NMK\r\n"), failed("\r\na1TX14KR-B57-316 GET RIP\r\n"),
                       failed("\r\na1TX14KR-B57-316 GET DHCP\r\n")};
    QTest::newRow("an address with a CR inside is not sent on")
        << QStringList{"ADDR 1\rX"} << QStringList{response("ADDR 1\rX")};
}

void tst_WorkerNET::replyLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, events);
    WorkerNET net;
    LinkRecorder recorder(&net);
    for (const QString &line : lines)
        net.handleLine(line);
    QCOMPARE(recorder.take(), events);
}

void tst_WorkerNET::receivedTextIsCutAtLineFeeds()
{
    WorkerNET net;
    LinkRecorder recorder(&net);
    net.addText("DHCP 1\nNMK", 10);
    QCOMPARE(recorder.take(), QStringList({M({"LOGResponse", "DHCP 1"}), M({"DHCP", "1"})}));
    net.addText(" 1.2.3.4\r\n\n \n", 13);
    QCOMPARE(recorder.take(), QStringList({M({"LOGResponse", "NMK 1.2.3.4\r"}), M({"NMK", "1.2.3.4"})}));
    net.addText("A\0B\n", 4); // a NUL stays in the line
    QCOMPARE(recorder.take(), QStringList({M({"LOGResponse", QString::fromUtf8("A\0B", 3)})}));
}

QTEST_GUILESS_MAIN(tst_WorkerNET)
#include "tst_workernet.moc"
