/*
 * Frees what the interface dropped: JavaScript garbage first, then glibc's free heap pages.
 */
#include "memory.h"

#include <QQmlEngine>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void Memory::release()
{
    if (QQmlEngine *engine = qmlEngine(this))
        engine->collectGarbage();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
