/*
 * A telnet client on top of QTcpSocket. Incoming bytes are read in bounded chunks into inBuffer,
 * then run through a byte state machine that strips telnet commands and folds line ends into
 * single LFs in outBuffer. The result is delivered through newData. Option requests are answered
 * by onWill, onDo, onWont and onDont, which record what they received and sent in four tables so
 * an identical answer is not written twice. Outgoing data passes through transpose, which doubles
 * IAC and, outside binary mode, expands line ends, and then through writeBytes, which drops the
 * peer when too much is pending. connectToHost calls resetNegotiation so tables, parser state and
 * the drop flag start fresh for each connection.
 */
#include "qtelnet.h"

#include <cstring>

namespace {

const char kCR = 13;
const char kLF = 10;
// A CR outside binary mode goes out as CR NUL.
const QByteArray kCarriageReturn("\r\0", 2);
// The name this client gives when the peer asks for its terminal type.
const QByteArray kTerminalName("QuorbelTerminal");

// The IS and SEND codes of the terminal-type sub-negotiation.
const unsigned char kIs = 0;
const unsigned char kSend = 1;

// One three-byte telnet command, such as IAC WILL option.
QByteArray command(unsigned char a, unsigned char b, unsigned char c)
{
    const char bytes[] = {char(a), char(b), char(c)};
    return QByteArray(bytes, 3);
}

QString subNegotiationTooLong()
{
    return QTelnet::tr("The device sent a telnet sub-negotiation longer than %1 bytes; the connection was closed.")
        .arg(QTelnet::MaxSubNegotiation);
}

} // namespace

QTelnet::QTelnet(QObject *parent)
    : QTcpSocket(parent)
{
    // Registered so that the socket error can travel through queued connections.
    qRegisterMetaType<QAbstractSocket::SocketError>();
    resetNegotiation();
    // Bounds what Qt buffers internally, so reading from the network pauses while this object lags
    // behind.
    setReadBufferSize(ReadBufferLimit);
    connect(this, &QAbstractSocket::errorOccurred, this, &QTelnet::socketError);
    connect(this, &QIODevice::readyRead, this, &QTelnet::onReadyRead);
}

QTelnet::~QTelnet() = default;

void QTelnet::resetNegotiation()
{
    std::memset(receivedDoDont, 0, sizeof receivedDoDont);
    std::memset(receivedWillWont, 0, sizeof receivedWillWont);
    std::memset(sentDoDont, 0, sizeof sentDoDont);
    std::memset(sentWillWont, 0, sizeof sentWillWont);
    rxState = Data;
    sbBuffer.clear();
    sbOption = 0;
    dropped = false;
}

void QTelnet::connectToHost(const QString &host, quint16 port)
{
    if (isConnected())
        return;
    // resetNegotiation clears the dropped flag; until it runs, a dropped connection ignores writes
    // and incoming bytes.
    resetNegotiation();
    abort();
    QAbstractSocket::connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

bool QTelnet::isConnected() const
{
    return state() == QAbstractSocket::ConnectedState;
}

bool QTelnet::sendData(const QByteArray &data)
{
    if (!isConnected())
        return false;
    // transpose ends in writeBytes, which may itself drop the peer.
    transpose(data.constData(), data.size());
    // Handed to the system at once: a connection that the peer has already reset fails
    // here, for these bytes, instead of taking them into a buffer that is never sent.
    flush();
    return isConnected();
}

void QTelnet::dropPeer(const QString &reason)
{
    // Guards against a second report when parsing or writing trip more than one limit.
    if (dropped)
        return;
    dropped = true;
    // The handler runs before abort.
    if (dropHandler)
        dropHandler(reason);
    abort();
}

void QTelnet::setDropHandler(std::function<void(const QString &reason)> handler)
{
    dropHandler = std::move(handler);
}

void QTelnet::socketError(QAbstractSocket::SocketError err)
{
    Q_UNUSED(err)
    disconnectFromHost();
}

// One chunk per call: what is left waits for the next pass of the event loop, so a peer
// that keeps sending cannot keep the thread from its other work.
void QTelnet::onReadyRead()
{
    if (!isOpen())
        return;
    // At most BufferSize bytes per pass; a negative count is a read failure and closes the
    // connection.
    const qint64 count = read(inBuffer, BufferSize);
    if (count == 0)
        return;
    if (count < 0) {
        disconnectFromHost();
        return;
    }
    deliver(count);
    // Qt does not emit readyRead again for bytes it already holds, so a queued call reads the
    // remainder.
    if (isOpen() && bytesAvailable() > 0)
        scheduleRead();
}

void QTelnet::scheduleRead()
{
    // Keeps at most one queued read pending.
    if (readScheduled)
        return;
    readScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        readScheduled = false;
        onReadyRead();
    }, Qt::QueuedConnection);
}

