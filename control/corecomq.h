#ifndef CORECOMQ_H
#define CORECOMQ_H

#include "deviceprotocol.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <functional>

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

    // The interface shows keyword messages, not log lines. With this set, the failures that
    // the link otherwise reports only in log lines are sent as keyword messages as well: a
    // port that the user may not open or that failed (["PortFail", port, text]), and each
    // line of a command refused because no processor is found (["LOGSENDFail", line]).
    // WorkerCOM sets it before the worker's thread starts.
    void setFailuresAsMessages(bool on) { failuresAsMessages = on; }

    // Hands received bytes to the receive path exactly as a read from the port does.
    void receiveBytes(QByteArray data);
    // The reply rules for one received line, as it was cut.
    void handleLine(const QString &line);

    // Bytes of the longest command the write routine takes; longer ones are refused.
    static constexpr int MaxCommandBytes = 99;
    // The probe window of one port, and the wait for each type reply.
    static constexpr int SearchWindowMs = 1500;
    // After a type reply was missed, the line is left quiet this long before the next
    // processor is asked, so that a late answer is not taken for the next one's.
    static constexpr int LateTypeReplyMs = 400;
    // While a missed type reply may still come, a reply counts for the processor asked
    // only when it comes this soon; a later one is taken for the missed one.
    static constexpr int PromptTypeReplyMs = 300;

    // Bounds of the receive path. A processor's line is under about 100 characters and
    // a processor answers commands, it does not stream: a port that sends longer lines
    // or more lines than this in a second is closed.
    static constexpr int MaxLineLength = 256;
    static constexpr int MaxLinesPerSecond = 500;
    // Bytes taken from the port per turn of the event loop, and held unread at most.
    static constexpr int ReadChunkBytes = 4096;
    static constexpr int ReadBufferBytes = 4 * ReadChunkBytes;
    // One entry per probed address at most.
    static constexpr int MaxDevices = 15;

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

    // The port failed or misbehaved: it is closed and the processor on it is no longer
    // found; a running search goes on with the next port.
    void portError(QSerialPort::SerialPortError error);
    void dropPort(const QString &reason);
    bool withinLineBounds(const QStringList &parts);
    bool hasDevice(const QString &address) const;

    void logLine(const QString &text);
    void reportPortFailure(const QString &portName, const QString &text);
    QString permissionProblem(const QString &portName) const;

    QString foundPort;
    QString openedPort; // name of the open port, for the log lines about it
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

    // Type requests of this type phase that went unanswered in their window.
    int missedTypeReplies = 0;
    // The quiet wait after a missed type reply is running.
    bool typeGrace = false;
    QElapsedTimer typeAsked;
    // Lines received in the current second, for the flood bound.
    QElapsedTimer lineSecond;
    int linesThisSecond = 0;
    bool readScheduled = false;
    bool failuresAsMessages = false;
};

#endif // CORECOMQ_H
