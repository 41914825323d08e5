/* Makes fdatasync() and fsync(), or close(), fail for the files under one folder, the way a
 * network share with a quota or a failing USB stick reports a write only late. Preloaded
 * into a test (LD_PRELOAD); does nothing until the test arms it through
 * lumetra_late_failure(), found with dlsym(). The call itself still runs, so a closed
 * descriptor is closed and synced data is synced; only its result is replaced. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static pthread_mutex_t s_lock = PTHREAD_MUTEX_INITIALIZER;
static char s_prefix[4096];
static char s_call[16];
static int s_error;

typedef int (*Call)(int);

/* The C library's own function; other libraries' initialisers may call it before ours. */
static Call real(const char *name)
{
    return (Call)dlsym(RTLD_NEXT, name);
}

/* From now on, `call` ("sync" or "close") on a file whose path begins with `prefix`
 * fails with `error`; an error of 0 (or a null prefix) disarms. */
__attribute__((visibility("default"))) void lumetra_late_failure(const char *prefix, const char *call, int error)
{
    pthread_mutex_lock(&s_lock);
    s_error = prefix && call ? error : 0;
    snprintf(s_prefix, sizeof s_prefix, "%s", prefix ? prefix : "");
    snprintf(s_call, sizeof s_call, "%s", call ? call : "");
    pthread_mutex_unlock(&s_lock);
}

/* The error that `call` on fd is to give, or 0. */
static int failure(int fd, const char *call)
{
    char prefix[sizeof s_prefix];
    int error;
    pthread_mutex_lock(&s_lock);
    error = strcmp(s_call, call) == 0 ? s_error : 0;
    memcpy(prefix, s_prefix, sizeof prefix);
    pthread_mutex_unlock(&s_lock);
    if (!error)
        return 0;

    char link[64];
    char target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length < 0)
        return 0;
    target[length] = '\0';
    return strncmp(target, prefix, strlen(prefix)) == 0 ? error : 0;
}

static int result(int rc, int error)
{
    if (!error)
        return rc;
    errno = error;
    return -1;
}

int fdatasync(int fd)
{
    static Call call;
    if (!call)
        call = real("fdatasync");
    const int error = failure(fd, "sync");
    return result(call(fd), error);
}

int fsync(int fd)
{
    static Call call;
    if (!call)
        call = real("fsync");
    const int error = failure(fd, "sync");
    return result(call(fd), error);
}

int close(int fd)
{
    static Call call;
    if (!call)
        call = real("close");
    const int error = failure(fd, "close");
    return result(call(fd), error);
}
