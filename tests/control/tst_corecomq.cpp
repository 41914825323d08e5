/*
 * Tests the serial link CoreCOMQ, and WorkerCOM in front of it, against simulated processors on
 * pseudo-terminals. Each test picks the ports a search may see through the static port-list
 * source, drives a search, a raw line or a command, and compares the log and message events a
 * LinkRecorder captured. A shared link finds processor 1 once in initTestCase, and the later slots
 * that use it rely on QtTest running them in declaration order. PtyPeer plays a far end that
 * floods, answers late or hangs up from a thread of its own. main doubles as a child entry that
 * runs one search under another user and prints its events.
 */
#include "corecomq.h"
#include "linkrecorder.h"
#include "simprocessor.h"
#include "workercom.h"

#include <QMutex>
#include <QSerialPort>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace DeviceProtocol;

namespace {

// M and L build the strings LinkRecorder stores for a message event and for a log line, so
// expected lists can be compared whole with QCOMPARE.
QString M(const QStringList &parts) { return LinkRecorder::message(parts); }
QString L(const QString &text) { return LinkRecorder::log(text); }

// Expected at the start of every search and again whenever the link leaves or closes a port, as
// the event lists below show.
const QString kDisconnected = QStringLiteral("Serial port is disconnected");

// The source is static and shared by every CoreCOMQ, so each test sets it before its own search.
// The lambda captures the list by value, so the list outlives the caller's argument.
void usePorts(const QStringList &names)
{
    CoreCOMQ::setPortListSource([names] { return names; });
}

// The exact bytes a search writes to a port where nobody answers: one addressProbe for each
// address from 1 to 15, in order, with nothing in between.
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

// A processor gone wrong on the far end of a pseudo-terminal. It runs in a thread of its
// own, so it can keep sending, or answer late, while the link under test runs. `answer`
// is called with every line the link sends and returns the replies, each with its delay.
class PtyPeer
{
public:
    // One scheduled write. delayMs counts from the moment the line that caused it was parsed, and
    // bytes go out verbatim, so they carry their own line end.
    struct Reply
    {
        int delayMs;
        QByteArray bytes;
    };
    using Answer = std::function<QList<Reply>(const QByteArray &line)>;

    // The pair is opened in raw mode, so no echo or line editing changes the bytes. The master is
    // non-blocking, so run can drain it until read fails instead of stalling its loop. When
    // openpty fails, the port name stays empty and no thread starts, which the tests check through
    // portName(). The thread is started last, after m_master and m_portName are set.
    explicit PtyPeer(Answer answer = {})
        : m_answer(std::move(answer))
    {
        char name[256] = {};
        termios raw {};
        ::cfmakeraw(&raw);
        if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0)
            return;
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_portName = QString::fromLocal8Bit(name);
        m_thread = std::thread([this] { run(); });
    }
    // The thread is stopped and joined before any descriptor is closed, so run never touches a
    // closed descriptor. closeMaster may already have run; the joinable and m_master checks make a
    // second call do nothing.
    ~PtyPeer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        closeMaster();
        if (m_slave >= 0)
            ::close(m_slave);
    }

    QString portName() const { return m_portName; }
    // Once the link has sent something, `unit` is written again and again until the end.
    void flood(const QByteArray &unit) { m_flood = unit.repeated(qMax(1, 65536 / unit.size())); }
    // The far end goes away: the port sees a hang-up.
    void closeMaster()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }
    // Returns a copy taken under the mutex, because run appends to the list from its own thread.
    QStringList receivedLines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    qint64 floodedBytes() const { return m_flooded; }

