#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QString>

#include "workercom.h"
#include "workernet.h"

static const QString APPLICATION_FONT_NAME = QStringLiteral("Myriad Pro");

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication app(argc, argv);

    // Falls back silently to the platform's substitute when the family is missing.
    const QFont font(APPLICATION_FONT_NAME, 10);
    QGuiApplication::setFont(font);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/imagesv2/app.ico")));

    QQmlApplicationEngine engine;

    QCoreApplication::setOrganizationName(QStringLiteral("VORQ"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(LUMETRA_ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));

    WorkerNET workerNet;
    WorkerCOM workerCom; // starts the serial worker thread
    engine.rootContext()->setContextProperty(QStringLiteral("WORKERNET"), &workerNet);
    engine.rootContext()->setContextProperty(QStringLiteral("WORKERCOM"), &workerCom);

    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));

    return app.exec();
}