// Feeds bytes supplied by the caller through the same parser in BufferSize pieces, stopping once
// the peer has been dropped.
void QTelnet::receiveChunk(const char *data, int len)
{
    while (len > 0 && !dropped) {
        const int count = qMin(len, BufferSize);
        std::memcpy(inBuffer, data, count);
        deliver(count);
        data += count;
        len -= count;
    }
}

void QTelnet::deliver(qint64 count)
{
    const qint64 produced = processIncoming(count);
    // Emitted only when the chunk left data after the telnet commands were removed.
    if (produced > 0)
        emit newData(outBuffer, int(produced));
}

qint64 QTelnet::processIncoming(qint64 count)
{
    qint64 m = 0;
    // Each input byte yields at most one output byte, so m never exceeds count.
    const auto output = [this, &m](unsigned char b) { outBuffer[m++] = char(b); };

    for (qint64 i = 0; i < count && !dropped; ++i) {
        const unsigned char b = static_cast<unsigned char>(inBuffer[i]);
        switch (rxState) {
        case Data:
            // A CR or LF only marks a pending line end. "A\r\nB" gives "A\nB", "\r\n\r\n" gives
            // two LFs, and a lone CR before a letter, as in "A\rB", gives "AB".
            if (b == kLF)
                rxState = AfterLf;
            else if (b == kCR)
                rxState = AfterCr;
            else if (b == IAC)
                rxState = Iac;
            else
                output(b);
            break;
        case AfterCr:
        case AfterLf:
            if (b == kCR || b == kLF) {
                output(kLF);
                rxState = Data;
            } else if (b == IAC) {
                rxState = Iac; // the pending line end is dropped
            } else {
                output(b); // the pending line end is dropped
                rxState = Data;
            }
            break;
        case Iac:
            rxState = Data;
            switch (b) {
            case EOR:
                emit endOfRecord();
                break;
            case SB:
                sbBuffer.clear();
                rxState = SbOption;
                break;
            case WILL:
                rxState = Will;
                break;
            case WONT:
                rxState = Wont;
                break;
            case DO:
                rxState = Do;
                break;
            case DONT:
                rxState = Dont;
                break;
            // A doubled IAC is one literal byte 255.
            case IAC:
                output(IAC);
                break;
            default:
                break; // other commands are ignored
            }
            break;
        case SbOption:
            if (b == IAC) {
                rxState = SbOptionIac;
            } else {
                // The byte after SB names the option; the data that follows is collected in
                // sbBuffer.
                sbBuffer.clear();
                sbOption = b;
                rxState = SbData;
            }
            break;
        case SbOptionIac:
            if (b == IAC) {
                sbBuffer.clear();
                sbOption = -1;
            }
            rxState = Data;
            break;
        case SbData:
            // The data is capped at MaxSubNegotiation bytes; one more byte drops the connection.
            if (b == IAC)
                rxState = SbIac;
            else if (sbBuffer.size() < MaxSubNegotiation)
                sbBuffer.append(char(b));
            else
                dropPeer(subNegotiationTooLong());
            break;
        case SbIac:
            // IAC SE ends the sub-negotiation, IAC SB handles it and starts the next, IAC IAC is a
            // literal 255, and any other byte discards it.
            if (b == SE) {
                handleSB();
                sbOption = 0;
                sbBuffer.clear();
                rxState = Data;
            } else if (b == SB) {
                handleSB();
                sbBuffer.clear();
                rxState = SbOption;
            } else if (b == IAC) {
                rxState = SbData;
                if (sbBuffer.size() < MaxSubNegotiation)
                    sbBuffer.append(char(IAC));
                else
                    dropPeer(subNegotiationTooLong());
            } else {
                sbBuffer.clear();
                sbOption = 0;
                rxState = Data;
            }
            break;
        case Will:
            // The state goes back to Data before the handler, which may write an answer.
            rxState = Data;
            onWill(b);
            break;
        case Do:
            rxState = Data;
            onDo(b);
            break;
        case Wont:
            rxState = Data;
            onWont(b);
            break;
        case Dont:
            rxState = Data;
            onDont(b);
            break;
        }
    }
    return m;
}

