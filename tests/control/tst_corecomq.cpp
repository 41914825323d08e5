#include "corecomq.h"
#include "linkrecorder.h"
#include "simprocessor.h"

#include <QSerialPort>
#include <QtTest>

#include <memory>

using namespace DeviceProtocol;

namespace {

QString M(const QStringList &parts) { return LinkRecorder::message(parts); }
QString L(const QString &text) { return LinkRecorder::log(text); }

const QString kDisconnected = QStringLiteral("Serial port is disconnected");

void usePorts(const QStringList &names)
{
    CoreCOMQ::setPortListSource([names] { return names; });
}

QByteArray allProbes()
{
    QByteArray probes;
    for (int address = 1; address <= 15; ++address)
        probes += addressProbe(address);
    return probes;
}

// A processor that answers its address but never its type.
SimProcessor silentOnType(SimProcessor p)
{
    p.replies.insert(QStringLiteral("GET TYPE INF"), QString());
    return p;
}

} // namespace

class tst_CoreCOMQ : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void commandsBeforeAProcessorIsFoundAreRefused();
    void replyLinesOutsideASearch_data();
    void replyLinesOutsideASearch();
    void searchWithoutSerialPorts();
    void searchOverBusyPortAndPortWithoutProcessor();
    void searchFindsStackedProcessors();
    void typePhaseIsBounded();
    void newSearchRestartsARunningOne();
    void commandsOnceFound_data();
    void commandsOnceFound();
    void getNetRepliesBecomeMessages();
    void receivePathCutsLinesAcrossChunks();
    void commandToClosedPortFails();

private:
    // One processor found once for the tests that need a found processor.
    SimSerialLine m_line;
    std::unique_ptr<CoreCOMQ> m_core;
    std::unique_ptr<LinkRecorder> m_recorder;
};

void tst_CoreCOMQ::initTestCase()
{
    QVERIFY(m_line.isValid());
    m_line.addProcessor(SimProcessor::fourOutputs(1));
    m_core = std::make_unique<CoreCOMQ>();
    m_recorder = std::make_unique<LinkRecorder>(m_core.get());
    usePorts({m_line.portName()});
    m_core->slotSearchDevice();
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->contains(M({"DEVICELIST", "1,CAP4"})), 5000);
    m_recorder->take();
    m_line.clearReceived();
}

void tst_CoreCOMQ::cleanupTestCase()
{
    CoreCOMQ::setPortListSource({});
}

void tst_CoreCOMQ::commandsBeforeAProcessorIsFoundAreRefused()
{
    CoreCOMQ core;
    LinkRecorder recorder(&core);
    const QString refusal = L("Failed to send command. Please re-check the device and reconnect again.");

    core.sendCommand("1", {"SetEachOutResolution", "2", "3"});
    core.sendCommand("", {});
    core.sendCommand("1", {"nonsense"});
    QCOMPARE(recorder.take(), QStringList({refusal, refusal, refusal}));
    QVERIFY(recorder.stampsWellFormed);
}

void tst_CoreCOMQ::replyLinesOutsideASearch_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("events");

    const auto response = [](const QString &line) { return M({"LOGResponse", line}); };
    QTest::newRow("HIP normalised") << "HIP 192.168.001.010"
                                    << QStringList{response("HIP 192.168.001.010"), M({"HIP", "192.168.1.10"})};
    QTest::newRow("NMK") << "NMK 255.255.255.0" << QStringList{response("NMK 255.255.255.0"), M({"NMK", "255.255.255.0"})};
    QTest::newRow("RIP") << "\nRIP 10.0.0.1" << QStringList{response("\nRIP 10.0.0.1"), M({"RIP", "10.0.0.1"})};
    QTest::newRow("DHCP") << "DHCP 1" << QStringList{response("DHCP 1"), M({"DHCP", "1"})};
    QTest::newRow("address reply is ignored when not searching") << "a0 ADDR 3" << QStringList{response("a0 ADDR 3")};
    QTest::newRow("model string is ignored when not searching")
        << "TYPE TX14KR-B57-316" << QStringList{response("TYPE TX14KR-B57-316")};
    QTest::newRow("address reply falls through to HIP")
        << "ADDR HIP 1.2.3.4" << QStringList{response("ADDR HIP 1.2.3.4"), M({"HIP", "0.2.3.4"})};
    QTest::newRow("out0vmft in any case") << "out0vmft" << QStringList{response("out0vmft"), M({"SetResolutionSuccess"})};
    QTest::newRow("switch5") << "Switch 5" << QStringList{response("Switch 5"), M({"SetEDIDError"})};
    QTest::newRow("switch3") << "SWITCH3" << QStringList{response("SWITCH3"), M({"SetTimingError"})};
    QTest::newRow("unknown line") << "OK" << QStringList{response("OK")};
}

