/*
 * Checks the telnet client's receive state machine, its send path and its limits against a real
 * loopback TCP peer. `Connection` listens on localhost and connects the client to it. It records
 * every `newData`, `echoLocal` and `endOfRecord` emission, and reads the client's outgoing bytes
 * on the server-side socket, using a trailing marker to find where they end. Most rows call
 * `receiveChunk` directly, bypassing the socket, then compare the delivered data, the emission
 * count, the replies written back, the echo flags and the record count. Other tests cover bytes
 * arriving through the socket, reconnection resetting negotiation, outgoing transposition, sending
 * while unconnected, and the bounds that drop a peer.
 */
#include "qtelnet.h"

#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

// Each int is narrowed with `char(b)`, keeping its low 8 bits, so 255 becomes the single byte 0xFF
// that telnet uses as IAC.
QByteArray B(std::initializer_list<int> bytes)
{
    QByteArray result;
    for (int b : bytes)
        result.append(char(b));
    return result;
}

// Telnet command bytes as used in the rows; on the wire each command follows an IAC byte.
const int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240, EOR = 239;
// Contains no CR, LF or 255 byte, so no line-end or escape rule can change it on its way out.
const QByteArray kMarker("#END#");

// A telnet client connected to a loopback peer, with everything it emits recorded.
struct Connection
{
    // Declared before `telnet`, so it is destroyed after the client. `peer` comes from
    // `nextPendingConnection` and is a child of the server, so it is freed with it.
    QTcpServer server;
    QTelnet telnet;
    QTcpSocket *peer = nullptr;
    // All `newData` payloads appended in arrival order; `dataChunks` counts emissions separately,
    // so a row can tell one emission from two.
    QByteArray data;
    int dataChunks = 0;
    // Each `echoLocal` value in order, so repeated emissions of the same value are counted.
    QList<bool> echoes;
    int records = 0;

    // Connects the recorders exactly once; `reconnect` can then be called again without doubling
    // each emission.
    bool open()
    {
        QObject::connect(&telnet, &QTelnet::newData, [this](const char *buff, int len) {
            data.append(buff, len);
            ++dataChunks;
        });
        QObject::connect(&telnet, &QTelnet::echoLocal, [this](bool echo) { echoes << echo; });
        QObject::connect(&telnet, &QTelnet::endOfRecord, [this] { ++records; });
        return reconnect();
    }

    bool reconnect()
    {
        // Listens only the first time, so later reconnections reuse the same server and port.
        if (!server.isListening() && !server.listen(QHostAddress::LocalHost))
            return false;
        // Drops any earlier connection so that a second call starts a new one; on the first call
        // the client is still unconnected.
        telnet.disconnectFromHost();
        telnet.connectToHost(QStringLiteral("127.0.0.1"), server.serverPort());
        // Blocks until the client's connection reaches the server, for at most 5 s.
        if (!server.waitForNewConnection(5000))
            return false;
        peer = server.nextPendingConnection();
        // The client may report itself connected only after its event loop runs, which `qWaitFor`
        // provides.
        return QTest::qWaitFor([this] { return telnet.isConnected(); }, 5000);
    }

    // Everything the client has written so far: a marker written behind it shows the end.
    QByteArray written()
    {
        // TCP keeps byte order, so everything the client queued earlier reaches the peer before
        // the marker. Reading until the marker arrives therefore yields exactly those bytes. Each
        // call consumes what it reads, so the next call sees only newer writes.
        telnet.write(kMarker);
        QByteArray bytes;
        const bool complete = QTest::qWaitFor([&] {
            bytes += peer->readAll();
            return bytes.endsWith(kMarker);
        }, 5000);
        // On timeout, returns the partial bytes in hex behind a label, so the failing comparison
        // shows what did arrive.
        if (!complete)
            return "(incomplete) " + bytes.toHex(' ');
        bytes.chop(kMarker.size());
        return bytes;
    }
};

} // namespace

