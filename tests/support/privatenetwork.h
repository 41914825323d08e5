#ifndef PRIVATENETWORK_H
#define PRIVATENETWORK_H

#include <QString>

#include <cerrno>
#include <cstring>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

// Moves the calling thread into a network namespace of its own with only the loopback
// interface, up: 127.0.0.1 and its ports (23 too) are then this test's alone. Sockets made
// by this thread, and by the threads it starts later, live there. Needs root (or
// CAP_SYS_ADMIN); false, with the reason in `problem`, where the namespace cannot be made.
inline bool enterPrivateNetwork(QString *problem)
{
    const auto fail = [problem](const char *what) {
        *problem = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    if (::unshare(CLONE_NEWNET) != 0)
        return fail("no network namespace of its own");
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return fail("no socket in the new network namespace");
    ifreq request {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (up) {
        request.ifr_flags |= IFF_UP;
        up = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    if (!up) {
        fail("the loopback interface cannot be brought up");
        ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

#endif // PRIVATENETWORK_H