private:
    // Each pass polls for up to 10 ms, for input and also for room to write while flooding. It
    // drains every readable byte, cuts lines, records and answers them, then writes every reply
    // that is due and one flood chunk. The 10 ms poll bounds both how late a reply can go out and
    // how long a stop request takes to be seen.
    void run()
    {
        QByteArray pending;
        QList<QPair<qint64, QByteArray>> due;
        QElapsedTimer clock;
        clock.start();
        // Flooding waits for the first byte from the link, so nothing is written before the link
        // has opened the port and sent its probes.
        bool started = false;
        while (!m_stop) {
            pollfd fd {m_master, POLLIN, 0};
            if (started && !m_flood.isEmpty())
                fd.events |= POLLOUT;
            ::poll(&fd, 1, 10);
            char buffer[4096];
            ssize_t n;
            while ((n = ::read(m_master, buffer, sizeof buffer)) > 0) {
                started = true;
                pending.append(buffer, int(n));
                int end;
                // Lines end at '\n' and are trimmed, so "A1  GET ADDR\r\n" is recorded as "A1  GET
                // ADDR". A partial line stays in pending until its '\n' arrives, and blank lines
                // are skipped.
                while ((end = pending.indexOf('\n')) >= 0) {
                    const QByteArray line = pending.left(end).trimmed();
                    pending.remove(0, end + 1);
                    if (line.isEmpty())
                        continue;
                    {
                        QMutexLocker lock(&m_mutex);
                        m_lines << QString::fromLatin1(line);
                    }
                    if (m_answer) {
                        // Each reply gets its own deadline, clock time at parse plus its delay, so
                        // several replies to one line can go out at different times.
                        for (const Reply &reply : m_answer(line))
                            due.append({clock.elapsed() + reply.delayMs, reply.bytes});
                    }
                }
            }
            // An index loop, because removing an entry shifts the rest. The list keeps its order,
            // so replies due at the same time go out in the order they were produced.
            for (int i = 0; i < due.size();) {
                if (due.at(i).first <= clock.elapsed()) {
                    // The master is non-blocking and may accept only part of a reply; writeAll
                    // keeps writing until all of it is out.
                    writeAll(due.at(i).second);
                    due.removeAt(i);
                } else {
                    ++i;
                }
            }
            // One write per pass, and only when poll reported room. A partial write still counts
            // toward m_flooded, and the next write starts again from the beginning of m_flood, so
            // a unit can be cut part-way through on the wire.
            if (started && !m_flood.isEmpty() && (fd.revents & POLLOUT)) {
                const ssize_t written = ::write(m_master, m_flood.constData(), size_t(m_flood.size()));
                if (written > 0)
                    m_flooded += written;
            }
            if (fd.revents & (POLLHUP | POLLERR))
                QThread::msleep(5); // the link has closed the port; do not spin on it
        }
    }
    // Writes until every byte is out, sleeping 1 ms whenever the master takes nothing. It gives up
    // once m_stop is set, so a link that never reads cannot hold up closeMaster or the destructor.
    void writeAll(const QByteArray &bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size() && !m_stop) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0)
                done += n;
            else
                QThread::msleep(1);
        }
    }

    // Called on the peer's thread for every non-blank line; an empty Answer means the peer never
    // replies.
    Answer m_answer;
    int m_master = -1;
    int m_slave = -1;
    QString m_portName;
    QByteArray m_flood;
    // Set by the test thread and read by run, hence atomic. m_flooded is atomic for the same
    // reason, in the other direction.
    std::atomic<bool> m_stop {false};
    std::atomic<qint64> m_flooded {0};
    // Guards m_lines only. It is mutable so that the const receivedLines can lock it.
    mutable QMutex m_mutex;
    QStringList m_lines;
    std::thread m_thread;
};

// Processors at `addresses` answering their probes at once; type requests get what
// `type` returns for the address (no reply when it returns nothing).
PtyPeer::Answer stackedProcessors(QList<int> addresses,
                                  std::function<QList<PtyPeer::Reply>(int address)> type)
{
    // Only the probe line equal to "A1  GET ADDR" is answered, with one ADDR line for every entry
    // of addresses, duplicates included, all at once. The other probe lines get nothing.
    return [addresses, type](const QByteArray &line) {
        QList<PtyPeer::Reply> replies;
        if (line == "A1  GET ADDR") {
            for (int address : addresses)
                replies.append({0, "ADDR " + QByteArray::number(address) + "\r\n"});
        } else if (line.startsWith('a') && line.endsWith(" GET TYPE INF")) {
            // The address is the text between the leading 'a' and the first space: for "a12 GET
            // TYPE INF", indexOf(' ') is 3, so mid(1, 2) gives "12", which becomes 12.
            replies = type(line.mid(1, line.indexOf(' ') - 1).toInt());
        } else if (line.startsWith('a') && line.endsWith(" GET HIP")) {
            replies.append({0, "HIP 10.0.0.7\r\n"});
        }
        return replies;
    };
}