class tst_QTelnet : public QObject
{
    Q_OBJECT

private slots:
    void receiveMachine_data();
    void receiveMachine();
    void bytesFromTheSocketTakeTheSamePath();
    void newConnectionForgetsEarlierAnswers();
    void transpose_data();
    void transpose();
    void sendDataWhileUnconnectedWritesNothing();
    void boundsDropThePeer_data();
    void boundsDropThePeer();
};

// Rows: received chunks; data handed out; number of newData emissions; bytes written back;
// echoLocal values; endOfRecord count.
void tst_QTelnet::receiveMachine_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("emissions");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QList<bool>>("echoes");
    QTest::addColumn<int>("records");

    using Chunks = QList<QByteArray>;
    // Used in rows that expect no `echoLocal` emission or no bytes at all.
    const QList<bool> none;
    const QByteArray nothing;

    QTest::newRow("CR LF becomes LF") << Chunks{B({65, 13, 10, 66})} << B({65, 10, 66}) << 1 << nothing << none << 0;
    QTest::newRow("CR NUL delivers the NUL") << Chunks{B({65, 13, 0, 66})} << B({65, 0, 66}) << 1 << nothing << none << 0;
    QTest::newRow("lone LF before data is dropped") << Chunks{B({65, 10, 66})} << B({65, 66}) << 1 << nothing << none << 0;
    QTest::newRow("CR CR gives one LF") << Chunks{B({13, 13})} << B({10}) << 1 << nothing << none << 0;
    QTest::newRow("LF LF gives one LF") << Chunks{B({10, 10})} << B({10}) << 1 << nothing << none << 0;
    // The CR at the end of the first chunk is held until the next chunk decides what it means. The
    // first emission carries only the data byte; the second carries LF and the following byte,
    // hence 2 emissions.
    QTest::newRow("line end pending across chunks")
        << Chunks{B({65, 13}), B({10, 66})} << B({65, 10, 66}) << 2 << nothing << none << 0;
    // A pending CR alone produces no `newData` at all, not an empty emission.
    QTest::newRow("chunk of a lone CR emits nothing") << Chunks{B({13})} << nothing << 0 << nothing << none << 0;
    QTest::newRow("IAC IAC is one 255") << Chunks{B({IAC, IAC})} << B({255}) << 1 << nothing << none << 0;
    QTest::newRow("CR before IAC is dropped") << Chunks{B({65, 13, IAC, IAC})} << B({65, 255}) << 1 << nothing << none << 0;
    // A command that is not handled is skipped with no reply. An SE outside a sub-negotiation is
    // skipped the same way, and data on either side is still delivered.
    QTest::newRow("other commands are ignored") << Chunks{B({65, IAC, 241, 66, IAC, SE})} << B({65, 66}) << 1 << nothing << none << 0;
    // The data before IAC EOR is delivered, and the record end is signalled separately.
    QTest::newRow("end of record") << Chunks{B({65, IAC, EOR})} << B({65}) << 1 << nothing << none << 1;

    // `echoLocal(false)` is emitted on each WILL ECHO, but DO is written only once, because the
    // client remembers it has already agreed.
    QTest::newRow("WILL ECHO twice: echo off twice, answered once")
        << Chunks{B({IAC, WILL, 1}), B({IAC, WILL, 1})} << nothing << 0 << B({IAC, DO, 1}) << QList<bool>{false, false} << 0;
    QTest::newRow("WILL suppress-go-ahead is refused")
        << Chunks{B({IAC, WILL, 3})} << nothing << 0 << B({IAC, DONT, 3}) << none << 0;
    QTest::newRow("WILL binary, 2 and end-of-record are accepted")
        << Chunks{B({IAC, WILL, 0, IAC, WILL, 2, IAC, WILL, 25})} << nothing << 0
        << B({IAC, DO, 0, IAC, DO, 2, IAC, DO, 25}) << none << 0;
    QTest::newRow("WILL terminal-type is refused") << Chunks{B({IAC, WILL, 24})} << nothing << 0 << B({IAC, DONT, 24}) << none << 0;
    QTest::newRow("DO ECHO: answered, then echo on")
        << Chunks{B({IAC, DO, 1})} << nothing << 0 << B({IAC, WILL, 1}) << QList<bool>{true} << 0;
    // The SEND request only gets an answer after DO terminal-type has been accepted. The reply is
    // IAC SB 24 IS (0), the terminal name, then IAC SE.
    QTest::newRow("DO terminal-type, then SEND gets the name")
        << Chunks{B({IAC, DO, 24}), B({IAC, SB, 24, 1, IAC, SE})} << nothing << 0
        << B({IAC, WILL, 24}) + B({IAC, SB, 24, 0}) + "QuorbelTerminal" + B({IAC, SE}) << none << 0;
    // Unlike ECHO, this option keeps no remembered answer, so each request gets its own WILL.
    QTest::newRow("DO NAWS is answered every time")
        << Chunks{B({IAC, DO, 31}), B({IAC, DO, 31})} << nothing << 0 << B({IAC, WILL, 31, IAC, WILL, 31}) << none << 0;
    QTest::newRow("DO of an unknown option is refused") << Chunks{B({IAC, DO, 5})} << nothing << 0 << B({IAC, WONT, 5}) << none << 0;
    // A repeated request for a state already agreed is not answered again: DO 0 twice gives one
    // WILL, and DONT 0 twice gives one WONT.
    QTest::newRow("DO then DONT, each answered once")
        << Chunks{B({IAC, DO, 0, IAC, DO, 0, IAC, DONT, 0, IAC, DONT, 0})} << nothing << 0
        << B({IAC, WILL, 0, IAC, WONT, 0}) << none << 0;
    QTest::newRow("WONT ECHO: echo on, then DONT")
        << Chunks{B({IAC, WONT, 1})} << nothing << 0 << B({IAC, DONT, 1}) << QList<bool>{true} << 0;
    QTest::newRow("DONT ECHO: WONT, then echo off")
        << Chunks{B({IAC, DONT, 1})} << nothing << 0 << B({IAC, WONT, 1}) << QList<bool>{false} << 0;
    // IAC ends the first chunk and WILL fills the second, so the parser state must survive across
    // chunks. The data byte before the command and the one after it come out as two emissions.
    QTest::newRow("negotiation split across chunks")
        << Chunks{B({65, IAC}), B({WILL}), B({3, 66})} << B({65, 66}) << 2 << B({IAC, DONT, 3}) << none << 0;
    // An IAC inside a sub-negotiation followed by anything but SE abandons it without a reply. The
    // byte after that IAC is dropped too, and data resumes with the next byte.
    QTest::newRow("sub-negotiation cut short is dropped")
        << Chunks{B({IAC, SB, 24, 1, IAC, 65, 66})} << B({66}) << 1 << nothing << none << 0;
    QTest::newRow("sub-negotiation of another option is ignored")
        << Chunks{B({IAC, SB, 31, 1, IAC, SE, 65})} << B({65}) << 1 << nothing << none << 0;
    // An IS sent by the peer is ignored: no data and no reply.
    QTest::newRow("terminal-type IS is ignored")
        << Chunks{B({IAC, SB, 24, 0, 65, IAC, SE})} << nothing << 0 << nothing << none << 0;
    // A doubled 255 where the option byte belongs abandons the sub-negotiation; the byte after it
    // is delivered as data.
    QTest::newRow("IAC IAC as sub-negotiation option is dropped")
        << Chunks{B({IAC, SB, IAC, IAC, 65})} << B({65}) << 1 << nothing << none << 0;
    // IAC SB inside an open sub-negotiation finishes the current one, answering its SEND, and
    // starts a new one. Each then gets a full answer.
    QTest::newRow("IAC SB inside a sub-negotiation answers and starts the next")
        << Chunks{B({IAC, SB, 24, 1, IAC, SB, 24, 1, IAC, SE})} << nothing << 0
        << (B({IAC, SB, 24, 0}) + "QuorbelTerminal" + B({IAC, SE})).repeated(2) << none << 0;
    // The SEND byte plus `MaxSubNegotiation - 1` filler bytes brings the contents to exactly
    // `MaxSubNegotiation` bytes, the most the client still answers.
    QTest::newRow("terminal-type SEND with the longest payload is still answered")
        << Chunks{B({IAC, SB, 24, 1}) + QByteArray(QTelnet::MaxSubNegotiation - 1, 'x') + B({IAC, SE})} << nothing << 0
        << B({IAC, SB, 24, 0}) + "QuorbelTerminal" + B({IAC, SE}) << none << 0;
    QTest::newRow("data around negotiation")
        << Chunks{B({65, IAC, DO, 24, 13, 10, 66})} << B({65, 10, 66}) << 1 << B({IAC, WILL, 24}) << none << 0;
}

