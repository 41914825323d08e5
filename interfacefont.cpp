#include <QCoreApplication>
#include <QQmlEngine>
#include <QUrl>

// Every SText takes its family from this one loader instead of loading the font itself.
static void registerInterfaceFont()
{
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/contentv3/interfacefont.qml")), "Lumetra.Controls", 1, 0,
                             "InterfaceFont");
}

Q_COREAPP_STARTUP_FUNCTION(registerInterfaceFont)
