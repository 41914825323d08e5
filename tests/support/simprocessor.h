#ifndef SIMPROCESSOR_H
#define SIMPROCESSOR_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

// A simulated Brenvo processor for tests: what one unit answers on its control line.
struct SimProcessor
{
    int address = 1;
    QString model = QStringLiteral("TX14KR-B57-316");
    QString hostAddress = QStringLiteral("192.168.1.100");
    QString netMask = QStringLiteral("255.255.255.0");
    QString router = QStringLiteral("192.168.1.1");
    bool dhcp = false;
    // Replies that replace the built-in ones, keyed by command: the words after the address,
    // upper case, single blanks ("GET TYPE INF"). An empty reply keeps the processor silent.
    QHash<QString, QString> replies;

    static SimProcessor fourOutputs(int address);
    static SimProcessor nineOutputs(int address);
};

// One control line with one or more processors stacked on it. Every processor sees every
// line; the one whose address a command names answers it (address 0: the first processor).
//
// Built-in replies, each one line ending in CR LF:
//   GET ADDR      -> "ADDR <address>"
//   GET TYPE INF  -> "TYPE <model>"                     (also "GET TYPE")
//   GET HIP / NMK / RIP -> "HIP <hostAddress>", "NMK <netMask>", "RIP <router>"
//   GET DHCP      -> "DHCP 1" or "DHCP 0"
//   SET OUT0 VFMT<n> -> "OUT0 VMFT<n>"
//   SET HIP / NMK / RIP <value>, SET DHCP <0|1> change the processor's settings, no reply.
// Anything else is logged and left unanswered.
class SimLine : public QObject
{
    Q_OBJECT

public:
    explicit SimLine(QObject *parent = nullptr);

    void addProcessor(const SimProcessor &processor);
    QList<SimProcessor> processors() const { return m_processors; }
    SimProcessor *processor(int address); // null when no processor has that address

    // Every non-empty line received, in order: CR and LF end a line, NUL bytes are dropped,
    // blanks at both ends trimmed.
    QStringList receivedLines() const { return m_lines; }
    // Every data byte received, in order, exactly (telnet commands removed).
    QByteArray receivedData() const { return m_data; }
    void clearReceived();

    // Runs the event loop until `line` has been received (or `count` lines have).
    bool waitForLine(const QString &line, int timeoutMs = 5000);
    bool waitForLineCount(int count, int timeoutMs = 5000);

    // Bytes sent to the link as they are (replies, or telnet commands to the client).
    void sendRaw(const QByteArray &bytes) { writeToLink(bytes); }

    // A device that takes the line but never answers: lines are still recorded, nothing is
    // replied, and a telnet listener asks no option of its clients.
    void setSilent(bool silent) { m_silent = silent; }
    bool isSilent() const { return m_silent; }

signals:
    void lineReceived(const QString &line);

protected:
    void receiveData(const QByteArray &data);
    virtual void writeToLink(const QByteArray &bytes) = 0;

private:
    void handleLine(const QString &line);
    QString answer(SimProcessor &processor, const QString &command, const QString &words);

    QList<SimProcessor> m_processors;
    bool m_silent = false;
    QStringList m_lines;
    QByteArray m_data;
    QByteArray m_pending;
};

// The line over a pseudo-terminal: the link opens portName() as its serial port.
class SimSerialLine : public SimLine
{
    Q_OBJECT

public:
    explicit SimSerialLine(QObject *parent = nullptr);
    ~SimSerialLine() override;

    bool isValid() const { return m_master >= 0; }
    QString portName() const { return m_portName; }
    // The far end goes away, as when the adapter is pulled out: the port sees a hang-up.
    // The line stays gone.
    void hangUp();
    // Reads the line no faster than `bytesPerSecond` (0: as fast as it comes), as bytes
    // arrive over a wire at that pace. The paced reader runs in a thread of its own, so a
    // busy event loop does not hold the wire back.
    void setReadRate(int bytesPerSecond);

protected:
    void writeToLink(const QByteArray &bytes) override;

private:
    void readMaster();
    void readPaced(int bytesPerSecond);
    void stopPacedReader();

    int m_master = -1;
    std::thread m_pacedReader;
    std::atomic_bool m_stopPacing { false };
    int m_slave = -1; // held open so the master never sees a hang-up between port opens
    QString m_portName;
    QSocketNotifier *m_notifier = nullptr;
};

// The line over telnet: a listener on 127.0.0.1 that asks every client DO TERMINAL-TYPE,
// asks for the name once the client agrees, and records it. One client at a time; a new
// connection replaces the old one.
class SimTelnetServer : public SimLine
{
    Q_OBJECT

public:
    explicit SimTelnetServer(QObject *parent = nullptr);
    ~SimTelnetServer() override;

    bool listen(quint16 port = 0);
    quint16 port() const;

    QByteArray terminalType() const { return m_terminalType; }
    // The option commands the client sent (IAC WILL 24, ...), in order.
    QByteArray receivedNegotiation() const { return m_negotiation; }
    int connectionCount() const { return m_connections; }
    bool hasClient() const;
    // The processor drops the connection.
    void closeClient();
    // The processor resets: it takes the lines that have reached it, then the connection is
    // reset (TCP RST), as a device that restarts does.
    void resetClient();

protected:
    void writeToLink(const QByteArray &bytes) override;

private:
    void onNewConnection();
    void readClient();
    void decode(const QByteArray &bytes);

    QTcpServer *m_server = nullptr;
    QTcpSocket *m_client = nullptr;
    QByteArray m_terminalType;
    QByteArray m_negotiation;
    int m_connections = 0;

    enum State { Data, Iac, Option, Sub, SubIac };
    State m_state = Data;
    unsigned char m_command = 0;
    QByteArray m_sub;
};

#endif // SIMPROCESSOR_H
