/*
 * Runs the shell's QML tests under the application's names. Two recording links stand in as
 * WORKERNET and WORKERCOM: QML makes them emit messages and reads back the commands sent through
 * them. A window list lets a test find its popups. The engine's URL interceptor is given the qrc
 * AddDevice page and RecordingAddDevice.qml from the test folder.
 */
#include "applicationidentity.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QWindow>
#include <QtQuickTest>

#include "standinfile.h"

// Plays one link for the interface: QML makes it emit messages, and it keeps the
// command lists that the interface sends through it.
class StandInLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList sent READ sent NOTIFY sentChanged)

public:
    using QObject::QObject;

    QVariantList sent() const { return m_sent; }

    Q_INVOKABLE void emitMessage(const QStringList &message) { emit this->message(message); }
    // Each call appends one entry, a two-item list, e.g. sendCommand("D1", ["power", "on"]) adds
    // ["D1", ["power", "on"]].
    Q_INVOKABLE void sendCommand(const QString &deviceID, const QStringList &cmdType)
    {
        m_sent.append(QVariant(QVariantList{ deviceID, cmdType }));
        emit sentChanged();
    }
    Q_INVOKABLE void clear()
    {
        m_sent.clear();
        emit sentChanged();
    }

signals:
    void message(QList<QString> message);
    void sentChanged();

private:
    QVariantList m_sent;
};

// Lists the application's windows, so that a test can see the popups it opened.
class WindowList : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Matches only visible top-level windows whose title is exactly title; empty when none. They
    // are returned as QObjects so QML can read their properties.
    Q_INVOKABLE QVariantList visibleWindowsTitled(const QString &title) const
    {
        QVariantList found;
        const auto windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            if (window->isVisible() && window->title() == title)
                found.append(QVariant::fromValue<QObject *>(window));
        }
        return found;
    }
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { setApplicationIdentity(); }

    // Set before the test files are loaded, so every load the engine makes passes through the
    // interceptor.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->setUrlInterceptor(&m_recordingPage);
        engine->rootContext()->setContextProperty(QStringLiteral("WORKERNET"), &m_net);
        engine->rootContext()->setContextProperty(QStringLiteral("WORKERCOM"), &m_com);
        engine->rootContext()->setContextProperty(QStringLiteral("windowList"), &m_windows);
    }

private:
    StandInFile m_recordingPage{QUrl(QStringLiteral("qrc:/contentv3/AddDevice.qml")),
                              QStringLiteral(QUICK_TEST_SOURCE_DIR "/RecordingAddDevice.qml")};
    StandInLink m_net;
    StandInLink m_com;
    WindowList m_windows;
};

QUICK_TEST_MAIN_WITH_SETUP(lumetra_shell, Setup)

#include "main.moc"
