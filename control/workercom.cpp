#include "workercom.h"

#include "corecomq.h"

#include <QFile>
#include <QSaveFile>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace {

// Why data written to the open file `handle` did not reach its file system, as the system
// reports it when syncing or closing; empty when it did.
QString lateWriteError(int handle)
{
#ifdef Q_OS_UNIX
    // A share with a quota or a failing stick may take the bytes and refuse them only when
    // they are synced or the file is closed. QSaveFile ignores both results and closes only
    // after the rename, so both are asked here first: the data is synced, and a duplicate
    // of the handle is closed, which makes the file system report what it kept back, as
    // every close does.
    if (::fdatasync(handle) != 0 && errno != EINVAL && errno != ENOTSUP)
        return qt_error_string(errno);
    const int duplicate = ::dup(handle);
    if (duplicate < 0)
        return qt_error_string(errno);
    if (::close(duplicate) != 0)
        return qt_error_string(errno);
#else
    Q_UNUSED(handle)
#endif
    return QString();
}

} // namespace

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
    // The interface shows no log lines: the link's failures must reach it as messages.
    comq->setFailuresAsMessages(true);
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
    // truncated project behind. Written unbuffered and checked before the commit: a
    // buffered write on a full disk fails only later, and a commit after it would put a
    // short file in place of the old one. The write that the disk cut short is taken up
    // again, so that the reason the system gives is the one reported.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QByteArray bytes = jsonData.toUtf8();
        qint64 written = 0;
        while (written < bytes.size()) {
            const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
            if (n <= 0)
                break;
            written += n;
        }
        QString reason;
        if (written != bytes.size() || !file.flush())
            reason = file.errorString();
        else
            reason = lateWriteError(file.handle());
        if (!reason.isEmpty()) {
            file.cancelWriting();
            emit message({QStringLiteral("SaveFail"), fileName, reason});
            return false;
        }
        if (file.commit())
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
    // One byte more than a project can have tells a file that is too large, also where
    // the size is not known beforehand (a device, a pipe); nothing more is read.
    QString problem;
    if (file.size() > MaximumProjectBytes) {
        problem = tr("it is larger than any project (%1 bytes)").arg(file.size());
    } else {
        const QByteArray bytes = file.read(MaximumProjectBytes + 1);
        if (bytes.size() > MaximumProjectBytes) {
            problem = tr("it is larger than any project (more than %1 bytes)").arg(MaximumProjectBytes);
        } else {
            const QString text = projectText(bytes, &problem);
            if (problem.isEmpty())
                return text;
        }
    }
    emit message({QStringLiteral("OpenFail"), fileName, problem});
    return QString();
}

QString WorkerCOM::projectText(QByteArray bytes, QString *problem)
{
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString text = QString::fromUtf8(bytes);
    // Bytes that are not UTF-8 would be decoded into U+FFFD and saved back so: only a
    // text that encodes to the same bytes (less an encoding mark) is taken.
    static const QByteArray mark("\xEF\xBB\xBF");
    if (bytes.startsWith(mark))
        bytes.remove(0, mark.size());
    if (text.toUtf8() != bytes) {
        if (problem)
            *problem = tr("it is not UTF-8 text");
        return QString();
    }
    return text;
}