void tst_CoreCOMQ::replyLinesOutsideASearch()
{
    QFETCH(QString, line);
    QFETCH(QStringList, events);
    CoreCOMQ core;
    LinkRecorder recorder(&core);
    core.handleLine(line);
    QCOMPARE(recorder.take(), events);
}

void tst_CoreCOMQ::searchWithoutSerialPorts()
{
    CoreCOMQ core;
    LinkRecorder recorder(&core);
    usePorts({});
    core.slotSearchDevice();
    QCOMPARE(recorder.take(), QStringList({L(kDisconnected), M({"SearchFail"})}));
}

void tst_CoreCOMQ::searchOverBusyPortAndPortWithoutProcessor()
{
    SimSerialLine busyLine;
    SimSerialLine emptyLine;
    QSerialPort holder(busyLine.portName());
    QVERIFY(holder.open(QIODevice::ReadWrite));

    CoreCOMQ core;
    LinkRecorder recorder(&core);
    usePorts({busyLine.portName(), emptyLine.portName()});
    core.slotSearchDevice();

    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"SearchFail"})), 5000);
    const QString busy = busyLine.portName(), empty = emptyLine.portName();
    QCOMPARE(recorder.take(),
             QStringList({L(kDisconnected),
                          L(kDisconnected), L(busy + " connect failed, serial port is occupied or does not exist"),
                          L(kDisconnected),
                          L(empty + " connected successfully"),
                          L(kDisconnected),
                          M({"SearchFail"})}));
    // The empty port got exactly the 15 probes, in order, and nothing else.
    QCOMPARE(emptyLine.receivedData(), allProbes());
}

void tst_CoreCOMQ::searchFindsStackedProcessors()
{
    SimSerialLine stacked;
    SimSerialLine later;
    SimProcessor first = SimProcessor::fourOutputs(1);
    // A model string before any type was asked for completes nothing.
    first.replies.insert("GET ADDR", "ADDR 1\r\nTYPE TX19KR-B57-316");
    stacked.addProcessor(first);
    stacked.addProcessor(SimProcessor::nineOutputs(2));
    later.addProcessor(SimProcessor::fourOutputs(3));

    CoreCOMQ core;
    LinkRecorder recorder(&core);
    usePorts({stacked.portName(), later.portName()});
    core.slotSearchDevice();

    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"DEVICELIST", "1,CAP4", "2,CAP9"})), 5000);
    QCOMPARE(recorder.take(),
             QStringList({L(kDisconnected),
                          L(stacked.portName() + " connected successfully"),
                          M({"LOGResponse", "ADDR 1"}),
                          M({"LOGResponse", "\nTYPE TX19KR-B57-316"}),
                          M({"LOGResponse", "\nADDR 2"}),
                          M({"LOGSEND", "\r\na1 GET TYPE INF\r\n"}),
                          M({"LOGResponse", "TYPE TX14KR-B57-316"}),
                          M({"LOGSEND", "\r\na2 GET TYPE INF\r\n"}),
                          M({"LOGResponse", "TYPE TX19KR-B57-316"}),
                          M({"SearchDeviceByCOM", stacked.portName()}),
                          M({"DEVICELIST", "1,CAP4", "2,CAP9"})}));
    QCOMPARE(stacked.receivedLines().mid(15), QStringList({"a1 GET TYPE INF", "a2 GET TYPE INF"}));
    QVERIFY(later.receivedData().isEmpty()); // the search stops at the first port that answers
}

