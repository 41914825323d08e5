#include "workercom.h"

#include "corecomq.h"

#include <QFile>
#include <QSaveFile>
#include <QThread>

WorkerCOM::WorkerCOM(QObject *parent)
    : QObject(parent)
{
    // Keyword messages cross from the worker thread in queued signals.
    qRegisterMetaType<QList<QString>>("QList<QString>");
    startObjThread();
}

WorkerCOM::~WorkerCOM()
{
    if (thread) {
        thread->quit();
        thread->wait();
    }
}

void WorkerCOM::startObjThread()
{
    if (thread)
        return;
    thread = new QThread;
    comq = new CoreCOMQ;
    comq->moveToThread(thread);

    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, comq, &QObject::deleteLater);
    connect(this, &WorkerCOM::signalSearchDevice, comq, &CoreCOMQ::slotSearchDevice);
    connect(comq, &CoreCOMQ::message, this, &WorkerCOM::message);
    connect(this, &WorkerCOM::signalSendCommand, comq, &CoreCOMQ::sendCommand);
    connect(comq, &CoreCOMQ::messageData, this, &WorkerCOM::messageData);

    thread->start();
}

void WorkerCOM::searchDevice()
{
    if (thread && comq)
        emit signalSearchDevice();
}

void WorkerCOM::sendCommand(QString deviceID, QStringList cmdType)
{
    if (thread && comq)
        emit signalSendCommand(deviceID, cmdType);
}

bool WorkerCOM::save(QString fileName, QString jsonData)
{
    // Written beside and renamed over the old file, so a failed save never leaves a
    // truncated project behind.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = jsonData.toUtf8();
        if (file.write(bytes) == bytes.size() && file.commit())
            return true;
    }
    emit message({QStringLiteral("SaveFail"), fileName, file.errorString()});
    return false;
}

QString WorkerCOM::open(QString fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    file.close();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}
