#ifndef PRIVATEMOUNTS_H
#define PRIVATEMOUNTS_H

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// Folders that refuse to be written, for tests: a read-only mount of a folder onto itself,
// or a small file system with no byte left. The mounts are made in a mount namespace of
// the calling thread's own, so nothing outside the test sees them. Needs root; each
// function gives an empty text when done, else why it could not be done.
namespace PrivateMounts {

inline QString reason(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(strerror(errno)));
}

inline QString enterOwnNamespace()
{
    static bool entered = false;
    if (entered)
        return QString();
    if (unshare(CLONE_NEWNS) != 0)
        return reason("no mount namespace of its own");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return reason("mounts stay shared");
    entered = true;
    return QString();
}

// The folder, as it is, becomes read-only.
inline QString makeReadOnly(const QString &folder)
{
    const QString entered = enterOwnNamespace();
    if (!entered.isEmpty())
        return entered;
    const QByteArray path = QFile::encodeName(folder);
    if (mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return reason("cannot bind the folder");
    if (mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        const QString failed = reason("cannot make it read-only");
        umount2(path.constData(), MNT_DETACH);
        return failed;
    }
    return QString();
}

// The folder holds only a copy of the file `name` that it held, on a file system that has
// no byte left beside it.
inline QString makeFull(const QString &folder, const QString &name)
{
    const QString entered = enterOwnNamespace();
    if (!entered.isEmpty())
        return entered;
    QFile original(folder + QLatin1Char('/') + name);
    if (!original.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(original.fileName());
    const QByteArray content = original.readAll();
    original.close();
    const QByteArray path = QFile::encodeName(folder);
    if (mount("tmpfs", path.constData(), "tmpfs", 0, "size=1m") != 0)
        return reason("cannot mount a tmpfs");
    QFile copy(folder + QLatin1Char('/') + name);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(content) != content.size() || !copy.flush())
        return QStringLiteral("cannot copy %1").arg(name);
    copy.close();
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/filler")).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return reason("cannot make the filler");
    const QByteArray page(4096, 'x');
    for (int size = page.size(); size > 0; size /= 2) {
        while (::write(fd, page.constData(), size) == size) { }
    }
    ::close(fd);
    return QString();
}

inline void unmount(const QString &folder)
{
    umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

} // namespace PrivateMounts

#endif // PRIVATEMOUNTS_H