// `receiveChunk` emits synchronously, so data, emission count, echoes and records can be compared
// right after the loop. `written()` then drains the replies the chunks queued.
void tst_QTelnet::receiveMachine()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QByteArray, data);
    QFETCH(int, emissions);
    QFETCH(QByteArray, written);
    QFETCH(QList<bool>, echoes);
    QFETCH(int, records);

    Connection c;
    QVERIFY(c.open());
    for (const QByteArray &chunk : chunks)
        c.telnet.receiveChunk(chunk.constData(), chunk.size());
    QCOMPARE(c.data, data);
    QCOMPARE(c.dataChunks, emissions);
    QCOMPARE(c.written(), written);
    QCOMPARE(c.echoes, echoes);
    QCOMPARE(c.records, records);
}

// Checks the same rules when bytes arrive through the socket. The trailing CR is held, so the
// first delivery is "ADDR 1" without it. The LF that arrives later completes the line end as a
// single LF.
void tst_QTelnet::bytesFromTheSocketTakeTheSamePath()
{
    Connection c;
    QVERIFY(c.open());
    c.peer->write(B({IAC, DO, 24}) + "ADDR 1\r");
    QTRY_COMPARE(c.data, QByteArray("ADDR 1"));
    c.peer->write("\nX");
    QTRY_COMPARE(c.data, QByteArray("ADDR 1\nX"));
    // Only the WILL reply to DO terminal-type was written; the received line itself produced no
    // output.
    QCOMPARE(c.written(), B({IAC, WILL, 24}));
}

