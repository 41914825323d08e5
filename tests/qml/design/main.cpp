#include "applicationidentity.h"
#include "sdatabase.h"
#include "workercom.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QWindow>
#include <QtQuickTest>

#include "standinfile.h"

#include <memory>

#include <cerrno>
#include <dlfcn.h>

// Files for the project tests: a temporary folder of the run, the fixtures beside the
// tests, pictures copied out of the resources, and removal.
class Files : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString folder READ folder CONSTANT)
    Q_PROPERTY(QString fixtureFolder READ fixtureFolder CONSTANT)

public:
    explicit Files(const QString &folder, QObject *parent = nullptr)
        : QObject(parent), m_folder(folder)
    {
    }

    QString folder() const { return m_folder; }
    QString fixtureFolder() const { return QStringLiteral(QUICK_TEST_SOURCE_DIR); }

    Q_INVOKABLE bool copyResource(const QString &resource, const QString &path)
    {
        QFile::remove(path);
        return QFile::copy(resource, path);
    }
    Q_INVOKABLE bool remove(const QString &path) { return QFile::remove(path); }
    Q_INVOKABLE bool exists(const QString &path) const { return QFile::exists(path); }
    Q_INVOKABLE QStringList fileNames(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    Q_INVOKABLE QString fileUrl(const QString &path) const { return QUrl::fromLocalFile(path).toString(); }
    // Makes fdatasync() and fsync() ("sync") or close() ("close") fail with `error` ("EIO",
    // "ENOSPC") for the files whose path begins with `prefix`, through the preloaded shim;
    // an empty prefix ends it. False when the shim is not preloaded.
    Q_INVOKABLE bool failLate(const QString &prefix, const QString &call, const QString &error) const
    {
        using LateFailure = void (*)(const char *, const char *, int);
        const auto fail = reinterpret_cast<LateFailure>(dlsym(RTLD_DEFAULT, "lumetra_late_failure"));
        if (!fail)
            return false;
        const int number = error == QLatin1String("EIO") ? EIO : error == QLatin1String("ENOSPC") ? ENOSPC : 0;
        if (prefix.isEmpty())
            fail(nullptr, nullptr, 0);
        else
            fail(QFile::encodeName(prefix).constData(), call.toLatin1().constData(), number);
        return true;
    }
    // A file of `size` bytes that begins with `text`; the rest is a hole of NUL bytes.
    Q_INVOKABLE bool makeLargeFile(const QString &path, const QString &text, qint64 size)
    {
        QFile file(path);
        const QByteArray bytes = text.toUtf8();
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.resize(size);
    }

private:
    QString m_folder;
};

// The message windows that are open, so that a test sees what the user is told.
class WindowList : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QStringList visibleTexts(const QString &title) const
    {
        QStringList texts;
        const auto windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            if (window->isVisible() && window->title() == title)
                texts << window->property("text").toString();
        }
        return texts;
    }

    // The first visible window of that title, or null.
    Q_INVOKABLE QObject *visibleWindow(const QString &title) const
    {
        const auto windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            if (window->isVisible() && window->title() == title)
                return window;
        }
        return nullptr;
    }

    Q_INVOKABLE void closeAll(const QString &title) const
    {
        const auto windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            if (window->title() == title)
                window->close();
        }
    }
};

// Gives the tests the whole main window on the real back end: project files through the
// real WorkerCOM on a temporary folder, and the real catalogue on a file of its own.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { setApplicationIdentity(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        if (!m_com) {
            if (!m_folder.isValid())
                qFatal("No temporary folder for the design tests");
            qputenv("LUMETRA_CATALOGUE_PASSPHRASE", "designtests2024");
            m_catalogue = std::make_unique<SDatabase>(m_folder.filePath(QStringLiteral("Datas")));
            m_com = std::make_unique<WorkerCOM>();
            m_files = std::make_unique<Files>(m_folder.path());
        }
        engine->setUrlInterceptor(&m_recordingPage);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("WORKERCOM"), m_com.get());
        context->setContextProperty(QStringLiteral("SDATABASE"), m_catalogue.get());
        context->setContextProperty(QStringLiteral("files"), m_files.get());
        context->setContextProperty(QStringLiteral("windowList"), &m_windows);
    }

    void cleanupTestCase()
    {
        m_com.reset();
        m_catalogue.reset();
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<SDatabase> m_catalogue;
    std::unique_ptr<WorkerCOM> m_com;
    std::unique_ptr<Files> m_files;
    StandInFile m_recordingPage{QUrl(QStringLiteral("qrc:/contentv3/AddDevice.qml")),
                              QStringLiteral(QUICK_TEST_SOURCE_DIR "/RecordingAddDevice.qml")};
    WindowList m_windows;
};

QUICK_TEST_MAIN_WITH_SETUP(lumetra_design, Setup)

#include "main.moc"