// Three searches side by side (each has its own port), so the wait is paid once.
void tst_CoreCOMQ::typePhaseIsBounded()
{
    struct Scenario
    {
        SimSerialLine line;
        CoreCOMQ core;
        LinkRecorder recorder{&core};
    };
    Scenario silent, mixed, blank;
    silent.line.addProcessor(silentOnType(SimProcessor::fourOutputs(1)));
    mixed.line.addProcessor(silentOnType(SimProcessor::fourOutputs(1)));
    mixed.line.addProcessor(SimProcessor::nineOutputs(2));
    SimProcessor noAddress = SimProcessor::fourOutputs(1);
    noAddress.replies.insert("GET ADDR", "ADDR");
    blank.line.addProcessor(noAddress);

    for (Scenario *s : {&silent, &mixed, &blank}) {
        usePorts({s->line.portName()});
        s->core.slotSearchDevice();
    }
    QElapsedTimer clock;
    clock.start();
    for (Scenario *s : {&silent, &mixed, &blank}) {
        QTRY_VERIFY_WITH_TIMEOUT(s->recorder.contains(M({"SearchFail"}))
                                     || s->recorder.events.last().startsWith(M({"DEVICELIST"})), 6000);
    }
    QVERIFY(clock.elapsed() < 4000); // one probe window and one type window

    // Nobody tells its type: the port is closed and the search fails.
    QCOMPARE(silent.recorder.take().mid(4),
             QStringList({L("Device \"1\" did not report its type"), L(kDisconnected), M({"SearchFail"})}));
    silent.core.sendCommand("1", {"GetAll"});
    QCOMPARE(silent.recorder.take(),
             QStringList({L("Failed to send command. Please re-check the device and reconnect again.")}));

    // The silent one is left out, the next is asked and found.
    const QStringList mixedEvents = mixed.recorder.take();
    QCOMPARE(mixedEvents.mid(mixedEvents.size() - 5),
             QStringList({L("Device \"1\" did not report its type"),
                          M({"LOGSEND", "\r\na2 GET TYPE INF\r\n"}),
                          M({"LOGResponse", "TYPE TX19KR-B57-316"}),
                          M({"SearchDeviceByCOM", mixed.line.portName()}),
                          M({"DEVICELIST", "2,CAP9"})}));

    // An address reply of nothing but ADDR: its type request is refused, then it times out.
    QCOMPARE(blank.recorder.take().mid(2),
             QStringList({M({"LOGResponse", "ADDR"}),
                          L("Failed to send command. Please configure the current device address on the MonitorsSetting first."),
                          L("Device \"\" did not report its type"), L(kDisconnected), M({"SearchFail"})}));
}

void tst_CoreCOMQ::newSearchRestartsARunningOne()
{
    SimSerialLine emptyLine;
    CoreCOMQ core;
    LinkRecorder recorder(&core);
    usePorts({emptyLine.portName()});
    core.slotSearchDevice();
    QVERIFY(emptyLine.waitForLineCount(15));

    // Restarted mid-window with no ports: it fails at once, and the window of the first
    // search, still running, must not end the new one a second time.
    usePorts({});
    recorder.take();
    core.slotSearchDevice();
    QCOMPARE(recorder.take(), QStringList({L(kDisconnected), M({"SearchFail"})}));
    QTest::qWait(CoreCOMQ::SearchWindowMs + 200);
    QCOMPARE(recorder.take(), QStringList());
}

void tst_CoreCOMQ::commandsOnceFound_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QByteArray>("wire");

    const auto sent = [](const QString &line) { return M({"LOGSEND", line}); };
    QTest::newRow("SetEachOutResolution") << "1" << QStringList{"SetEachOutResolution", "2", "3"}
                                          << QStringList{sent("\r\na1 SET OUT2 VFMT3\r\n")}
                                          << QByteArray("\r\na1 SET OUT2 VFMT3\r\n");
    QTest::newRow("SetOut3") << "1" << QStringList{"SetOut3", "10.20.1910.1070.180"}
                             << QStringList{sent("\r\na1 SET OUT3 VWXYZ 10.20.1910.1070.180\r\n")}
                             << QByteArray("\r\na1 SET OUT3 VWXYZ 10.20.1910.1070.180\r\n");
    // (to an address nobody has, so the processor keeps its settings for later tests)
    QTest::newRow("SETNET fixed, four lines back to back")
        << "5" << QStringList{"SETNET", " 10.0.0.5 ", "255.0.0.0", "10.0.0.1", "0"}
        << QStringList{sent("\n\ra5 SET HIP 10.0.0.5\r\n"), sent("\n\ra5 SET NMK 255.0.0.0\r\n"),
                       sent("\n\ra5 SET RIP 10.0.0.1\r\n"), sent("\n\ra5 SET DHCP 0\r\n")}
        << QByteArray("\n\ra5 SET HIP 10.0.0.5\r\n\n\ra5 SET NMK 255.0.0.0\r\n\n\ra5 SET RIP 10.0.0.1\r\n\n\ra5 SET DHCP 0\r\n");
    QTest::newRow("empty address")
        << "" << QStringList{"GetAll"}
        << QStringList{L("Failed to send command. Please configure the current device address on the MonitorsSetting first.")}
        << QByteArray();
    QTest::newRow("empty list") << "1" << QStringList{}
                                << QStringList{L("Failed to send command. Please check the command first.")} << QByteArray();
    QTest::newRow("list too short") << "1" << QStringList{"SetEachOutResolution", "2"}
                                    << QStringList{L("Failed to send command. Please check the command first.")}
                                    << QByteArray();
    QTest::newRow("unknown keyword") << "1" << QStringList{"setout1", "1.2.3.4.0"}
                                     << QStringList{L("Send command error")} << QByteArray();
    QTest::newRow("crop rectangle with four parts")
        << "2" << QStringList{"SetOut3", "10.20.1910.1070"}
        << QStringList{L("Fail to configure coordinate 3 to device 2 output 3, unknow command.")} << QByteArray();
    QTest::newRow("SETNET with another mode") << "1" << QStringList{"SETNET", "1", "2", "3", "x"} << QStringList{}
                                              << QByteArray();

    // "\r\na1 SET IN0 EDID " and "\r\n" take 20 bytes.
    const QString fits = QString(79, QLatin1Char('7'));
    const QString tooLong = QString(80, QLatin1Char('7'));
    QTest::newRow("a command of 99 bytes is written")
        << "1" << QStringList{"SetEDID", fits} << QStringList{sent("\r\na1 SET IN0 EDID " + fits + "\r\n")}
        << ("\r\na1 SET IN0 EDID " + fits + "\r\n").toLatin1();
    QTest::newRow("a command of 100 bytes is refused, not cut")
        << "1" << QStringList{"SetEDID", tooLong}
        << QStringList{M({"LOGSENDFail", "\r\na1 SET IN0 EDID " + tooLong + "\r\n"})} << QByteArray();
}

