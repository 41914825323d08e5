/*
 * Simulates processors that answer commands on a line. SimLine splits incoming bytes into lines at
 * CR or LF and records each one. Unless silent, it answers commands of the form "A<n> ..." from
 * each matching processor's canned replies or from answer(), and sends the reply through the
 * subclass's writeToLink(). SimSerialLine serves the master side of a pseudo-terminal, read
 * through a socket notifier or, at a set byte rate, by a pacing thread that posts chunks back to
 * the object's thread. SimTelnetServer keeps one loopback TCP client at a time, strips telnet
 * commands with a byte-wise state machine and passes the remaining data to the same line handling.
 */
#include "simprocessor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Telnet command and option codes as the protocol defines them.
const unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
const unsigned char TERMINAL_TYPE = 24, IS = 0, SEND = 1;

QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray result;
    for (unsigned char b : list)
        result.append(char(b));
    return result;
}

// The condition is checked before the deadline is, so one that already holds succeeds even with a
// zero timeout. Events are processed while waiting, so queued data keeps arriving.
bool spinUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace

// Only the address and model are set; every other field keeps its default.
SimProcessor SimProcessor::fourOutputs(int address)
{
    SimProcessor p;
    p.address = address;
    p.model = QStringLiteral("TX14KR-B57-316");
    return p;
}

SimProcessor SimProcessor::nineOutputs(int address)
{
    SimProcessor p;
    p.address = address;
    p.model = QStringLiteral("TX19KR-B57-316");
    return p;
}

// --- SimLine ---------------------------------------------------------------------------

SimLine::SimLine(QObject *parent)
    : QObject(parent)
{
}

// Duplicate addresses are kept: processor() returns the first, while handleLine() answers from
// each.
void SimLine::addProcessor(const SimProcessor &processor)
{
    m_processors << processor;
}

// The pointer goes into m_processors and may no longer be valid once addProcessor() grows the
// list.
SimProcessor *SimLine::processor(int address)
{
    for (SimProcessor &p : m_processors) {
        if (p.address == address)
            return &p;
    }
    return nullptr;
}

void SimLine::clearReceived()
{
    // m_pending is kept, so an unfinished line still completes with later bytes.
    m_lines.clear();
    m_data.clear();
}

bool SimLine::waitForLine(const QString &line, int timeoutMs)
{
    return spinUntil([&] { return m_lines.contains(line); }, timeoutMs);
}

bool SimLine::waitForLineCount(int count, int timeoutMs)
{
    return spinUntil([&] { return m_lines.size() >= count; }, timeoutMs);
}

void SimLine::receiveData(const QByteArray &data)
{
    // m_data keeps the raw bytes, NULs and line ends included.
    m_data += data;
    // "A1 GET ADDR\r\n" gives one line "A1 GET ADDR". The \n after \r ends an empty line, which is
    // skipped, and NUL bytes are dropped.
    for (char c : data) {
        if (c == '\r' || c == '\n') {
            const QString line = QString::fromLatin1(m_pending).trimmed();
            m_pending.clear();
            if (!line.isEmpty())
                handleLine(line);
        } else if (c != '\0') {
            m_pending.append(c);
        }
    }
}

void SimLine::handleLine(const QString &line)
{
    // Recorded and signalled even when silent; only the answer is suppressed.
    m_lines << line;
    emit lineReceived(line);
    if (m_silent)
        return;

    // "a2  get  type" gives address 2 and the words "get  type", which simplified() turns into
    // "get type" and the command "GET TYPE".
    static const QRegularExpression addressed(QStringLiteral("^[aA](\\d+)\\s*(.*)$"));
    const QRegularExpressionMatch match = addressed.match(line);
    if (!match.hasMatch() || m_processors.isEmpty())
        return;
    const int address = match.captured(1).toInt();
    const QString words = match.captured(2).simplified();
    const QString command = words.toUpper();

    for (int i = 0; i < m_processors.size(); ++i) {
        SimProcessor &p = m_processors[i];
        // Address 0 reaches only the first processor in the list. Processors sharing an address
        // each send their own reply.
        if (p.address != address && !(address == 0 && i == 0))
            continue;
        // Canned replies are keyed by the upper-cased command and take precedence over answer(),
        // so a canned SET leaves the fields unchanged. An empty reply sends nothing.
        const QString reply = p.replies.contains(command) ? p.replies.value(command)
                                                          : answer(p, command, words);
        if (!reply.isEmpty())
            writeToLink(reply.toLatin1() + "\r\n");
    }
}

