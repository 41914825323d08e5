// Takes a picture of each of the three pages of Lumetra for the README: a 3 x 3 wall of
// the default display model on "Display Setup", its design on "Design Video Wall", and on
// "Connect to Brenvo" two simulated processors found on a pseudo-terminal, linked to the
// screens and given the design. Runs the real main window on a catalogue of its own; needs
// a display (scripts/screenshots.sh gives it a virtual one).
//   lumetra-screenshots OUTPUT_FOLDER

#include "startup.h"
#include "corecomq.h"
#include "lumetraapp.h"
#include "simprocessor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <cstdio>

namespace {

// Lets pictures, fonts and delayed layout settle, then saves the window.
bool shoot(LumetraApp &app, const QString &path)
{
    QTest::qWait(1500);
    app.waitForFrame();
    const QImage image = app.window()->grabWindow();
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    Startup::prepareProcess();
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumetra-screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(QStringLiteral(".")))
        return 1;
    qInstallMessageHandler(LumetraApp::printWarningsOnly);
    Startup::prepareApplication();
    QTemporaryDir folder;
    qputenv("LUMETRA_CATALOGUE_PASSPHRASE", "screenshots");

    SimSerialLine line;
    if (!line.isValid())
        return 1;
    line.addProcessor(SimProcessor::fourOutputs(1));
    line.addProcessor(SimProcessor::nineOutputs(2));
    const QString port = line.portName();
    CoreCOMQ::setPortListSource([port] { return QList<QString> { port }; });

    LumetraApp app(folder.filePath(QStringLiteral("Datas")));
    if (!app.start())
        return 1;

    const bool ok = app.call(QStringLiteral("pageOutputSetting.initData({rows: 3, cols: 3})"))
        && shoot(app, output.filePath(QStringLiteral("display-setup.png")))
        && app.call(QStringLiteral("pageOutputSetting.generateLayout()"))
        && shoot(app, output.filePath(QStringLiteral("design-video-wall.png")))
        && app.call(QStringLiteral("openPage(2)"))
        && app.waitForFrame()
        && app.click(LumetraApp::findNamed(app.item(QStringLiteral("pageAddDevice")), QStringLiteral("chooseCOM")))
        && app.click(LumetraApp::findNamed(app.item(QStringLiteral("pageAddDevice")), QStringLiteral("searchCOM")))
        && app.waitUntil(QStringLiteral("pageAddDevice.deviceCount === 2"), 30000)
        && app.call(QStringLiteral("pageAddDevice.autoLinkToScreen()"))
        && app.call(QStringLiteral("pageAddDevice.applyToAllDevice()"))
        && line.waitForLineCount(18)
        && shoot(app, output.filePath(QStringLiteral("connect-to-brenvo.png")));
    const QStringList warnings = app.qmlWarnings();
    for (const QString &warning : warnings)
        std::fprintf(stderr, "QML: %s\n", qPrintable(warning));
    return ok && warnings.isEmpty() ? 0 : 1;
}
