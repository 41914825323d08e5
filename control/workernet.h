#ifndef WORKERNET_H
#define WORKERNET_H

#include "deviceprotocol.h"
#include "qtelnet.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The network link as the user interface sees it (WORKERNET): one telnet connection to a
// processor, its command lines and its reply lines. Lives in the GUI thread.
class WorkerNET : public QObject
{
    Q_OBJECT

public:
    explicit WorkerNET(QObject *parent = nullptr);
    ~WorkerNET() override;

    // The reply rules for one received line, as it was cut.
    void handleLine(const QString &line);

signals:
    void message(QList<QString> message);
    void messageData(QString datetime, QString message);

private slots:
    void onStateChanged(QAbstractSocket::SocketState s);

public slots:
    void addText(const char *msg, int count);

public:
    Q_INVOKABLE void sendCommand(QString deviceID, QStringList cmdType);
    Q_INVOKABLE void on_btConnect_clicked(QString ipAddress, ushort port);
    Q_INVOKABLE void sendByNET(QString cmd);

private:
    void typeReply(const QString &typeText);
    void logLine(const QString &text);
    bool takeEcho(const QString &line);
    void dropPeer(const QString &reason);

    QString deviceId;
    QString rxText;
    QStringList lines;
    MessageList msgList;
    QStringList devices;
    QStringList addresses;      // the address of each element of `devices`, for the duplicate check
    QStringList recentCommands; // echo keys of the lines sent lately, oldest first
    QTelnet telnet;
};

#endif // WORKERNET_H
