#include "corecomq.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>

#include <limits>

using namespace DeviceProtocol;

namespace {

CoreCOMQ::PortListSource &portListSource()
{
    static CoreCOMQ::PortListSource source;
    return source;
}

} // namespace

CoreCOMQ::CoreCOMQ(QObject *parent)
    : QObject(parent)
{
    searchTimer = new QTimer(this);
    serial = new QSerialPort(this);
    connect(serial, &QSerialPort::readyRead, this, &CoreCOMQ::recvMsg);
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
        disconnected();
        logLine(tr("%1 connect failed, serial port is occupied or does not exist").arg(portName));
    }
    return opened;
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
    if (searching && typeIndex >= 0)
        typeTimedOut();
    else
        searchStep();
}

void CoreCOMQ::searchStep()
{
    if (!foundPort.isEmpty()) {
        typeIndex = 0;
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
    }
    if (awaitingType())
        askType();
    else
        finishTypePhase();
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
    receiveBytes(serial->readAll());
}

void CoreCOMQ::receiveBytes(QByteArray data)
{
    const int nul = data.indexOf('\0');
    if (nul >= 0)
        data.truncate(nul);
    lines = takeSerialParts(rxBuffer, QString::fromUtf8(data));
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
    case Reply::Address:
        foundPort = currentSearchCOM;
        deviceAddrAndType << serialAddress(reduced);
        break;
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

void CoreCOMQ::logLine(const QString &text)
{
    emit messageData(timeStamp(), text);
}
