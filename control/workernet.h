#ifndef WORKERNET_H
#define WORKERNET_H

#include "deviceprotocol.h"
#include "qtelnet.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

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

    // How long a connected device has to answer the address query, and then each type
    // request; without the answer the connection is closed and the search fails. A device
    // answers within a fraction of a second; this leaves room for a lost packet to be
    // sent again.
    static constexpr int IdentifyReplyMs = 3000;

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
    void identifyTimedOut();

    QString deviceId;
    QString rxText;
    QStringList lines;
    MessageList msgList;
    QStringList devices;
    QStringList addresses;      // the address of each element of `devices`, for the duplicate check
    QStringList recentCommands; // echo keys of the lines sent lately, oldest first
    QTelnet telnet;
    // Runs from the connection until a device has told its type.
    QTimer identifyTimer;
};

#endif // WORKERNET_H