// Reads VmRSS, which /proc reports in kB. A line "VmRSS:\t  12345 kB" becomes "12345 kB" after
// mid(6) and trimmed(); its first word, 12345, times 1024 gives 12641280 bytes. It returns 0 when
// the file cannot be read or has no such line.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// The name of the group that owns a file, empty when it has none.
QString groupOf(const QString &path)
{
    // The group comes from the file's gid. It is empty when stat fails or when no group entry
    // exists for that gid.
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    const group *entry = ::getgrgid(info.st_gid);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString();
}

// The child of portTheUserMayNotOpenNamesTheReason, run as another user: a search of
// `port` through WorkerCOM, as the application makes it, with every event it reports
// printed on a line of its own.
int searchAsChild(const QString &port)
{
    // Runs in the child process started by portTheUserMayNotOpenNamesTheReason. The events are
    // printed in the recorder's own string form, so the parent can compare them with L and M. Exit
    // code 3 means no final message arrived within 5 s, which the parent tells apart from 0 and
    // from setpriv's own codes.
    WorkerCOM worker;
    LinkRecorder recorder(&worker);
    usePorts({port});
    worker.searchDevice();
    // A search ends with SearchFail or a DEVICELIST message, and either one is the last message
    // recorded when it comes.
    const bool ended = QTest::qWaitFor([&] {
        return !recorder.messages.isEmpty()
               && (recorder.messages.last().first() == QLatin1String("SearchFail")
                   || recorder.messages.last().first() == QLatin1String("DEVICELIST"));
    }, 5000);
    QTextStream(stdout) << recorder.events.join(QLatin1Char('\n')) << '\n';
    return ended ? 0 : 3;
}

// CPU time used so far by the calling thread, in milliseconds.
qint64 threadCpuMs()
{
    // RUSAGE_THREAD counts only the calling thread. User and system time are added together: 0.25
    // s of user and 0.1 s of system time give (250000 + 100000) / 1000 = 350 ms.
    rusage usage {};
    ::getrusage(RUSAGE_THREAD, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

} // namespace

// QtTest runs the slots in declaration order. commandsOnceFound, getNetRepliesBecomeMessages and
// receivePathCutsLinesAcrossChunks use the shared link while its port is open.
// commandToClosedPortFails closes that port, so it has to come after them.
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
    void sendingPeerIsDropped_data();
    void sendingPeerIsDropped();
    void repeatedAddressRepliesMakeOneEntry();
    void lateTypeReplyCompletesNoOtherEntry_data();
    void lateTypeReplyCompletesNoOtherEntry();
    void vanishedPortIsClosedAndStopsTheWorker();
    void vanishedPortEndsItsSearchWindow();
    void lostPortIsReportedAndFailsTheLinesThatFollow();
    void portTheUserMayNotOpenNamesTheReason();

private:
    // One processor found once for the tests that need a found processor.
    SimSerialLine m_line;
    // Created in initTestCase. Members are destroyed in reverse order of declaration, so the
    // recorder and the link go before m_line.
    std::unique_ptr<CoreCOMQ> m_core;
    std::unique_ptr<LinkRecorder> m_recorder;
};

// After the search, take() and clearReceived() empty both logs, so each later test sees only its
// own events and bytes.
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
    // Resets the shared port-list source that the tests set through usePorts.
    CoreCOMQ::setPortListSource({});
}

void tst_CoreCOMQ::commandsBeforeAProcessorIsFoundAreRefused()
{
    // A fresh link has found no processor. A valid command, an empty one and an unknown one all
    // get the same refusal, so that check comes before any check of address or keyword.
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

    // handleLine always logs the raw line as LOGResponse first, then emits at most one parsed
    // message. The HIP row shows leading zeros dropped from each part, the RIP row shows a leading
    // "\n" kept in the log but not in the value, and the out0vmft row shows the keyword matched in
    // any case.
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
    // The line is fed straight in, with no port open, so only the parsing is tested here.
    core.handleLine(line);
    QCOMPARE(recorder.take(), events);
}