QString SimLine::answer(SimProcessor &p, const QString &command, const QString &words)
{
    if (command == QLatin1String("GET ADDR"))
        return QStringLiteral("ADDR %1").arg(p.address);
    if (command == QLatin1String("GET TYPE INF") || command == QLatin1String("GET TYPE"))
        return QStringLiteral("TYPE ") + p.model;
    if (command == QLatin1String("GET HIP"))
        return QStringLiteral("HIP ") + p.hostAddress;
    if (command == QLatin1String("GET NMK"))
        return QStringLiteral("NMK ") + p.netMask;
    if (command == QLatin1String("GET RIP"))
        return QStringLiteral("RIP ") + p.router;
    if (command == QLatin1String("GET DHCP"))
        return p.dhcp ? QStringLiteral("DHCP 1") : QStringLiteral("DHCP 0");

    const QStringList parts = words.split(QLatin1Char(' '));
    if (parts.size() == 3 && command.startsWith(QLatin1String("SET "))) {
        const QString what = parts.at(1).toUpper();
        if (what == QLatin1String("HIP"))
            p.hostAddress = parts.at(2);
        else if (what == QLatin1String("NMK"))
            p.netMask = parts.at(2);
        else if (what == QLatin1String("RIP"))
            p.router = parts.at(2);
        else if (what == QLatin1String("DHCP"))
            p.dhcp = parts.at(2) == QLatin1String("1");
    }
    // "SET OUT0 VFMT12" gives the reply "OUT0 VMFT12", carrying the same number.
    static const QRegularExpression resolution(QStringLiteral("^SET OUT0 VFMT(\\d+)$"));
    const QRegularExpressionMatch match = resolution.match(command);
    if (match.hasMatch())
        return QStringLiteral("OUT0 VMFT") + match.captured(1);
    return QString();
}

// --- SimSerialLine ---------------------------------------------------------------------

SimSerialLine::SimSerialLine(QObject *parent)
    : SimLine(parent)
{
    // The slave starts in raw mode, so bytes pass through without echo or CR/LF translation.
    char name[128] = {};
    struct termios raw;
    ::cfmakeraw(&raw);
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        qWarning("SimSerialLine: openpty failed: %s", strerror(errno));
        // Both descriptors are -1 and no notifier exists, so writeToLink() and hangUp() do
        // nothing.
        m_master = m_slave = -1;
        return;
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_portName = QString::fromLocal8Bit(name);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SimSerialLine::readMaster);
}

