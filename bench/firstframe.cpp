// Linked into a program that shows a Qt Quick window, this reports to its standard output
//   first-frame
// as soon as the first window has drawn its first frame, then, after a second of idling,
//   rss <kB>
// with the process's resident memory, and ends the program through its event loop. The
// program itself is left as it is: the hook starts with the application object.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace {

constexpr int SettleMs = 1000;

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

class FirstFrameHook : public QObject
{
public:
    using QObject::QObject;

protected:
    // The window asks for its first frame when it is first exposed; its frame signal is
    // joined before that event reaches it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_joined) {
            if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
                m_joined = true;
                connect(window, &QQuickWindow::frameSwapped, this, [this] { frameDrawn(); },
                        Qt::DirectConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // May run on the render thread.
    void frameDrawn()
    {
        if (m_reported.exchange(true))
            return;
        std::printf("first-frame\n");
        std::fflush(stdout);
        QMetaObject::invokeMethod(qApp, [] {
            QTimer::singleShot(SettleMs, qApp, [] {
                std::printf("rss %ld\n", residentKilobytes());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }, Qt::QueuedConnection);
    }

    bool m_joined = false;
    std::atomic_bool m_reported { false };
};

void installFirstFrameHook()
{
    qApp->installEventFilter(new FirstFrameHook(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameHook)