void tst_CoreCOMQ::searchWithoutSerialPorts()
{
    // No waiting before take(): with no ports, both events are emitted inside slotSearchDevice
    // itself.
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
    // Holding busyLine open first makes the link's own open fail. emptyLine has no processor, so
    // its probe window runs out with no answer.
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

// Processor 1's address reply also carries a model line, sent before any type request. The
// expected events show it only logged. Types are then asked one address at a time, a1 and then a2,
// each after the previous reply.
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
    // The first 15 received lines are the probes, so only the type requests follow them.
    QCOMPARE(stacked.receivedLines().mid(15), QStringList({"a1 GET TYPE INF", "a2 GET TYPE INF"}));
    QVERIFY(later.receivedData().isEmpty()); // the search stops at the first port that answers
}

// Three searches side by side (each has its own port), so the wait is paid once.
void tst_CoreCOMQ::typePhaseIsBounded()
{
    // The members are declared in this order so that the recorder attaches to a core that is
    // already constructed.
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
        // The port list is global, so this loop works only because slotSearchDevice reads the list
        // when called; the next pass replaces it.
        usePorts({s->line.portName()});
        s->core.slotSearchDevice();
    }
    QElapsedTimer clock;
    clock.start();
    for (Scenario *s : {&silent, &mixed, &blank}) {
        QTRY_VERIFY_WITH_TIMEOUT(s->recorder.contains(M({"SearchFail"}))
                                     || s->recorder.events.last().startsWith(M({"DEVICELIST"})), 6000);
    }
    // All three searches run at the same time, so the whole wait is bounded by a single probe
    // window plus a single type window.
    QVERIFY(clock.elapsed() < 4000); // one probe window and one type window

    // Nobody tells its type: the port is closed and the search fails.
    QCOMPARE(silent.recorder.take().mid(4),
             QStringList({L("Device \"1\" did not report its type"), L(kDisconnected), M({"SearchFail"})}));
    // After a search that failed on type, the processor is not kept as found, so commands are
    // refused.
    silent.core.sendCommand("1", {"GetAll"});
    QCOMPARE(silent.recorder.take(),
             QStringList({L("Failed to send command. Please re-check the device and reconnect again.")}));

    // The silent one is left out, the next is asked and found.
    const QStringList mixedEvents = mixed.recorder.take();
    // Only the last five events are compared: processor 1's timeout, then processor 2 asked and
    // found.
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
    // All 15 probes have been written, so the first search is inside its probe window when it is
    // restarted.
    QVERIFY(emptyLine.waitForLineCount(15));

    // Restarted mid-window with no ports: it fails at once, and the window of the first
    // search, still running, must not end the new one a second time.
    usePorts({});
    recorder.take();
    core.slotSearchDevice();
    QCOMPARE(recorder.take(), QStringList({L(kDisconnected), M({"SearchFail"})}));
    // Waits past the first search's window: the old timer must end nothing, so no events may
    // follow.
    QTest::qWait(CoreCOMQ::SearchWindowMs + 200);
    QCOMPARE(recorder.take(), QStringList());
}

void tst_CoreCOMQ::commandsOnceFound_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("events");
    // The exact bytes expected on the line; an empty array means the command writes nothing.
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
    // SetOut3 needs five parts; with four, it is refused with a message naming the device and
    // output and nothing is sent.
    QTest::newRow("crop rectangle with four parts")
        << "2" << QStringList{"SetOut3", "10.20.1910.1070"}
        << QStringList{L("Fail to configure coordinate 3 to device 2 output 3, unknow command.")} << QByteArray();
    // A mode other than the ones SETNET accepts sends nothing and logs nothing.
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

    // Cleared first, so receivedData holds this row's bytes only.
    m_line.clearReceived();
    m_core->sendCommand(address, command);
    QCOMPARE(m_recorder->take(), events);

    // A marker command behind it shows that nothing else went out before.
    m_core->sendCommand("1", {"LoadMode3"});
    QVERIFY(m_line.waitForLine("a1 SET VWPSM3"));
    QCOMPARE(m_line.receivedData(), wire + "\r\na1 SET VWPSM3\r\n");
    // Drops the marker's own events, so the next row starts with an empty recorder.
    m_recorder->take();
}

