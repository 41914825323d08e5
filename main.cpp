/*
 * Prepares the process, creates the application, starts Startup, and runs the event loop unless
 * starting fails.
 */
#include "startup.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication app(argc, argv);
    Startup::prepareApplication();

    Startup lumetra;
    if (!lumetra.start())
        return -1;
    return app.exec();
}
