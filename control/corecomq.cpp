#include "corecomq.h"

#include <QFile>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>

#include <cerrno>
#include <limits>

#include <grp.h>
#include <sys/stat.h>

using namespace DeviceProtocol;

namespace {

CoreCOMQ::PortListSource &portListSource()
{
    static CoreCOMQ::PortListSource source;
    return source;
}

// The group that owns the port's device file, for the advice to join it; where it cannot
// be found, the group that serial ports have on Debian.
QString deviceGroup(const QString &portName)
{
    const QString path = portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName;
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        group entry;
        group *found = nullptr;
        char buffer[4096];
        if (::getgrgid_r(info.st_gid, &entry, buffer, sizeof buffer, &found) == 0 && found)
            return QString::fromLocal8Bit(found->gr_name);
    }
    return QStringLiteral("on Debian dialout");
}

} // namespace

CoreCOMQ::CoreCOMQ(QObject *parent)
    : QObject(parent)
{
    searchTimer = new QTimer(this);
    serial = new QSerialPort(this);
    // Bounded: the port stops reading from the device while this much is unread.
    serial->setReadBufferSize(ReadBufferBytes);
    connect(serial, &QSerialPort::readyRead, this, &CoreCOMQ::recvMsg);
    connect(serial, &QSerialPort::errorOccurred, this, &CoreCOMQ::portError);
    connect(searchTimer, &QTimer::timeout, this, &CoreCOMQ::slotSearchNextCOM);
}

CoreCOMQ::~CoreCOMQ() = default;

void CoreCOMQ::setPortListSource(PortListSource source)
{
    portListSource() = std::move(source);
}

QList<QString> CoreCOMQ::getSerialPorts()
{
    if (const PortListSource &source = portListSource())
        return source();
    QList<QString> names;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        names << info.portName();
    return names;
}

void CoreCOMQ::disconnected()
{
    serial->close();
    logLine(tr("Serial port is disconnected"));
}

bool CoreCOMQ::openPort(const QString &portName, int baud, int dataBits, int stopBits,
                        const QString &parity)
{
    serial->setPortName(portName);
    if (!serial->open(QIODevice::ReadWrite))
        return false;
    openedPort = portName;
    // Text left unfinished by a port closed before must not begin this port's first line.
    rxBuffer.clear();
    linesThisSecond = 0;
    lineSecond.invalidate();
    serial->setBaudRate(baud, QSerialPort::AllDirections);
    if (dataBits >= 5 && dataBits <= 8)
        serial->setDataBits(static_cast<QSerialPort::DataBits>(dataBits));
    if (stopBits == 1)
        serial->setStopBits(QSerialPort::OneStop);
    else if (stopBits == 2)
        serial->setStopBits(QSerialPort::TwoStop);
    if (parity == QLatin1String("NoParity"))
        serial->setParity(QSerialPort::NoParity);
    else if (parity == QLatin1String("EvenParity"))
        serial->setParity(QSerialPort::EvenParity);
    else if (parity == QLatin1String("OddParity"))
        serial->setParity(QSerialPort::OddParity);
    return true;
}

bool CoreCOMQ::connectPort(const QString &portName, const QString &baudText)
{
    const bool opened = openPort(portName, baudText.toInt(), 8, 1, QStringLiteral("NoParity"));
    if (opened) {
        logLine(tr("%1 connected successfully").arg(portName));
    } else {
        // Read before disconnected(), whose close() replaces the port's error.
        const QString permission = permissionProblem(portName);
        disconnected();
        if (permission.isEmpty()) {
            logLine(tr("%1 connect failed, serial port is occupied or does not exist").arg(portName));
        } else {
            logLine(permission);
            reportPortFailure(portName, permission);
        }
    }
    return opened;
}

QString CoreCOMQ::permissionProblem(const QString &portName) const
{
    // Only the system's own refusal: Qt reports a port that another program holds as a
    // permission error too, with a text of its own, and that port is occupied.
    const QString reason = serial->errorString();
    if (serial->error() != QSerialPort::PermissionError
        || (reason != qt_error_string(EACCES) && reason != qt_error_string(EPERM)))
        return QString();
    return tr("%1 connect failed: %2. Lumetra needs read and write access to the serial port: "
              "add your user to the group that owns it (%3) and log in again.")
        .arg(portName, reason, deviceGroup(portName));
}

void CoreCOMQ::slotSearchDevice()
{
    // A window still running from an earlier search must not cut this one short.
    searchTimer->stop();
    ports = getSerialPorts();
    foundPort.clear();
    currentSearchCOM.clear();
    deviceAddrAndType.clear();
    typeIndex = -1;
    missedTypeReplies = 0;
    typeGrace = false;
    searching = true;
    disconnected();
    portIndex = 0;
    if (ports.isEmpty()) {
        resultMsg = {QStringLiteral("SearchFail")};
        emit message(resultMsg);
        return;
    }
    openNextPort();
}