void tst_CoreCOMQ::getNetRepliesBecomeMessages()
{
    // The four replies are parsed into messages in the order the processor sends them. Filtering
    // out the LOGSEND and LOGResponse events leaves just those values.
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
    // The chunk ends part-way through a line. "ADD" waits in the link's buffer until "R02\r\n"
    // completes it.
    m_line.sendRaw("ADDR01\r\nADD");
    QTRY_VERIFY(m_recorder->contains(M({"LOGResponse", "ADDR01"})));
    m_line.sendRaw("R02\r\n");
    // The link cuts lines at '\r', so the '\n' that followed the first line becomes the start of
    // the next one, which is logged as "\nADDR02".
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
    // disconnected() closes the port but leaves processor 1 found. The command is therefore built
    // in full and fails at the write (LOGSENDFail), instead of being refused.
    m_core->disconnected(); // the processor stays "found"
    m_recorder->take();
    m_core->sendCommand("1", {"GetAll"});
    QCOMPARE(m_recorder->take(), QStringList({M({"LOGSENDFail", "\r\na1 GET OUT0 VWXYZ\r\n"})}));
}

void tst_CoreCOMQ::sendingPeerIsDropped_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QString>("reason");

    // Each reason follows the port name in the log line; the limits it names are the ones the link
    // enforces on a flooding peer.
    QTest::newRow("endless text without a line end")
        << QByteArray("x") << QStringLiteral(" sent a line of more than 256 characters, serial port closed");
    QTest::newRow("a flood of address lines")
        << QByteArray("a0 ADDR 1\r\n") << QStringLiteral(" sent more than 500 lines in a second, serial port closed");
}

void tst_CoreCOMQ::sendingPeerIsDropped()
{
    QFETCH(QByteArray, unit);
    QFETCH(QString, reason);

    // A peer with no answers: it only floods, starting once the link has sent its first probe
    // bytes.
    PtyPeer peer;
    QVERIFY(!peer.portName().isEmpty());
    peer.flood(unit);
    CoreCOMQ core;
    LinkRecorder recorder(&core);
    usePorts({peer.portName()});
    const qint64 memoryBefore = residentBytes();
    QElapsedTimer clock;
    clock.start();
    core.slotSearchDevice();

    // Dropped well inside its probe window, and the search goes on (here: to its end).
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"SearchFail"})), 5000);
    // The peer must be dropped well before the probe window would have ended by itself.
    QVERIFY2(clock.elapsed() < CoreCOMQ::SearchWindowMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(peer.floodedBytes() > 0);
    const QStringList events = recorder.take();
    QVERIFY2(events.contains(L(peer.portName() + reason)), qPrintable(events.mid(0, 5).join('\n')));
    QCOMPARE(events.mid(events.size() - 2), QStringList({L(kDisconnected), M({"SearchFail"})}));
    // The link logs no more lines than MaxLinesPerSecond before it closes the port.
    QVERIFY(events.filter(QStringLiteral("message LOGResponse|")).size() <= CoreCOMQ::MaxLinesPerSecond);
    // The search never reached the type phase on this port.
    QVERIFY(peer.receivedLines().filter(QStringLiteral("GET TYPE INF")).isEmpty());
    // The link's memory may grow by less than 32 MiB over the whole flood, whatever the flood
    // sends.
    QVERIFY2(residentBytes() - memoryBefore < 32 * 1024 * 1024,
             qPrintable(QString::number(residentBytes() - memoryBefore)));
}

