#include "applicationidentity.h"
#include "backgroundincubator.h"
#include "filedialogtheme.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QString>

#include "sdatabase.h"
#include "workercom.h"
#include "workernet.h"

static const QString APPLICATION_FONT_NAME = QStringLiteral("Myriad Pro");

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    chooseFileDialogTheme(); // the desktop's own file dialog
    QGuiApplication app(argc, argv);

    // Falls back silently to the platform's substitute when the family is missing.
    const QFont font(APPLICATION_FONT_NAME, 10);
    QGuiApplication::setFont(font);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/imagesv2/app.ico")));

    QQmlApplicationEngine engine;
    BackgroundIncubator incubator;
    engine.setIncubationController(&incubator);

    setApplicationIdentity();

    WorkerNET workerNet;
    WorkerCOM workerCom; // starts the serial worker thread
    // Opens or creates the catalogue; ends the process with -1 when it cannot be opened.
    SDatabase database;

    engine.rootContext()->setContextProperty(QStringLiteral("WORKERNET"), &workerNet);
    engine.rootContext()->setContextProperty(QStringLiteral("WORKERCOM"), &workerCom);
    engine.rootContext()->setContextProperty(QStringLiteral("SDATABASE"), &database);

    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));

    return app.exec();
}
