#include "workernet.h"

using namespace DeviceProtocol;

namespace {

// How many sent lines are remembered to recognise their echo: more than one design apply
// sends to ten processors with nine outputs each.
const int kRecentCommands = 256;

} // namespace

WorkerNET::WorkerNET(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
    connect(&telnet, &QTelnet::newData, this, &WorkerNET::addText);
    connect(&telnet, &QAbstractSocket::stateChanged, this, &WorkerNET::onStateChanged);
    telnet.setDropHandler([this](const QString &reason) { logLine(reason); });
    identifyTimer.setSingleShot(true);
    identifyTimer.setInterval(IdentifyReplyMs);
    connect(&identifyTimer, &QTimer::timeout, this, &WorkerNET::identifyTimedOut);
}

WorkerNET::~WorkerNET()
{
    // The closing connection reports nothing more: the user interface is going away.
    disconnect(&telnet, nullptr, this, nullptr);
    telnet.disconnectFromHost();
}

void WorkerNET::on_btConnect_clicked(QString ipAddress, ushort port)
{
    identifyTimer.stop();
    devices.clear();
    addresses.clear();
    // Nothing the last connection left unfinished belongs to the next one.
    rxText.clear();
    recentCommands.clear();
    if (telnet.isConnected())
        telnet.disconnectFromHost();
    if (isIncompleteIpv4Address(ipAddress)) {
        // Socket addresses would fill the missing groups in and reach another host. An
        // attempt still under way ends, as a new connection would end it.
        telnet.abort();
        logLine(tr("%1 is not a complete address; it takes four numbers 0 to 255 joined by dots.").arg(ipAddress));
        QMetaObject::invokeMethod(this, [this] { emit message({QStringLiteral("ConnectFail")}); },
                                  Qt::QueuedConnection);
        return;
    }
    telnet.connectToHost(decimalIpv4Address(ipAddress), port);
}

void WorkerNET::onStateChanged(QAbstractSocket::SocketState s)
{
    switch (s) {
    case QAbstractSocket::UnconnectedState:
        identifyTimer.stop();
        emit message({QStringLiteral("ConnectFail")});
        break;
    case QAbstractSocket::ConnectedState:
        // A peer that takes the connection but never answers must not keep the search
        // running: the address query gets its time, as a serial port does.
        identifyTimer.start();
        sendByNET(QStringLiteral("a0 get addr"));
        emit message({QStringLiteral("ConnectSuccess")});
        break;
    default:
        break;
    }
}

void WorkerNET::sendByNET(QString cmd)
{
    msgList.clear();
    if (telnet.isConnected() && telnet.sendData(cmd.toLatin1() + '\n')) {
        const QString key = echoKey(cmd);
        if (!key.isEmpty()) {
            recentCommands << key;
            if (recentCommands.size() > kRecentCommands)
                recentCommands.removeFirst();
        }
        msgList << QStringLiteral("LOGSEND") << cmd;
    } else {
        msgList << QStringLiteral("LOGSENDFail") << cmd;
    }
    emit message(msgList);
}

void WorkerNET::sendCommand(QString deviceID, QStringList cmdType)
{
    const CommandLines command = commandLines(Link::Network, deviceID, cmdType);
    if (command.dispatch == Dispatch::Send) {
        for (const QString &line : command.lines)
            sendByNET(line);
    } else if (const char *refusal = refusalText(command.dispatch)) {
        logLine(command.dispatch == Dispatch::BadCropRectangle ? tr(refusal).arg(command.digit, deviceID)
                                                               : tr(refusal));
    }
}

void WorkerNET::addText(const char *msg, int count)
{
    bool tooLong = false;
    lines = takeNetworkParts(rxText, QString::fromUtf8(msg, count), kMaxNetworkLineLength, &tooLong);
    // A line may drop the peer, which empties `lines`: nothing after it is handled.
    for (int i = 0; i < lines.size(); ++i) {
        const QString part = lines.at(i);
        if (isDeliverable(part))
            handleLine(part);
    }
    if (tooLong)
        dropPeer(tr("The device sent a line longer than %1 characters; the connection was closed.")
                     .arg(kMaxNetworkLineLength));
}

void WorkerNET::handleLine(const QString &line)
{
    const QString reduced = reducedLine(line);
    if (reduced.isEmpty())
        return;
    emit message({QStringLiteral("LOGResponse"), line});
    // A processor that echoes what it receives sends each command back: that is no reply.
    if (takeEcho(line))
        return;

    if (hasAddress(reduced)) {
        deviceId = networkAddress(reduced);
        // Each address is listed, and its type asked, once per connection.
        if (!addresses.contains(deviceId)) {
            if (devices.size() >= kMaxNetworkDevices) {
                dropPeer(tr("The device reported more than %1 addresses; the connection was closed.")
                             .arg(kMaxNetworkDevices));
                return;
            }
            devices << deviceId;
            addresses << deviceId;
            // Its type is asked: the wait starts again for that answer.
            if (identifyTimer.isActive())
                identifyTimer.start();
            // An address that would split the request into two lines is not sent on.
            if (isSingleLine(deviceId))
                sendByNET(networkTypeRequest(deviceId));
        }
    }

    const Reply reply = networkReply(reduced);
    switch (reply) {
    case Reply::Type4:
        typeReply(QStringLiteral(",CAP4"));
        break;
    case Reply::Type9:
        typeReply(QStringLiteral(",CAP9"));
        break;
    default: {
        const MessageList result = replyMessage(reply, reduced);
        if (!result.isEmpty())
            emit message(result);
        break;
    }
    }
}

void WorkerNET::typeReply(const QString &typeText)
{
    if (devices.isEmpty())
        return; // a type reply before any address reply has nothing to complete
    if (devices.first().size() + typeText.size() > kMaxNetworkLineLength) {
        dropPeer(tr("The device sent more type replies than one entry can hold; the connection was closed."));
        return;
    }
    identifyTimer.stop();
    emit message({QStringLiteral("SearchDeviceByNET")});
    devices[0].append(typeText);
    emit message(MessageList{QStringLiteral("DEVICELIST")} + devices);
    sendCommand(deviceId, {QStringLiteral("GETNET")});
}

void WorkerNET::logLine(const QString &text)
{
    emit messageData(timeStamp(), text);
}

bool WorkerNET::takeEcho(const QString &line)
{
    const QString key = echoKey(line);
    if (key.isEmpty())
        return false;
    const int at = recentCommands.indexOf(key);
    if (at < 0)
        return false;
    recentCommands.removeAt(at);
    return true;
}

void WorkerNET::identifyTimedOut()
{
    dropPeer(devices.isEmpty()
                 ? tr("The device did not answer the address query within %1 ms; the connection was closed.")
                       .arg(IdentifyReplyMs)
                 : tr("The device did not report its type within %1 ms; the connection was closed.")
                       .arg(IdentifyReplyMs));
}

void WorkerNET::dropPeer(const QString &reason)
{
    rxText.clear();
    lines.clear();
    telnet.dropPeer(reason);
}