void tst_CoreCOMQ::repeatedAddressRepliesMakeOneEntry()
{
    // Forty answers from address 1, then addresses 2 to 20: one entry per address, and no
    // more than the fifteen probed ones, each asked its type once.
    QList<int> addresses;
    // The first probe gets 59 ADDR lines: 40 from address 1, then addresses 2 to 20. The expected
    // entries are 1 to 15, each asked its type once and in order; 16 to 20 lie outside the probed
    // range.
    for (int i = 0; i < 40; ++i)
        addresses << 1;
    for (int address = 2; address <= 20; ++address)
        addresses << address;
    PtyPeer peer(stackedProcessors(addresses, [](int) {
        return QList<PtyPeer::Reply>{{0, "TYPE TX14KR-B57-316\r\n"}};
    }));
    CoreCOMQ core;
    LinkRecorder recorder(&core);
    usePorts({peer.portName()});
    core.slotSearchDevice();

    QStringList expected{"DEVICELIST"};
    QStringList requests;
    for (int address = 1; address <= 15; ++address) {
        expected << QStringLiteral("%1,CAP4").arg(address);
        requests << QStringLiteral("a%1 GET TYPE INF").arg(address);
    }
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M(expected)), 5000);
    QCOMPARE(peer.receivedLines().mid(15), requests);
}

void tst_CoreCOMQ::lateTypeReplyCompletesNoOtherEntry_data()
{
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<bool>("secondAnswers");
    QTest::addColumn<QStringList>("tail");

    const QString missed1 = L("Device \"1\" did not report its type");
    const QString late = L("Late type reply ignored");
    const QString ask2 = M({"LOGSEND", "\r\na2 GET TYPE INF\r\n"});
    const QString four = M({"LOGResponse", "TYPE TX14KR-B57-316"});
    // The ending expected when processor 2 never reports its type.
    const QStringList failed{L("Device \"2\" did not report its type"), L(kDisconnected), M({"SearchFail"})};

    // Processor 1 answers 200 ms after its window, while the line is kept quiet.
    QTest::newRow("late answer, next one silent") << 1700 << false << (QStringList{missed1, four, late, ask2} + failed);
    // Processor 1 answers after the quiet wait, while processor 2 is asked: too slow to be
    // processor 2's answer, so processor 2 is asked again.
    QTest::newRow("later answer, next one silent")
        << 2600 << false << (QStringList{missed1, ask2, four, late, ask2} + failed);
    QTest::newRow("late answer, next one answers")
        << 1700 << true
        << QStringList{missed1, four, late, ask2, M({"LOGResponse", "TYPE TX19KR-B57-316"}),
                       M({"SearchDeviceByCOM", "PORT"}), M({"DEVICELIST", "2,CAP9"})};
}

void tst_CoreCOMQ::lateTypeReplyCompletesNoOtherEntry()
{
    QFETCH(int, lateMs);
    QFETCH(bool, secondAnswers);
    QFETCH(QStringList, tail);

    // Processor 1 answers its type only after lateMs; processor 2 answers at once, or never.
    PtyPeer peer(stackedProcessors({1, 2}, [=](int address) {
        if (address == 1)
            return QList<PtyPeer::Reply>{{lateMs, "TYPE TX14KR-B57-316\r\n"}};
        if (secondAnswers)
            return QList<PtyPeer::Reply>{{0, "TYPE TX19KR-B57-316\r\n"}};
        return QList<PtyPeer::Reply>{};
    }));
    CoreCOMQ core;
    LinkRecorder recorder(&core);
    usePorts({peer.portName()});
    core.slotSearchDevice();

    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"SearchFail"})) || recorder.contains(M({"DEVICELIST", "2,CAP9"})),
                             10000);
    QStringList events;
    // Responses are trimmed, so lines logged with a leading "\n" compare equal to tail entries:
    // "message LOGResponse|\nTYPE TX14KR-B57-316" becomes "message LOGResponse|TYPE
    // TX14KR-B57-316".
    for (const QString &event : recorder.take()) {
        const QString response = QStringLiteral("message LOGResponse|");
        events << (event.startsWith(response) ? response + event.mid(response.size()).trimmed() : event);
    }
    // Processor 1's late reply must never be credited to address 2.
    QVERIFY(events.filter(QStringLiteral("2,CAP4")).isEmpty());
    // The comparison starts at the first tail event, so whatever came before it does not matter.
    const int from = events.indexOf(tail.first());
    QVERIFY(from >= 0);
    tail.replaceInStrings(QStringLiteral("|PORT"), QLatin1Char('|') + peer.portName());
    QCOMPARE(events.mid(from), tail);
}

