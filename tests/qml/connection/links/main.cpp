#include "applicationidentity.h"
#include "corecomq.h"
#include "privatenetwork.h"
#include "simprocessor.h"
#include "workercom.h"
#include "workernet.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QtQuickTest>

#include <memory>

// What a simulated processor line has received, for the QML tests.
class LineProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString portName READ portName CONSTANT)
    Q_PROPERTY(int port READ port CONSTANT)
    // Empty where the telnet side listens in a network namespace of the test's own, else why not.
    Q_PROPERTY(QString privateNetworkProblem READ privateNetworkProblem CONSTANT)

public:
    LineProbe(SimLine *line, const QString &portName, int port, const QString &networkProblem = QString(),
              QObject *parent = nullptr)
        : QObject(parent), m_line(line), m_portName(portName), m_port(port), m_networkProblem(networkProblem)
    {
    }

    QString portName() const { return m_portName; }
    int port() const { return m_port; }
    QString privateNetworkProblem() const { return m_networkProblem; }

    Q_INVOKABLE QStringList receivedLines() const { return m_line->receivedLines(); }
    Q_INVOKABLE QString receivedData() const { return QString::fromLatin1(m_line->receivedData()); }
    Q_INVOKABLE void clearReceived() { m_line->clearReceived(); }
    Q_INVOKABLE void setSilent(bool silent) { m_line->setSilent(silent); }
    Q_INVOKABLE bool hasClient() const
    {
        auto *server = qobject_cast<SimTelnetServer *>(m_line);
        return server && server->hasClient();
    }
    // The telnet processor resets once it has taken what reached it.
    Q_INVOKABLE void resetClient()
    {
        if (auto *server = qobject_cast<SimTelnetServer *>(m_line))
            server->resetClient();
    }

    // The network settings that processor `address` holds now.
    Q_INVOKABLE QVariantMap processor(int address) const
    {
        const SimProcessor *unit = m_line->processor(address);
        if (!unit)
            return {};
        return { { QStringLiteral("hostAddress"), unit->hostAddress },
                 { QStringLiteral("netMask"), unit->netMask },
                 { QStringLiteral("router"), unit->router },
                 { QStringLiteral("dhcp"), unit->dhcp } };
    }

private:
    SimLine *m_line;
    QString m_portName;
    int m_port;
    QString m_networkProblem;
};

// The connection page and the design page on the real links: a four-output unit at address 1 and a nine-output
// unit at address 2 stacked on a pseudo-terminal, and a four-output unit behind telnet on
// 127.0.0.1, port 23 (the port the page always uses), in a network namespace of the test's
// own where one can be made; elsewhere its tests skip when the port is taken.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        setApplicationIdentity();
        // Before any socket: those of this thread, and of the threads it starts, live there.
        enterPrivateNetwork(&m_networkProblem);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        if (!m_com) {
            m_serial = std::make_unique<SimSerialLine>();
            m_serial->addProcessor(SimProcessor::fourOutputs(1));
            m_serial->addProcessor(SimProcessor::nineOutputs(2));
            CoreCOMQ::setPortListSource([name = m_serial->portName()] { return QList<QString>{ name }; });

            m_telnet = std::make_unique<SimTelnetServer>();
            SimProcessor unit = SimProcessor::fourOutputs(1);
            unit.netMask = QStringLiteral("255.255.0.0");
            unit.router = QStringLiteral("10.0.0.1");
            unit.dhcp = false;
            m_telnet->addProcessor(unit);
            const int port = m_telnet->listen(23) ? m_telnet->port() : 0;

            m_serialProbe = std::make_unique<LineProbe>(m_serial.get(), m_serial->portName(), 0);
            m_telnetProbe = std::make_unique<LineProbe>(m_telnet.get(), QString(), port, m_networkProblem);
            m_com = std::make_unique<WorkerCOM>();
            m_net = std::make_unique<WorkerNET>();
        }

        QSettings settings;
        settings.remove(QStringLiteral("VazadIdev1"));
        settings.sync();

        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("WORKERCOM"), m_com.get());
        context->setContextProperty(QStringLiteral("WORKERNET"), m_net.get());
        context->setContextProperty(QStringLiteral("serialLine"), m_serialProbe.get());
        context->setContextProperty(QStringLiteral("telnetLine"), m_telnetProbe.get());
    }

    void cleanupTestCase()
    {
        m_com.reset(); // stops and joins the serial worker
        m_net.reset();
        m_serialProbe.reset();
        m_telnetProbe.reset();
        m_telnet.reset();
        m_serial.reset();
        CoreCOMQ::setPortListSource({});
    }

private:
    std::unique_ptr<SimSerialLine> m_serial;
    std::unique_ptr<SimTelnetServer> m_telnet;
    std::unique_ptr<LineProbe> m_serialProbe;
    std::unique_ptr<LineProbe> m_telnetProbe;
    std::unique_ptr<WorkerCOM> m_com;
    std::unique_ptr<WorkerNET> m_net;
    QString m_networkProblem;
};

QUICK_TEST_MAIN_WITH_SETUP(lumetra_connection_links, Setup)

#include "main.moc"