void CoreCOMQ::openNextPort()
{
    const QString portName = ports.at(portIndex);
    if (!connectPort(portName, QStringLiteral("57600"))) {
        searchStep();
        return;
    }
    currentSearchCOM = portName;
    for (int address = 1; address <= 15; ++address)
        serial->write(addressProbe(address));
    searchTimer->start(SearchWindowMs);
}

void CoreCOMQ::slotSearchNextCOM()
{
    searchTimer->stop();
    if (searching && typeIndex >= 0 && typeGrace) {
        typeGrace = false;
        if (awaitingType())
            askType();
        else
            finishTypePhase();
    } else if (searching && typeIndex >= 0) {
        typeTimedOut();
    } else {
        searchStep();
    }
}

void CoreCOMQ::searchStep()
{
    if (!foundPort.isEmpty()) {
        typeIndex = 0;
        missedTypeReplies = 0;
        typeGrace = false;
        askType();
        return;
    }
    disconnected();
    ++portIndex;
    if (portIndex < ports.size()) {
        openNextPort();
    } else {
        resultMsg = {QStringLiteral("SearchFail")};
        emit message(resultMsg);
    }
}

bool CoreCOMQ::awaitingType() const
{
    return searching && typeIndex >= 0 && typeIndex < deviceAddrAndType.size();
}

void CoreCOMQ::askType()
{
    typeAsked.start();
    if (awaitingType())
        sendCommand(deviceAddrAndType.at(typeIndex), {QStringLiteral("GETTYPE")});
    // A processor that never tells its type must not hold the search: each request gets
    // one window, after which typeTimedOut() leaves that processor out.
    searchTimer->start(SearchWindowMs);
}

void CoreCOMQ::typeReply(const QString &typeText)
{
    if (!awaitingType())
        return; // nothing asked for: a stray or repeated type reply
    // A type reply names no address. While a missed one may still come, a reply in the
    // quiet wait, or one slower than a processor answers, may be that late answer: it
    // must not complete this entry. It settles the missed reply and this processor is
    // asked again in a window of its own.
    if (typeGrace || (missedTypeReplies > 0 && typeAsked.elapsed() > PromptTypeReplyMs)) {
        logLine(tr("Late type reply ignored"));
        if (missedTypeReplies > 0)
            --missedTypeReplies;
        if (!typeGrace || missedTypeReplies == 0) {
            typeGrace = false;
            searchTimer->stop();
            askType();
        }
        return;
    }
    deviceAddrAndType[typeIndex].append(typeText);
    if (typeIndex + 1 >= deviceAddrAndType.size() || typeIndex == std::numeric_limits<qint8>::max()) {
        finishTypePhase();
        return;
    }
    ++typeIndex;
    askType();
}

void CoreCOMQ::typeTimedOut()
{
    if (awaitingType()) {
        logLine(tr("Device \"%1\" did not report its type").arg(deviceAddrAndType.at(typeIndex)));
        deviceAddrAndType.removeAt(typeIndex);
        ++missedTypeReplies;
    }
    if (awaitingType()) {
        // The processor left out may still answer: give it time before asking the next.
        typeGrace = true;
        searchTimer->start(LateTypeReplyMs);
    } else {
        finishTypePhase();
    }
}

void CoreCOMQ::finishTypePhase()
{
    searchTimer->stop();
    searching = false;
    if (deviceAddrAndType.isEmpty()) {
        // Nobody told its type: nothing usable was found on the port.
        disconnected();
        foundPort.clear();
        resultMsg = {QStringLiteral("SearchFail")};
        emit message(resultMsg);
        return;
    }
    emit message({QStringLiteral("SearchDeviceByCOM"), foundPort});
    emit message(MessageList{QStringLiteral("DEVICELIST")} + deviceAddrAndType);
}

void CoreCOMQ::sendCommand(QString deviceID, QStringList cmdType)
{
    if (foundPort.isEmpty()) {
        logLine(tr("Failed to send command. Please re-check the device and reconnect again."));
        if (failuresAsMessages) {
            // The port is gone or being searched again: none of the lines goes out.
            const CommandLines command = commandLines(Link::Serial, deviceID, cmdType);
            if (command.dispatch == Dispatch::Send) {
                for (const QString &line : command.lines)
                    emit message({QStringLiteral("LOGSENDFail"), line});
            }
        }
        return;
    }
    const CommandLines command = commandLines(Link::Serial, deviceID, cmdType);
    if (command.dispatch == Dispatch::Send) {
        for (const QString &line : command.lines)
            vwSendCommand(line);
    } else if (const char *refusal = refusalText(command.dispatch)) {
        logLine(command.dispatch == Dispatch::BadCropRectangle ? tr(refusal).arg(command.digit, deviceID)
                                                               : tr(refusal));
    }
}