void tst_CoreCOMQ::vanishedPortIsClosedAndStopsTheWorker()
{
    PtyPeer peer(stackedProcessors({1}, [](int) {
        return QList<PtyPeer::Reply>{{0, "TYPE TX14KR-B57-316\r\n"}};
    }));
    // Registered under this name so that queued signals carrying the type can cross from the
    // worker thread to the recorder.
    qRegisterMetaType<QList<QString>>("QList<QString>");
    // The link runs in a thread of its own, as in the application, so its CPU time shows.
    struct Worker
    {
        QThread thread;
        CoreCOMQ *core = new CoreCOMQ;
        Worker() { core->moveToThread(&thread), thread.start(); }
        // The core is deleted inside its own thread, through a blocking call, before the thread is
        // stopped, since a QObject's timers and sockets belong to its thread.
        ~Worker()
        {
            QMetaObject::invokeMethod(core, [this] { delete core; }, Qt::BlockingQueuedConnection);
            thread.quit();
            thread.wait();
        }
    } worker;
    CoreCOMQ *core = worker.core;
    LinkRecorder recorder(core);
    // Runs the call in the core's thread and waits for it, so threadCpuMs measures that thread and
    // not the test's.
    const auto inWorker = [&](std::function<void()> call) {
        QMetaObject::invokeMethod(core, std::move(call), Qt::BlockingQueuedConnection);
    };
    usePorts({peer.portName()});
    QMetaObject::invokeMethod(core, &CoreCOMQ::slotSearchDevice, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"DEVICELIST", "1,CAP4"})), 5000);
    recorder.take();

    // The far end hangs up. After 200 ms for the link to react, the CPU time spent over the next
    // second must stay below 200 ms, so the link is not spinning on the dead port.
    peer.closeMaster();
    QTest::qWait(200);
    qint64 cpuBefore = 0, cpuAfter = 0;
    inWorker([&] { cpuBefore = threadCpuMs(); });
    QTest::qWait(1000);
    inWorker([&] { cpuAfter = threadCpuMs(); });
    QVERIFY2(cpuAfter - cpuBefore < 200, qPrintable(QStringLiteral("%1 ms of CPU in 1 s").arg(cpuAfter - cpuBefore)));

    QStringList events = recorder.take();
    // Exactly two events: the failure with the system's reason, then the disconnect.
    QCOMPARE(events.size(), 2);
    QVERIFY2(events.first().startsWith(L(peer.portName() + " failed ("))
                 && events.first().endsWith("), serial port closed"),
             qPrintable(events.first()));
    QCOMPARE(events.last(), L(kDisconnected));

    // The processor is no longer found: commands are refused, not written into the void.
    QMetaObject::invokeMethod(core, [core] { core->sendCommand("1", {"GetAll"}); }, Qt::QueuedConnection);
    QTRY_VERIFY(!recorder.events.isEmpty());
    QCOMPARE(recorder.take(),
             QStringList({L("Failed to send command. Please re-check the device and reconnect again.")}));
}

void tst_CoreCOMQ::vanishedPortEndsItsSearchWindow()
{
    PtyPeer gone;
    PtyPeer next(stackedProcessors({3}, [](int) {
        return QList<PtyPeer::Reply>{{0, "TYPE TX14KR-B57-316\r\n"}};
    }));
    CoreCOMQ core;
    LinkRecorder recorder(&core);
    usePorts({gone.portName(), next.portName()});
    core.slotSearchDevice();
    // All 15 probes have reached the gone peer, so its probe window is running when it hangs up.
    QTRY_COMPARE(gone.receivedLines().size(), 15);

    QElapsedTimer clock;
    clock.start();
    gone.closeMaster();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(L(next.portName() + " connected successfully")), 3000);
    // The next port is opened within half a window of the hang-up, so a closed port ends its
    // window early instead of waiting it out.
    QVERIFY2(clock.elapsed() < CoreCOMQ::SearchWindowMs / 2, qPrintable(QString::number(clock.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"DEVICELIST", "3,CAP4"})), 5000);
    const QStringList events = recorder.take();
    const int failed = events.indexOf(QRegularExpression("^log " + QRegularExpression::escape(gone.portName())
                                                         + " failed \\(.*\\), serial port closed$"));
    QVERIFY(failed > 0);
    QCOMPARE(events.mid(failed + 1, 2),
             QStringList({L(kDisconnected), L(next.portName() + " connected successfully")}));
}

