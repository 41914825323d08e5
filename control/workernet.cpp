#include "workernet.h"

using namespace DeviceProtocol;

WorkerNET::WorkerNET(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
    connect(&telnet, &QTelnet::newData, this, &WorkerNET::addText);
    connect(&telnet, &QAbstractSocket::stateChanged, this, &WorkerNET::onStateChanged);
}

WorkerNET::~WorkerNET()
{
    // The closing connection reports nothing more: the user interface is going away.
    disconnect(&telnet, nullptr, this, nullptr);
    telnet.disconnectFromHost();
}

void WorkerNET::on_btConnect_clicked(QString ipAddress, ushort port)
{
    devices.clear();
    if (telnet.isConnected())
        telnet.disconnectFromHost();
    telnet.connectToHost(ipAddress, port);
}

void WorkerNET::onStateChanged(QAbstractSocket::SocketState s)
{
    switch (s) {
    case QAbstractSocket::UnconnectedState:
        emit message({QStringLiteral("ConnectFail")});
        break;
    case QAbstractSocket::ConnectedState:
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
    if (!telnet.isConnected()) {
        msgList << QStringLiteral("LOGSENDFail") << cmd;
        emit message(msgList);
        return;
    }
    msgList << QStringLiteral("LOGSEND") << cmd;
    emit message(msgList);
    telnet.sendData(cmd.toLatin1());
    telnet.sendData(QByteArrayLiteral("\n"));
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
    lines = takeNetworkParts(rxText, QString::fromUtf8(msg, count));
    const QStringList complete = lines;
    for (const QString &part : complete) {
        if (isDeliverable(part))
            handleLine(part);
    }
}

void WorkerNET::handleLine(const QString &line)
{
    const QString reduced = reducedLine(line);
    if (reduced.isEmpty())
        return;
    emit message({QStringLiteral("LOGResponse"), line});

    if (hasAddress(reduced)) {
        deviceId = networkAddress(reduced);
        devices << deviceId;
        // An address that would split the request into two lines is not sent on.
        if (isSingleLine(deviceId))
            sendByNET(networkTypeRequest(deviceId));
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
    emit message({QStringLiteral("SearchDeviceByNET")});
    devices[0].append(typeText);
    emit message(MessageList{QStringLiteral("DEVICELIST")} + devices);
    sendCommand(deviceId, {QStringLiteral("GETNET")});
}

void WorkerNET::logLine(const QString &text)
{
    emit messageData(timeStamp(), text);
}