bool CoreCOMQ::vwSendCommand(const QString &cmd)
{
    const QByteArray bytes = cmd.toUtf8();
    msgList.clear();
    // A longer command is refused rather than cut: a cut line could mean something else.
    const bool written = bytes.size() <= MaxCommandBytes && serial->isOpen()
                         && serial->write(bytes) == bytes.size();
    msgList << (written ? QStringLiteral("LOGSEND") : QStringLiteral("LOGSENDFail")) << cmd;
    emit message(msgList);
    return written;
}

void CoreCOMQ::recvMsg()
{
    if (!serial->isOpen())
        return;
    receiveBytes(serial->read(ReadChunkBytes));
    // The rest on the next turn of the event loop, so timers and commands are not starved.
    if (!readScheduled && serial->isOpen() && serial->bytesAvailable() > 0) {
        readScheduled = true;
        QTimer::singleShot(0, this, [this] {
            readScheduled = false;
            recvMsg();
        });
    }
}

void CoreCOMQ::receiveBytes(QByteArray data)
{
    const int nul = data.indexOf('\0');
    if (nul >= 0)
        data.truncate(nul);
    lines = takeSerialParts(rxBuffer, QString::fromUtf8(data));
    if (!withinLineBounds(lines))
        return;
    const QStringList complete = lines;
    for (const QString &part : complete) {
        if (isDeliverable(part))
            handleLine(part);
    }
}

void CoreCOMQ::handleLine(const QString &line)
{
    msgList = {QStringLiteral("LOGResponse"), line};
    emit message(msgList);

    const QString reduced = reducedLine(line);
    const Reply reply = serialReply(reduced, searching);
    switch (reply) {
    case Reply::Address: {
        foundPort = currentSearchCOM;
        // One entry per processor: a repeated address adds nothing, nor one beyond the
        // probed addresses.
        const QString address = serialAddress(reduced);
        if (!hasDevice(address) && deviceAddrAndType.size() < MaxDevices)
            deviceAddrAndType << address;
        break;
    }
    case Reply::Type4:
        typeReply(QStringLiteral(",CAP4"));
        break;
    case Reply::Type9:
        typeReply(QStringLiteral(",CAP9"));
        break;
    default:
        resultMsg = replyMessage(reply, reduced);
        if (!resultMsg.isEmpty())
            emit message(resultMsg);
        break;
    }
}

bool CoreCOMQ::hasDevice(const QString &address) const
{
    for (const QString &entry : deviceAddrAndType) {
        if (entry == address || entry == address + QLatin1String(",CAP4")
            || entry == address + QLatin1String(",CAP9"))
            return true;
    }
    return false;
}

bool CoreCOMQ::withinLineBounds(const QStringList &parts)
{
    int longest = rxBuffer.size();
    int count = 0;
    for (const QString &part : parts) {
        longest = qMax(longest, part.size());
        if (isDeliverable(part))
            ++count;
    }
    if (longest > MaxLineLength) {
        dropPort(tr("%1 sent a line of more than %2 characters, serial port closed")
                     .arg(openedPort).arg(MaxLineLength));
        return false;
    }
    if (!lineSecond.isValid() || lineSecond.elapsed() >= 1000) {
        lineSecond.start();
        linesThisSecond = 0;
    }
    linesThisSecond += count;
    if (linesThisSecond > MaxLinesPerSecond) {
        dropPort(tr("%1 sent more than %2 lines in a second, serial port closed")
                     .arg(openedPort).arg(MaxLinesPerSecond));
        return false;
    }
    return true;
}

void CoreCOMQ::portError(QSerialPort::SerialPortError error)
{
    // Errors of opening are reported by connectPort; these mean the device is gone or
    // broken (a removed adapter, a hung-up line that reads nothing on every poll).
    if (!serial->isOpen())
        return;
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError
        && error != QSerialPort::WriteError)
        return;
    dropPort(tr("%1 failed (%2), serial port closed").arg(openedPort, serial->errorString()));
}

void CoreCOMQ::dropPort(const QString &reason)
{
    const bool inSearch = searchTimer->isActive();
    logLine(reason);
    reportPortFailure(openedPort, reason);
    searchTimer->stop();
    rxBuffer.clear();
    foundPort.clear();
    if (inSearch) {
        deviceAddrAndType.clear();
        typeIndex = -1;
        missedTypeReplies = 0;
        typeGrace = false;
        searchStep(); // closes this port and probes the next one, or fails
    } else {
        disconnected();
    }
}

void CoreCOMQ::logLine(const QString &text)
{
    emit messageData(timeStamp(), text);
}

void CoreCOMQ::reportPortFailure(const QString &portName, const QString &text)
{
    if (failuresAsMessages)
        emit message({QStringLiteral("PortFail"), portName, text});
}
