/*
 * Runs the connection page's QML tests with two StandInLink objects given to QML as WORKERNET and
 * WORKERCOM, and installs a URL interceptor built from the design page's resource URL and a QML
 * file beside the tests. A test makes a link emit message, then reads sent, connects and searches,
 * which record the page's calls in order until clear() empties them.
 */
#include "applicationidentity.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QtQuickTest>

#include "standinfile.h"

// Plays one link for the connection page: QML makes it emit messages, and it keeps what
// the page asks of it (commands, connections, searches) in order.
class StandInLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList sent READ sent NOTIFY changed)
    Q_PROPERTY(QVariantList connects READ connects NOTIFY changed)
    Q_PROPERTY(int searches READ searches NOTIFY changed)

public:
    using QObject::QObject;

    QVariantList sent() const { return m_sent; }
    QVariantList connects() const { return m_connects; }
    int searches() const { return m_searches; }

    Q_INVOKABLE void emitMessage(const QStringList &message) { emit this->message(message); }
    Q_INVOKABLE void sendCommand(const QString &deviceID, const QStringList &cmdType)
    {
        // Each command is kept as one two-element list, device ID then command, so both order and
        // arguments can be checked.
        m_sent.append(QVariant(QVariantList{ deviceID, cmdType }));
        emit changed();
    }
    Q_INVOKABLE void on_btConnect_clicked(const QString &ipAddress, ushort port)
    {
        m_connects.append(QVariant(QVariantList{ ipAddress, port }));
        emit changed();
    }
    Q_INVOKABLE void searchDevice()
    {
        ++m_searches;
        emit changed();
    }
    Q_INVOKABLE void clear()
    {
        m_sent.clear();
        m_connects.clear();
        m_searches = 0;
        emit changed();
    }

signals:
    void message(QList<QString> message);
    // Emitted by every recording call and by clear(), so all three properties are read again
    // together.
    void changed();

private:
    QVariantList m_sent;
    QVariantList m_connects;
    int m_searches = 0;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { setApplicationIdentity(); }

    // Every test file starts as on a first start: nothing stored yet.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Removing the VazadIdev1 group and syncing before the page loads means no value stored by
        // an earlier test file is read.
        QSettings settings;
        settings.remove(QStringLiteral("VazadIdev1"));
        settings.sync();

        engine->setUrlInterceptor(&m_design);
        engine->rootContext()->setContextProperty(QStringLiteral("WORKERNET"), &m_net);
        engine->rootContext()->setContextProperty(QStringLiteral("WORKERCOM"), &m_com);
    }

private:
    StandInFile m_design{QUrl(QStringLiteral("qrc:/contentv3/InputSetting.qml")),
                       QStringLiteral(QUICK_TEST_SOURCE_DIR "/StandInDesignPage.qml")};
    StandInLink m_net;
    StandInLink m_com;
};

QUICK_TEST_MAIN_WITH_SETUP(lumetra_connection, Setup)

#include "main.moc"
