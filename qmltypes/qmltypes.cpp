#include "dimensionline.h"
#include "localfiles.h"
#include "memory.h"
#include "picturepart.h"
#include "spinboxmodel.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QUrl>

// The interface's types written in C++, registered with every program that carries the
// interface (the application, the tests, the tools) before its first engine is made.
static void registerInterfaceTypes()
{
    qmlRegisterType<DimensionLine>("Lumetra.Controls", 1, 0, "DimensionLine");
    qmlRegisterType<PicturePart>("Lumetra.Controls", 1, 0, "PicturePart");
    qmlRegisterType<SpinBoxModel>("Lumetra.Controls", 1, 0, "SpinBoxModel");
    // One loader of the interface's typeface, which every text takes its family from.
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/contentv3/interfacefont.qml")), "Lumetra.Controls", 1, 0,
                             "InterfaceFont");
    qmlRegisterSingletonType<Memory>("Lumetra.Controls", 1, 0, "Memory",
                                     [](QQmlEngine *, QJSEngine *) -> QObject * { return new Memory; });
    // What the interface may ask about files on the disk.
    qmlRegisterSingletonType<LocalFiles>("Lumetra.Files", 1, 0, "LocalFiles",
                                         [](QQmlEngine *, QJSEngine *) -> QObject * { return new LocalFiles; });
}

Q_COREAPP_STARTUP_FUNCTION(registerInterfaceTypes)
