#ifndef QTELNET_H
#define QTELNET_H

#include <QByteArray>
#include <QTcpSocket>

#include <functional>

// A TCP socket that speaks telnet as a client: answers the peer's option requests by fixed
// rules, strips telnet commands from the received bytes, folds line ends into LF, and sends
// line ends and the byte 255 in their telnet forms. Used in the GUI thread only.
class QTelnet : public QTcpSocket
{
    Q_OBJECT

public:
    enum Command : unsigned char {
        IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240, EOR = 239
    };
    enum Option : unsigned char {
        TransmitBinary = 0, Echo = 1, Reconnection = 2, TerminalType = 24, EndOfRecord = 25, Naws = 31
    };
    static constexpr int BufferSize = 1500;
    // Bounds against a peer that misbehaves: the payload of one sub-negotiation (a
    // terminal-type request is one byte), the received bytes the socket holds ahead of the
    // receive machine, and the bytes waiting to be sent to a peer that does not read.
    static constexpr int MaxSubNegotiation = 256;
    static constexpr int ReadBufferLimit = 64 * 1024;
    static constexpr int MaxPendingWrite = 64 * 1024;

    explicit QTelnet(QObject *parent = nullptr);
    ~QTelnet() override;

    // Resets the negotiation state and connects; does nothing while connected.
    virtual void connectToHost(const QString &host, quint16 port);

    // Writes at once what the system takes. False when the data is not sent: not
    // connected, the connection failed on this write, or the peer was dropped because it
    // does not read what is sent to it.
    bool sendData(const QByteArray &data);
    bool isConnected() const;

    // Closes the connection to a peer that broke a bound: the drop handler gets the reason,
    // then abort(). Nothing more from that peer reaches the receive machine.
    void dropPeer(const QString &reason);
    // The owner's log for dropped peers; the client has none of its own.
    void setDropHandler(std::function<void(const QString &reason)> handler);

    // Hands received bytes to the receive machine exactly as a socket read does (in chunks
    // of at most BufferSize bytes, each emitting newData when it yields data).
    void receiveChunk(const char *data, int len);

    qint64 processIncoming(qint64 count);
    void transpose(const char *data, int len);
    void replyToDo(int option, int reply);
    void replyToDont(int option, int reply);
    void replyToWill(int option, int reply);
    void replyToWont(int option, int reply);
    void handleSB();

signals:
    void newData(const char *buff, int len);
    void endOfRecord();
    void echoLocal(bool echo);

private slots:
    void socketError(QAbstractSocket::SocketError err);
    void onReadyRead();

private:
    enum RxState {
        Data, Iac, SbOption, SbOptionIac, SbData, SbIac, Will, Wont, Do, Dont, AfterCr, AfterLf
    };

    void resetNegotiation();
    void deliver(qint64 count);
    bool binaryMode() const;
    void reply(unsigned char *receivedTable, unsigned char *sentTable, int received, int option,
               int answer);
    bool writeBytes(const QByteArray &bytes);
    void scheduleRead();
    void onWill(int option);
    void onWont(int option);
    void onDo(int option);
    void onDont(int option);

    RxState rxState = Data;
    unsigned char receivedDoDont[256];
    unsigned char receivedWillWont[256];
    unsigned char sentDoDont[256];
    unsigned char sentWillWont[256];
    char inBuffer[BufferSize];
    char outBuffer[BufferSize];
    QByteArray sbBuffer;
    int sbOption = 0;
    bool dropped = false;
    bool readScheduled = false;
    std::function<void(const QString &)> dropHandler;
};

#endif // QTELNET_H
