// The smallest Qt Quick program with a window of the main window's size: the yardstick
// for Lumetra's start-up time and memory.

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral(
        "import QtQuick 2.12\n"
        "import QtQuick.Window 2.12\n"
        "Window {\n"
        "    visible: true\n"
        "    width: 1436\n"
        "    height: 840\n"
        "    title: \"Minimal\"\n"
        "    Component.onCompleted: visibility = Window.Maximized\n"
        "    Text { anchors.centerIn: parent; text: \"Minimal\" }\n"
        "}\n"));
    return app.exec();
}
