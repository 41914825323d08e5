#ifndef WORKERCOM_H
#define WORKERCOM_H

#include <QObject>
#include <QString>
#include <QStringList>

class CoreCOMQ;
class QThread;

// The serial link as the user interface sees it (WORKERCOM). Runs the serial worker in a
// thread of its own and talks to it only through queued signals; also writes and reads
// project files as whole UTF-8 texts.
class WorkerCOM : public QObject
{
    Q_OBJECT

public:
    explicit WorkerCOM(QObject *parent = nullptr);
    ~WorkerCOM() override;

signals:
    void signalSearchDevice();
    void message(QList<QString> message);
    void signalSendCommand(QString deviceID, QStringList cmdType);
    void messageData(QString datetime, QString message);

private slots:
    void startObjThread();

public:
    Q_INVOKABLE void searchDevice();
    Q_INVOKABLE void sendCommand(QString deviceID, QStringList cmdType);
    // Writes the project text; false (and the message ["SaveFail", file, reason]) when the
    // file could not be written whole. An earlier file of that name is kept on failure.
    Q_INVOKABLE bool save(QString fileName, QString jsonData);
    // Reads the project text; empty when the file cannot be read. A file larger than any
    // project or one that is not UTF-8 text is refused unread or undecoded: empty, and the
    // message ["OpenFail", file, reason].
    Q_INVOKABLE QString open(QString fileName);

    // The largest project file that is read. The largest design (99 x 99 screen cells and
    // 144 placed screens, names of 64 characters outside Latin-1) is about 7 MB of text.
    static constexpr qint64 MaximumProjectBytes = 32 * 1024 * 1024;

    // The text of a project file's bytes, up to the first NUL. Sets problem (for the user)
    // and gives an empty text when they are not UTF-8.
    static QString projectText(QByteArray bytes, QString *problem);

private:
    CoreCOMQ *comq = nullptr;
    QThread *thread = nullptr;
};

#endif // WORKERCOM_H
