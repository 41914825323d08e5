// Takes a picture of each of the three pages of Lumetra for the README: a 3 x 3 wall of
// the default display model on "Display Setup", its design on "Design Video Wall", and on
// "Connect to Brenvo" two simulated processors found on a pseudo-terminal, linked to the
// screens and given the design. Runs the real main window on a catalogue of its own; needs
// a display (scripts/screenshots.sh gives it a virtual one).
//   lumetra-screenshots OUTPUT_FOLDER

#include "applicationidentity.h"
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

// Runs the event loop until the expression holds.
bool waitFor(LumetraApp &app, const QString &expression, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!app.evaluate(expression).toBool()) {
        if (timer.elapsed() > timeoutMs) {
            std::fprintf(stderr, "still not true: %s\n", qPrintable(expression));
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

bool call(LumetraApp &app, const QString &expression)
{
    QString error;
    app.evaluate(expression, &error);
    if (!error.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(expression), qPrintable(error));
    return error.isEmpty();
}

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

void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumetra-screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(QStringLiteral(".")))
        return 1;
    qInstallMessageHandler(quietDebug);
    setApplicationIdentity();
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

    const bool ok = call(app, QStringLiteral("pageOutputSetting.initData({rows: 3, cols: 3})"))
        && shoot(app, output.filePath(QStringLiteral("display-setup.png")))
        && call(app, QStringLiteral("pageOutputSetting.generateLayout()"))
        && shoot(app, output.filePath(QStringLiteral("design-video-wall.png")))
        && call(app, QStringLiteral("openPage(2)"))
        && app.waitForFrame()
        && app.click(LumetraApp::findNamed(app.item(QStringLiteral("pageAddDevice")), QStringLiteral("chooseCOM")))
        && app.click(LumetraApp::findNamed(app.item(QStringLiteral("pageAddDevice")), QStringLiteral("searchCOM")))
        && waitFor(app, QStringLiteral("pageAddDevice.deviceCount === 2"), 30000)
        && call(app, QStringLiteral("pageAddDevice.autoLinkToScreen()"))
        && call(app, QStringLiteral("pageAddDevice.applyToAllDevice()"))
        && line.waitForLineCount(18)
        && shoot(app, output.filePath(QStringLiteral("connect-to-brenvo.png")));
    const QStringList warnings = app.qmlWarnings();
    for (const QString &warning : warnings)
        std::fprintf(stderr, "QML: %s\n", qPrintable(warning));
    return ok && warnings.isEmpty() ? 0 : 1;
}
