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
    Q_INVOKABLE QString open(QString fileName);

private:
    CoreCOMQ *comq = nullptr;
    QThread *thread = nullptr;
};

#endif // WORKERCOM_H