void QTelnet::onWill(int option)
{
    // Four options are accepted with DO and all others refused with DONT; a peer that will echo
    // means this side should not echo locally.
    switch (option) {
    case TransmitBinary:
    case Echo:
    case Reconnection:
    case EndOfRecord:
        if (option == Echo)
            emit echoLocal(false);
        replyToWill(option, DO);
        break;
    default:
        replyToWill(option, DONT);
        break;
    }
}

void QTelnet::onDo(int option)
{
    switch (option) {
    case TransmitBinary:
    case Echo:
    case Reconnection:
    case TerminalType:
        replyToDo(option, WILL);
        if (option == Echo)
            emit echoLocal(true);
        break;
    case Naws:
        // Always answered, and followed by no window size: this client has none.
        writeBytes(command(IAC, WILL, Naws));
        receivedDoDont[Naws] = DO;
        sentWillWont[Naws] = WILL;
        break;
    default:
        replyToDo(option, WONT);
        break;
    }
}

void QTelnet::onWont(int option)
{
    if (option == Echo)
        emit echoLocal(true);
    replyToWont(option, DONT);
}

void QTelnet::onDont(int option)
{
    replyToDont(option, WONT);
    if (option == Echo)
        emit echoLocal(false);
}

void QTelnet::replyToDo(int option, int reply)
{
    this->reply(receivedDoDont, sentWillWont, DO, option, reply);
}

void QTelnet::replyToDont(int option, int reply)
{
    this->reply(receivedDoDont, sentWillWont, DONT, option, reply);
}

void QTelnet::replyToWill(int option, int reply)
{
    this->reply(receivedWillWont, sentDoDont, WILL, option, reply);
}

void QTelnet::replyToWont(int option, int reply)
{
    this->reply(receivedWillWont, sentDoDont, WONT, option, reply);
}

void QTelnet::reply(unsigned char *receivedTable, unsigned char *sentTable, int received,
                    int option, int answer)
{
    // Masked so the option indexes a table entry from 0 to 255.
    const int o = option & 0xff;
    // A repeated DO ECHO finds DO and WILL already stored and writes nothing, which stops both
    // sides from answering each other forever.
    if (receivedTable[o] == received && sentTable[o] == answer)
        return; // already answered so: no negotiation loops
    writeBytes(command(IAC, static_cast<unsigned char>(answer), static_cast<unsigned char>(o)));
    receivedTable[o] = static_cast<unsigned char>(received);
    sentTable[o] = static_cast<unsigned char>(answer);
}

void QTelnet::handleSB()
{
    // Only a TERMINAL-TYPE SEND request is answered; every other sub-negotiation is ignored.
    if (sbOption != TerminalType || sbBuffer.isEmpty() || sbBuffer.at(0) != char(kSend))
        return;
    QByteArray answer;
    // The 6 covers IAC SB TERMINAL-TYPE IS before the name and IAC SE after it.
    answer.reserve(6 + kTerminalName.size());
    answer.append(char(IAC)).append(char(SB)).append(char(TerminalType)).append(char(kIs));
    answer.append(kTerminalName);
    answer.append(char(IAC)).append(char(SE));
    writeBytes(answer);
}

bool QTelnet::binaryMode() const
{
    // True while the last binary request from the peer was DO, since replyToDo and replyToDont
    // store what was received.
    return receivedDoDont[TransmitBinary] == DO;
}

void QTelnet::transpose(const char *data, int len)
{
    const bool binary = binaryMode();
    QByteArray wire;
    // Reserves for the worst case, where every byte doubles.
    wire.reserve(len * 2);
    for (int i = 0; i < len; ++i) {
        const char b = data[i];
        // Outside binary mode "a\nb" goes out as "a\r\nb"; a 255 byte is doubled in either mode.
        if (b == kLF && !binary)
            wire.append(kCR).append(kLF);
        else if (b == kCR && !binary)
            wire.append(kCarriageReturn);
        else if (static_cast<unsigned char>(b) == IAC)
            wire.append(char(IAC)).append(char(IAC));
        else
            wire.append(b);
    }
    writeBytes(wire);
}

bool QTelnet::writeBytes(const QByteArray &bytes)
{
    // Negotiation answers can only be due while connected; the guard keeps a socket that
    // was never opened free of write warnings.
    if (!isOpen() || dropped)
        return false;
    // Counts bytes Qt has not yet handed to the system; a peer that stops reading ends the
    // connection instead of letting this queue grow.
    if (bytesToWrite() + bytes.size() > MaxPendingWrite) {
        dropPeer(tr("The device does not read what is sent to it (%1 bytes waiting); the connection was closed.")
                     .arg(bytesToWrite()));
        return false;
    }
    write(bytes);
    return true;
}