// After reconnecting, the same WILL ECHO is answered again. This shows the remembered negotiation
// state is cleared per connection; otherwise the second `written()` would be empty.
void tst_QTelnet::newConnectionForgetsEarlierAnswers()
{
    Connection c;
    QVERIFY(c.open());
    const QByteArray willEcho = B({IAC, WILL, 1});
    c.telnet.receiveChunk(willEcho.constData(), willEcho.size());
    QCOMPARE(c.written(), B({IAC, DO, 1}));

    QVERIFY(c.reconnect());
    c.telnet.receiveChunk(willEcho.constData(), willEcho.size());
    QCOMPARE(c.written(), B({IAC, DO, 1}));
}

void tst_QTelnet::transpose_data()
{
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("wire");

    // Outside binary mode, LF goes out as CR LF, CR as CR NUL, and 255 is doubled. For "x\r\n",
    // the CR becomes CR NUL and the LF becomes CR LF, giving x, 13, 0, 13, 10.
    QTest::newRow("LF becomes CR LF") << false << QByteArray("a0 get addr\n") << QByteArray("a0 get addr\r\n");
    QTest::newRow("CR becomes CR NUL") << false << QByteArray("\r") << B({13, 0});
    QTest::newRow("a line ending in CR LF") << false << QByteArray("x\r\n") << B({'x', 13, 0, 13, 10});
    QTest::newRow("255 is doubled") << false << B({255}) << B({255, 255});
    // Once binary is agreed, line ends pass unchanged, but 255 is still doubled because it would
    // otherwise read as IAC.
    QTest::newRow("binary: LF stays") << true << QByteArray("a\n") << QByteArray("a\n");
    QTest::newRow("binary: CR stays") << true << QByteArray("\r") << QByteArray("\r");
    QTest::newRow("binary: 255 is doubled") << true << B({255}) << B({255, 255});
}

