#ifndef APPBENCHMARK_H
#define APPBENCHMARK_H

#include "lumetraapp.h"
#include "startup.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdio>

// What every benchmark of the real main window sets up once its application object is
// made (after Startup::prepareProcess() before it): a real display (frames are what it
// times), only warnings on stderr, the application's font, icon and names, and the
// catalogue's pass phrase. False, with the reason, where
// there is no display.
inline bool prepareWindowBenchmark(const char *name)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s needs a display (scripts/bench.sh gives it a virtual one)\n", name);
        return false;
    }
    qInstallMessageHandler(LumetraApp::printWarningsOnly);
    Startup::prepareApplication();
    qputenv("LUMETRA_CATALOGUE_PASSPHRASE", "benchmarkphrase2024");
    return true;
}

#endif // APPBENCHMARK_H