// The serial link as the interface has it (WorkerCOM): a port that fails once its processors
// were found is reported with the reason, and the lines sent after it fail each.
void tst_CoreCOMQ::lostPortIsReportedAndFailsTheLinesThatFollow()
{
    SimSerialLine line;
    QVERIFY(line.isValid());
    line.addProcessor(SimProcessor::fourOutputs(1));
    WorkerCOM worker;
    LinkRecorder recorder(&worker);
    usePorts({line.portName()});
    worker.searchDevice();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(M({"DEVICELIST", "1,CAP4"})), 5000);
    recorder.take();

    line.hangUp();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.contains(L(kDisconnected)), 3000);
    const QStringList events = recorder.take();
    QCOMPARE(events.size(), 3);
    // mid(4) strips the "log " that L puts in front, leaving the log text, which PortFail must
    // carry unchanged.
    const QString reason = events.first().mid(4);
    QVERIFY2(reason.startsWith(line.portName() + " failed (") && reason.endsWith("), serial port closed"),
             qPrintable(reason));
    QCOMPARE(events.mid(1), QStringList({M({"PortFail", line.portName(), reason}), L(kDisconnected)}));

    // What an apply sends next goes nowhere, and says so line by line.
    worker.sendCommand("1", {"SetEachOutResolution", "1", "3"});
    worker.sendCommand("1", {"SetOut1", "1.0.959.539.0"});
    QTRY_COMPARE(recorder.messages.size(), 2);
    QCOMPARE(recorder.messages, (QList<QList<QString>>{{"LOGSENDFail", "\r\na1 SET OUT1 VFMT3\r\n"},
                                                       {"LOGSENDFail", "\r\na1 SET OUT1 VWXYZ 1.0.959.539.0\r\n"}}));
}

// A user outside the group of the port's device: the search says what the system said, and
// what the user can do about it. The search runs in a child process as "nobody" (root opens
// every device), on a pseudo-terminal that only its owner, root, and the group tty may open.
void tst_CoreCOMQ::portTheUserMayNotOpenNamesTheReason()
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("setpriv (util-linux) is missing: no way to search as a user without access to the port");
    SimSerialLine line;
    QVERIFY(line.isValid());
    const QString port = line.portName();
    QProcess child;
    // Runs this same binary with --search-port, which main routes to searchAsChild. --clear-groups
    // drops supplementary groups, so no group membership opens the port for the child.
    child.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups",
                          QCoreApplication::applicationFilePath(), "--search-port", port});
    QVERIFY(child.waitForFinished(20000));
    // setpriv's own exit codes where it cannot start the test as nobody (a folder on the way
    // that others may not enter, say).
    if (child.exitCode() == 126 || child.exitCode() == 127)
        QSKIP(qPrintable("the test cannot run as nobody: " + QString::fromLocal8Bit(child.readAllStandardError())));
    QCOMPARE(child.exitCode(), 0);
    const QStringList events = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);

    // The expected reason quotes the system's own text for EACCES and the group that owns the
    // port, as groupOf reads it.
    const QString reason = port + " connect failed: " + qt_error_string(EACCES)
                           + ". Lumetra needs read and write access to the serial port: add your user to the group"
                             " that owns it (" + groupOf(port) + ") and log in again.";
    // Two disconnects, at the start and before the port, then the reason both as a log line and as
    // PortFail, then the search's failing end.
    QCOMPARE(events, QStringList({L(kDisconnected), L(kDisconnected), L(reason), M({"PortFail", port, reason}),
                                  L(kDisconnected), M({"SearchFail"})}));
}

// A main of its own, so the child mode is handled before QTest parses the arguments; only exactly
// two arguments starting with --search-port select it.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--search-port") == 0)
        return searchAsChild(QString::fromLocal8Bit(argv[2]));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_CoreCOMQ test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_corecomq.moc"
