#include "applicationidentity.h"
#include "filedialogtheme.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRect>
#include <QSet>
#include <QWindow>
#include <QtQuickTest>

#include <atomic>
#include <pthread.h>

// Whether a viewable top-level window titled title is shown that is none of the windows
// own (the desktop's own dialog, drawn by its toolkit). False without an X display.
bool foreignWindowShown(const QString &title, const QSet<quintptr> &own);
// Where that window lies on the screen; null when none is shown.
QRect foreignWindowGeometry(const QString &title, const QSet<quintptr> &own);

// The top-level windows of the test display, as a user sees them.
class X11Windows : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE bool foreignWindowShown(const QString &title) const
    {
        return ::foreignWindowShown(title, ownWindows());
    }

    // In the display's pixels.
    Q_INVOKABLE QRect foreignWindowGeometry(const QString &title) const
    {
        return ::foreignWindowGeometry(title, ownWindows());
    }

private:
    static QSet<quintptr> ownWindows()
    {
        QSet<quintptr> own;
        const auto windows = QGuiApplication::allWindows();
        for (const QWindow *window : windows) {
            if (window->handle())
                own.insert(window->winId());
        }
        return own;
    }
};

// The forks this process has made (each copies the whole process), from the first use on.
class Forks : public QObject
{
    Q_OBJECT

public:
    Forks() { pthread_atfork(&Forks::counted, nullptr, nullptr); }
    Q_INVOKABLE int count() const { return s_count; }

private:
    static void counted() { ++s_count; }
    static std::atomic<int> s_count;
};

std::atomic<int> Forks::s_count { 0 };

// Chooses the platform theme as the application does, before the application object.
class Setup : public QObject
{
    Q_OBJECT

public:
    Setup() : m_theme(QString::fromLatin1(chooseFileDialogTheme())) {}

public slots:
    void applicationAvailable() { setApplicationIdentity(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("chosenTheme"), m_theme);
        engine->rootContext()->setContextProperty(QStringLiteral("x11"), &m_windows);
        engine->rootContext()->setContextProperty(QStringLiteral("forks"), &m_forks);
    }

private:
    QString m_theme;
    X11Windows m_windows;
    Forks m_forks;
};

QUICK_TEST_MAIN_WITH_SETUP(lumetra_qml_native_dialog, Setup)

#include "native_main.moc"
