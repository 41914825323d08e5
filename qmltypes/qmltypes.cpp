#include "batchroot.h"
#include "clipboard.h"
#include "dimensionline.h"
#include "localfiles.h"
#include "memory.h"
#include "picturepart.h"
#include "pointerpresence.h"
#include "spinboxmodel.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QUrl>

// The interface's types written in C++, registered with every program that carries the
// interface (the application, the tests, the tools) before its first engine is made.
static void registerInterfaceTypes()
{
    qmlRegisterType<BatchRoot>("Lumetra.Controls", 1, 0, "BatchRoot");
    qmlRegisterType<DimensionLine>("Lumetra.Controls", 1, 0, "DimensionLine");
    qmlRegisterType<PicturePart>("Lumetra.Controls", 1, 0, "PicturePart");
    qmlRegisterType<PointerPresence>("Lumetra.Controls", 1, 0, "PointerPresence");
    qmlRegisterType<SpinBoxModel>("Lumetra.Controls", 1, 0, "SpinBoxModel");
    // One loader of the interface's typeface, which every text takes its family from.
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/contentv3/interfacefont.qml")), "Lumetra.Controls", 1, 0,
                             "InterfaceFont");
    // The desktop's clipboard, which the System Log copies into.
    qmlRegisterSingletonType<Clipboard>("Lumetra.Controls", 1, 0, "Clipboard",
                                        [](QQmlEngine *, QJSEngine *) -> QObject * { return new Clipboard; });
    // Gives the memory of many removed items back to the system.
    qmlRegisterSingletonType<Memory>("Lumetra.Controls", 1, 0, "Memory",
                                     [](QQmlEngine *, QJSEngine *) -> QObject * { return new Memory; });
    // What the interface may ask about files on the disk.
    qmlRegisterSingletonType<LocalFiles>("Lumetra.Files", 1, 0, "LocalFiles",
                                         [](QQmlEngine *, QJSEngine *) -> QObject * { return new LocalFiles; });
}

Q_COREAPP_STARTUP_FUNCTION(registerInterfaceTypes)
