#include "x11window.h"

#include <QProcess>
#include <QtTest>

// Runs the real executable on the X display that the tests run under, the way a user
// does: it opens its window with every interface file loaded, and closing the window
// ends the process with exit code 0.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void windowOpensWithoutWarningsAndClosingItEndsTheProcess();
};

void TestStartup::windowOpensWithoutWarningsAndClosingItEndsTheProcess()
{
    X11Window x11;
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !x11.isConnected())
        QSKIP("needs an X display (the test suite runs under Xvfb)");

    QProcess lumetra;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Debug output is developer output; every warning still reaches stderr.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    lumetra.setProcessEnvironment(environment);
    lumetra.start(QStringLiteral(LUMETRA_EXECUTABLE), QStringList());
    QVERIFY2(lumetra.waitForStarted(), qPrintable(lumetra.errorString()));

    unsigned long window = 0;
    QDeadlineTimer deadline(30000);
    while (!window && lumetra.state() == QProcess::Running && !deadline.hasExpired()) {
        QTest::qWait(100);
        window = x11.find(lumetra.processId(), QStringLiteral("Lumetra V2.07"));
    }
    QVERIFY2(window, lumetra.readAllStandardError().constData());

    // Give pictures and fonts that load after the first frame their moment.
    QTest::qWait(1000);
    QVERIFY(x11.requestClose(window));
    QVERIFY(lumetra.waitForFinished(30000));

    QCOMPARE(lumetra.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumetra.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(lumetra.readAllStandardError()), QString());
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