void tst_QTelnet::transpose()
{
    QFETCH(bool, binary);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, wire);

    Connection c;
    QVERIFY(c.open());
    // Accepts DO BINARY first and drains the WILL reply, so the later `written()` holds only the
    // transposed data.
    if (binary) {
        const QByteArray doBinary = B({IAC, DO, 0});
        c.telnet.receiveChunk(doBinary.constData(), doBinary.size());
        QCOMPARE(c.written(), B({IAC, WILL, 0}));
    }
    c.telnet.sendData(data);
    QCOMPARE(c.written(), wire);
}

// With no connection, `sendData` queues nothing, so `bytesToWrite` stays 0.
void tst_QTelnet::sendDataWhileUnconnectedWritesNothing()
{
    QTelnet telnet;
    telnet.sendData("a0 get addr\n");
    QCOMPARE(telnet.bytesToWrite(), 0);
    QVERIFY(!telnet.isConnected());
}

// Rows: what the peer sends (in one go, the receive machine gets it chunk by chunk with no
// event loop in between, so nothing written reaches the peer), the reason given.
void tst_QTelnet::boundsDropThePeer_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QString>("reason");

    // The exact text handed to the drop handler; it is compared whole.
    const QString endless = QStringLiteral("The device sent a telnet sub-negotiation longer than 256 bytes; the connection was closed.");
    QTest::newRow("a sub-negotiation that never ends")
        << B({IAC, SB, 24}) + QByteArray(100000, 'x') << endless;
    // Every escaped pair counts toward the limit, so doubling 255s does not keep an endless
    // sub-negotiation alive.
    QTest::newRow("a sub-negotiation of escaped 255s that never ends")
        << B({IAC, SB, 24}) + B({IAC, IAC}).repeated(50000) << endless;
    // Each DO NAWS queues a 3-byte WILL. With no event loop nothing is sent, so 30000 requests
    // would pile up 90000 bytes. The client drops the peer once 65535 bytes are waiting.
    QTest::newRow("option requests whose answers are never read")
        << B({IAC, DO, 31}).repeated(30000)
        << QStringLiteral("The device does not read what is sent to it (65535 bytes waiting); the connection was closed.");
}

void tst_QTelnet::boundsDropThePeer()
{
    QFETCH(QByteArray, received);
    QFETCH(QString, reason);

    Connection c;
    QVERIFY(c.open());
    QStringList reasons;
    qint64 waiting = -1;
    // Records each reason, and the write backlog at the moment of the drop, to show it never grew
    // past `MaxPendingWrite`.
    c.telnet.setDropHandler([&](const QString &text) {
        reasons << text;
        waiting = c.telnet.bytesToWrite();
    });
    const QByteArray after = QByteArrayLiteral("ADDR 1\r\n");
    c.telnet.receiveChunk(received.constData(), received.size());
    // The line that follows the bad input must not be delivered: once dropped, input from that
    // peer is discarded.
    c.telnet.receiveChunk(after.constData(), after.size());

    // Exactly one reason: the drop is reported once even though more input follows.
    QCOMPARE(reasons, QStringList{reason});
    QVERIFY(waiting <= QTelnet::MaxPendingWrite);
    QVERIFY(!c.telnet.isConnected());
    QCOMPARE(c.data, QByteArray()); // nothing of that peer is delivered any more
    // The peer sees the close only after the event loop runs, hence the retrying comparison.
    QTRY_COMPARE(c.peer->state(), QAbstractSocket::UnconnectedState);
    // After a drop, `sendData` refuses and returns false.
    QVERIFY(!c.telnet.sendData("a0 get addr\n"));

    // The next connection starts afresh.
    QVERIFY(c.reconnect());
    c.telnet.receiveChunk(after.constData(), after.size());
    // The fresh connection delivers the same line normally, converting CR LF to LF, so no state
    // from the dropped peer remains.
    QCOMPARE(c.data, QByteArray("ADDR 1\n"));
}

// Runs the tests under a `QCoreApplication` with no GUI.
QTEST_GUILESS_MAIN(tst_QTelnet)
#include "tst_qtelnet.moc"
