#include "localfiles.h"

#include <QCoreApplication>
#include <QQmlEngine>

// Registered with every program that carries the interface's resources.
static void registerLocalFiles()
{
    qmlRegisterSingletonType<LocalFiles>("Lumetra.Files", 1, 0, "LocalFiles",
                                         [](QQmlEngine *, QJSEngine *) -> QObject * { return new LocalFiles; });
}
Q_COREAPP_STARTUP_FUNCTION(registerLocalFiles)