SimSerialLine::~SimSerialLine()
{
    // The pacing thread polls and reads the master, so it is joined before that descriptor is
    // closed.
    stopPacedReader();
    delete m_notifier;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

void SimSerialLine::readMaster()
{
    char buffer[4096];
    for (;;) {
        // Reads until read() gives 0 or fails with anything other than EINTR, EAGAIN included.
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            receiveData(QByteArray(buffer, int(n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return;
    }
}

void SimSerialLine::hangUp()
{
    // Only the master side is closed; the slave stays open until destruction. The notifier is
    // deleted first so that it never watches a closed descriptor.
    stopPacedReader();
    delete m_notifier;
    m_notifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

void SimSerialLine::setReadRate(int bytesPerSecond)
{
    stopPacedReader();
    // A rate of zero or less goes back to the notifier; after hangUp() there is nothing left to
    // read.
    if (bytesPerSecond <= 0 || m_master < 0) {
        if (m_notifier)
            m_notifier->setEnabled(true);
        return;
    }
    // Disabled so that only the pacing thread reads the master.
    m_notifier->setEnabled(false);
    m_stopPacing = false;
    m_pacedReader = std::thread([this, bytesPerSecond] { readPaced(bytesPerSecond); });
}

void SimSerialLine::stopPacedReader()
{
    if (!m_pacedReader.joinable())
        return;
    m_stopPacing = true;
    m_pacedReader.join();
}

// Takes one byte at a time at the wire's pace; waiting bytes cross the wire back to back,
// and an idle wire earns no credit. What was read reaches the line's thread in small chunks.
void SimSerialLine::readPaced(int bytesPerSecond)
{
    using Clock = std::chrono::steady_clock;
    // At 960 bytes per second a byte takes 1,041,666 ns.
    const auto byteTime = std::chrono::nanoseconds(1000000000LL / bytesPerSecond);
    while (!m_stopPacing) {
        pollfd waiting { m_master, POLLIN, 0 };
        // The 20 ms poll bounds how long a stop request waits to be noticed.
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        // The start is taken afresh for each burst, so time spent waiting never lets later bytes
        // arrive faster.
        const Clock::time_point start = Clock::now();
        qint64 taken = 0;
        QByteArray chunk;
        char byte;
        while (!m_stopPacing && ::read(m_master, &byte, 1) == 1) {
            chunk.append(byte);
            ++taken;
            if (chunk.size() >= 16) {
                // The chunk is copied into the call, so receiveData() runs on the object's thread
                // while the reader goes on. At 960 bytes per second a 16-byte chunk is posted
                // about every 16.7 ms.
                QMetaObject::invokeMethod(this, [this, chunk] { receiveData(chunk); }, Qt::QueuedConnection);
                chunk.clear();
            }
            // Byte n of a burst is released no earlier than n byte times after the burst began.
            std::this_thread::sleep_until(start + taken * byteTime);
        }
        if (!chunk.isEmpty())
            QMetaObject::invokeMethod(this, [this, chunk] { receiveData(chunk); }, Qt::QueuedConnection);
    }
}

void SimSerialLine::writeToLink(const QByteArray &data)
{
    qsizetype done = 0;
    // EINTR and EAGAIN are retried at once; any other error drops the rest of the data.
    while (m_master >= 0 && done < data.size()) {
        const ssize_t n = ::write(m_master, data.constData() + done, size_t(data.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            return;
    }
}

// --- SimTelnetServer -------------------------------------------------------------------

SimTelnetServer::SimTelnetServer(QObject *parent)
    : SimLine(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &SimTelnetServer::onNewConnection);
}

SimTelnetServer::~SimTelnetServer() = default;

bool SimTelnetServer::listen(quint16 port)
{
    // Loopback only; port 0 lets the system choose a free port, which port() then reports.
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 SimTelnetServer::port() const
{
    return m_server->serverPort();
}

bool SimTelnetServer::hasClient() const
{
    return m_client && m_client->state() == QAbstractSocket::ConnectedState;
}

void SimTelnetServer::closeClient()
{
    // An orderly close; m_client keeps pointing at the socket.
    if (m_client)
        m_client->disconnectFromHost();
}

void SimTelnetServer::resetClient()
{
    if (!m_client)
        return;
    // What has reached the processor is taken first; a zero linger time makes the close a
    // reset rather than an orderly end.
    m_client->waitForReadyRead(0);
    readClient();
    const linger reset { 1, 0 };
    ::setsockopt(int(m_client->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    m_client->abort();
}

void SimTelnetServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (m_client) {
            // A newer client replaces the older one. The old socket is cut off from this object so
            // its late signals never reach readClient(), then it is aborted and deleted later. The
            // decoder restarts, while m_negotiation and m_terminalType are kept.
            m_client->disconnect(this);
            m_client->abort();
            m_client->deleteLater();
        }
        m_client = socket;
        ++m_connections;
        m_state = Data;
        m_sub.clear();
        connect(socket, &QTcpSocket::readyRead, this, &SimTelnetServer::readClient);
        // A silent server sends no option request.
        if (!isSilent())
            socket->write(bytes({IAC, DO, TERMINAL_TYPE}));
    }
}

void SimTelnetServer::readClient()
{
    if (m_client)
        decode(m_client->readAll());
}

void SimTelnetServer::decode(const QByteArray &input)
{
    QByteArray data;
    for (char c : input) {
        const unsigned char b = static_cast<unsigned char>(c);
        // IAC IAC gives a literal 255; IAC followed by WILL, WONT, DO or DONT takes one option
        // byte; IAC SB opens a subnegotiation. IAC followed by any other byte is dropped along
        // with that byte.
        switch (m_state) {
        case Data:
            if (b == IAC)
                m_state = Iac;
            else
                data.append(c);
            break;
        case Iac:
            m_state = Data;
            if (b == IAC) {
                data.append(c);
            } else if (b == WILL || b == WONT || b == DO || b == DONT) {
                m_command = b;
                m_state = Option;
            } else if (b == SB) {
                m_sub.clear();
                m_state = Sub;
            }
            break;
        case Option:
            m_state = Data;
            // Every option command received is appended as three bytes.
            m_negotiation += bytes({IAC, m_command, b});
            if (m_command == WILL && b == TERMINAL_TYPE)
                writeToLink(bytes({IAC, SB, TERMINAL_TYPE, SEND, IAC, SE}));
            break;
        case Sub:
            if (b == IAC)
                m_state = SubIac;
            else
                m_sub.append(c);
            break;
        case SubIac:
            if (b == SE) {
                m_state = Data;
                if (m_sub.size() >= 2 && static_cast<unsigned char>(m_sub.at(0)) == TERMINAL_TYPE
                    && static_cast<unsigned char>(m_sub.at(1)) == IS)
                    m_terminalType = m_sub.mid(2);
            } else {
                // Inside a subnegotiation, an IAC not followed by SE is dropped and the next byte
                // is kept, so IAC IAC yields a single 255.
                m_sub.append(c);
                m_state = Sub;
            }
            break;
        }
    }
    // The data is passed on once per chunk, after all of its telnet commands have been taken out.
    if (!data.isEmpty())
        receiveData(data);
}

void SimTelnetServer::writeToLink(const QByteArray &data)
{
    // Queued on the socket and sent once the event loop runs; with no client it is dropped.
    if (m_client)
        m_client->write(data);
}
