#ifndef CORECOMQ_H
#define CORECOMQ_H

#include "deviceprotocol.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QSerialPort;
class QTimer;

// The serial side of the link to the processors. Finds processors by probing every serial
// port for the addresses 1 to 15, writes command lines and cuts the received text into reply
// lines. Lives in the worker thread of WorkerCOM; results leave it only as signals.
class CoreCOMQ : public QObject
{
    Q_OBJECT

public:
    explicit CoreCOMQ(QObject *parent = nullptr);
    ~CoreCOMQ() override;

    // Where the port names of a search come from; by default the machine's serial ports.
    // Tests point it at pseudo-terminals, which the machine never lists. Set it before the
    // search is requested (the queued request orders the two); an empty function restores
    // the default.
    using PortListSource = std::function<QList<QString>()>;
    static void setPortListSource(PortListSource source);

    // Hands received bytes to the receive path exactly as a read from the port does.
    void receiveBytes(QByteArray data);
    // The reply rules for one received line, as it was cut.
    void handleLine(const QString &line);

    // Bytes of the longest command the write routine takes; longer ones are refused.
    static constexpr int MaxCommandBytes = 99;
    // The probe window of one port, and the wait for each type reply.
    static constexpr int SearchWindowMs = 1500;

signals:
    void message(QList<QString> message);
    void messageData(QString datetime, QString message);

public slots:
    void slotSearchDevice();
    void sendCommand(QString deviceID, QStringList cmdType);
    void slotSearchNextCOM();
    void recvMsg();

public:
    Q_INVOKABLE QList<QString> getSerialPorts();
    Q_INVOKABLE void disconnected();

private:
    bool openPort(const QString &portName, int baud, int dataBits, int stopBits, const QString &parity);
    bool connectPort(const QString &portName, const QString &baudText);
    void openNextPort();
    void searchStep();
    bool vwSendCommand(const QString &cmd);

    // The type phase: one type request at a time, each bounded by the search window.
    bool awaitingType() const;
    void typeReply(const QString &typeText);
    void askType();
    void typeTimedOut();
    void finishTypePhase();

    void logLine(const QString &text);

    QString foundPort;
    QList<QString> ports;
    int portIndex = 0;
    QString currentSearchCOM;
    MessageList resultMsg;
    QSerialPort *serial = nullptr;
    QString rxBuffer;
    QStringList lines;
    MessageList msgList;
    QTimer *searchTimer = nullptr;
    QStringList deviceAddrAndType;
    qint8 typeIndex = -1;
    bool searching = false;
};

#endif // CORECOMQ_H