void tst_CoreCOMQ::commandsOnceFound()
{
    QFETCH(QString, address);
    QFETCH(QStringList, command);
    QFETCH(QStringList, events);
    QFETCH(QByteArray, wire);

    m_line.clearReceived();
    m_core->sendCommand(address, command);
    QCOMPARE(m_recorder->take(), events);

    // A marker command behind it shows that nothing else went out before.
    m_core->sendCommand("1", {"LoadMode3"});
    QVERIFY(m_line.waitForLine("a1 SET VWPSM3"));
    QCOMPARE(m_line.receivedData(), wire + "\r\na1 SET VWPSM3\r\n");
    m_recorder->take();
}

void tst_CoreCOMQ::getNetRepliesBecomeMessages()
{
    m_core->sendCommand("1", {"GETNET"});
    QTRY_VERIFY(m_recorder->contains(M({"DHCP", "0"})));
    QList<QList<QString>> values;
    for (const QList<QString> &message : qAsConst(m_recorder->messages)) {
        if (message.first() != QLatin1String("LOGSEND") && message.first() != QLatin1String("LOGResponse"))
            values << message;
    }
    QCOMPARE(values, (QList<QList<QString>>{{"HIP", "192.168.1.100"}, {"NMK", "255.255.255.0"},
                                            {"RIP", "192.168.1.1"}, {"DHCP", "0"}}));
    m_recorder->take();
}

void tst_CoreCOMQ::receivePathCutsLinesAcrossChunks()
{
    m_line.sendRaw("ADDR01\r\nADD");
    QTRY_VERIFY(m_recorder->contains(M({"LOGResponse", "ADDR01"})));
    m_line.sendRaw("R02\r\n");
    QTRY_VERIFY(m_recorder->contains(M({"LOGResponse", "\nADDR02"})));

    // Bytes after a NUL are dropped with the rest of their chunk.
    m_line.sendRaw("X\r\nHIP 1.2.3.4\0lost\r\n");
    QTRY_VERIFY(m_recorder->contains(M({"LOGResponse", "X"})));
    m_line.sendRaw("\r\n");
    QTRY_VERIFY(m_recorder->contains(M({"HIP", "1.2.3.4"})));
    QCOMPARE(m_recorder->take(),
             QStringList({M({"LOGResponse", "ADDR01"}), M({"LOGResponse", "\nADDR02"}), M({"LOGResponse", "X"}),
                          M({"LOGResponse", "\nHIP 1.2.3.4"}), M({"HIP", "1.2.3.4"})}));
}

void tst_CoreCOMQ::commandToClosedPortFails()
{
    m_core->disconnected(); // the processor stays "found"
    m_recorder->take();
    m_core->sendCommand("1", {"GetAll"});
    QCOMPARE(m_recorder->take(), QStringList({M({"LOGSENDFail", "\r\na1 GET OUT0 VWXYZ\r\n"})}));
}

QTEST_GUILESS_MAIN(tst_CoreCOMQ)
#include "tst_corecomq.moc"
