#include "x11window.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

// Runs the real executable on the X display that the tests run under, the way a user
// does: it opens its window with every interface file loaded, and closing the window
// ends the process with exit code 0.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void windowOpensWithoutWarningsAndClosingItEndsTheProcess_data();
    void windowOpensWithoutWarningsAndClosingItEndsTheProcess();
    void unopenableCatalogueIsShownThenEndsWithMinusOne_data();
    void unopenableCatalogueIsShownThenEndsWithMinusOne();
    void catalogueProblemAtStartIsShownOverTheMainWindow_data();
    void catalogueProblemAtStartIsShownOverTheMainWindow();
    void startingLoadsNoModulePluginBeyondThoseImportedAhead();
    void gtkIsNotStartedBeforeAFileDialogOpens();
    void quickDialogsAreNotLoadedBeforeADialogOpens();
};

namespace {

// A private installation: the executable copied into `installation`, so that the catalogue
// made beside it is the test's own. The copied executable's path, or an empty text.
QString installCopy(const QTemporaryDir &installation)
{
    const QFileInfo built(QStringLiteral(LUMETRA_EXECUTABLE));
    const QString executable = installation.filePath(built.fileName());
    return installation.isValid() && QFile::copy(built.absoluteFilePath(), executable) ? executable : QString();
}

// The window of that title once the process shows it (0 if it ends or 30 s pass first).
unsigned long waitForWindow(X11Window &x11, const QProcess &process, const QString &title)
{
    unsigned long window = 0;
    QDeadlineTimer deadline(30000);
    while (!window && process.state() == QProcess::Running && !deadline.hasExpired()) {
        QTest::qWait(100);
        window = x11.find(process.processId(), title);
    }
    return window;
}

// Whether the tests can see windows: an X display they are connected to.
bool hasDisplay(const X11Window &x11)
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") && x11.isConnected();
}

// A copy of Lumetra in a private installation, its process and its main window.
struct InstalledCopy
{
    QTemporaryDir installation;
    QProcess lumetra;
    unsigned long window = 0;
};

// A private installation with the built settings file beside the executable.
void install(InstalledCopy &copy)
{
    const QString executable = installCopy(copy.installation);
    QVERIFY(!executable.isEmpty());
    QVERIFY(QFile::copy(QFileInfo(QStringLiteral(LUMETRA_EXECUTABLE)).absolutePath() + QStringLiteral("/Lumetra.ini"),
                        copy.installation.filePath(QStringLiteral("Lumetra.ini"))));
}

// Starts the installed copy on the X display until its main window shows. With a shell
// command in setUp, the copy runs in a mount namespace of its own, and the command (with
// the installation in "$1") runs there first. Debug output is developer output; every
// warning still reaches stderr.
void launch(InstalledCopy &copy, X11Window &x11, const QString &setUp = QString())
{
    const QString executable = copy.installation.filePath(QFileInfo(QStringLiteral(LUMETRA_EXECUTABLE)).fileName());
    QProcess &lumetra = copy.lumetra;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    lumetra.setProcessEnvironment(environment);
    if (setUp.isEmpty()) {
        lumetra.start(executable, QStringList());
    } else {
        // unshare runs the shell in place of itself, and the shell the executable: the
        // process's own id stays that of the window.
        lumetra.start(QStringLiteral("unshare"),
                      { QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                        setUp + QStringLiteral(" && exec \"$1/%1\"").arg(QFileInfo(executable).fileName()),
                        QStringLiteral("sh"), copy.installation.path() });
    }
    QVERIFY2(lumetra.waitForStarted(), qPrintable(lumetra.errorString()));

    copy.window = waitForWindow(x11, lumetra, QStringLiteral("Lumetra V2.07"));
    QVERIFY2(copy.window, lumetra.readAllStandardError().constData());
}

void startInstalledCopy(InstalledCopy &copy, X11Window &x11)
{
    install(copy);
    if (!QTest::currentTestFailed())
        launch(copy, x11);
}

// Closes the window of a started copy, as the user does, and waits for the process to end.
void closeCopy(InstalledCopy &copy, X11Window &x11)
{
    QVERIFY(x11.requestClose(copy.window));
    QVERIFY(copy.lumetra.waitForFinished(30000));
    QCOMPARE(copy.lumetra.exitStatus(), QProcess::NormalExit);
    QCOMPARE(copy.lumetra.exitCode(), 0);
}

// Whether this process may give a child a mount namespace with a file system of its own
// (root with unshare, as the test suite runs in CI).
bool canMountPrivately()
{
    QTemporaryDir point;
    return point.isValid()
        && QProcess::execute(QStringLiteral("unshare"),
                             { QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                               QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$1\""), QStringLiteral("sh"),
                               point.path() })
            == 0;
}

// Whether the process has a library whose file name contains name mapped.
bool mapsLibrary(qint64 pid, const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Starts the installed copy and checks that after runMs it has not loaded a library whose
// file name contains library; then closes it and checks that it ends cleanly.
void checkNotLoadedAfter(X11Window &x11, int runMs, const QByteArray &library, const char *message)
{
    InstalledCopy copy;
    startInstalledCopy(copy, x11);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(runMs);

    const bool loaded = mapsLibrary(copy.lumetra.processId(), library);
    QVERIFY(x11.requestClose(copy.window));
    QVERIFY(copy.lumetra.waitForFinished(30000));
    QVERIFY2(!loaded, message);
    QCOMPARE(copy.lumetra.exitCode(), 0);
}

} // namespace

void TestStartup::windowOpensWithoutWarningsAndClosingItEndsTheProcess_data()
{
    QTest::addColumn<int>("openFor");
    // Closed at once the interface is still being completed; two seconds after the window
    // is shown the pages and dialogs are built ahead in small steps, and closing then ends
    // that building half-way.
    QTest::newRow("closed at once") << 0;
    QTest::newRow("closed after a second") << 1000;
    QTest::newRow("closed while the pages are built ahead") << 2300;
}

void TestStartup::windowOpensWithoutWarningsAndClosingItEndsTheProcess()
{
    QFETCH(int, openFor);
    X11Window x11;
    if (!hasDisplay(x11))
        QSKIP("needs an X display (the test suite runs under Xvfb)");

    InstalledCopy copy;
    startInstalledCopy(copy, x11);
    if (QTest::currentTestFailed())
        return;
    QProcess &lumetra = copy.lumetra;
    const unsigned long window = copy.window;

    // Give pictures and fonts that load after the first frame their moment.
    QTest::qWait(openFor);
    QVERIFY(x11.requestClose(window));
    QVERIFY(lumetra.waitForFinished(30000));

    QCOMPARE(lumetra.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumetra.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(lumetra.readAllStandardError()), QString());
}

void TestStartup::unopenableCatalogueIsShownThenEndsWithMinusOne_data()
{
    QTest::addColumn<QByteArray>("content"); // the file "monitors"; null: a folder in its place
    QTest::addColumn<QByteArray>("passPhrase");

    QFile file(QStringLiteral(REFERENCE_CATALOGUE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray reference = file.readAll();
    QByteArray damaged = reference;
    damaged[2000] = char(~damaged.at(2000));
    QTest::newRow("wrong pass phrase") << reference << QByteArray("qorvspanlight1988");
    QTest::newRow("damaged page 1") << damaged << QByteArray("qorvspanlight1987");
    QTest::newRow("a folder in its place") << QByteArray() << QByteArray("qorvspanlight1987");
}

// The user learns which file cannot be opened and why before the process ends with -1;
// the main window never opens.
void TestStartup::unopenableCatalogueIsShownThenEndsWithMinusOne()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, passPhrase);
    X11Window x11;
    if (!hasDisplay(x11))
        QSKIP("needs an X display (the test suite runs under Xvfb)");

    QTemporaryDir installation;
    const QString executable = installCopy(installation);
    QVERIFY(!executable.isEmpty());
    const QString catalogue = installation.filePath(QStringLiteral("Datas/monitors"));
    QVERIFY(QDir().mkpath(content.isNull() ? catalogue : installation.filePath(QStringLiteral("Datas"))));
    if (!content.isNull()) {
        QFile file(catalogue);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
    }

    QProcess lumetra;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LUMETRA_CATALOGUE_PASSPHRASE"), QString::fromLatin1(passPhrase));
    lumetra.setProcessEnvironment(environment);
    lumetra.start(executable, QStringList());
    QVERIFY2(lumetra.waitForStarted(), qPrintable(lumetra.errorString()));

    const unsigned long window = waitForWindow(x11, lumetra, QStringLiteral("Lumetra"));
    // Standard error is read once, at the end.
    QVERIFY2(window, "no message window");
    QVERIFY(!x11.find(lumetra.processId(), QStringLiteral("Lumetra V2.07")));
    // It waits for the user.
    QVERIFY(!lumetra.waitForFinished(500));

    QVERIFY(x11.requestClose(window));
    QVERIFY(lumetra.waitForFinished(30000));
    QCOMPARE(lumetra.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumetra.exitCode(), 255);
    const QString err = QString::fromLocal8Bit(lumetra.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("Connection failed: ")), qPrintable(err));
    QVERIFY(!err.contains(QString::fromLatin1(passPhrase)));
}


void TestStartup::catalogueProblemAtStartIsShownOverTheMainWindow_data()
{
    QTest::addColumn<QString>("problem");
    QTest::newRow("damaged page 2") << QStringLiteral("damaged");
    QTest::newRow("disk full while seeding") << QStringLiteral("full disk");
    QTest::newRow("program folder cannot hold Datas") << QStringLiteral("read-only folder");
}

// A catalogue that opens but cannot be read, seeded or made still gets the main window;
// the user sees why the lists are empty in a message that stands over it.
void TestStartup::catalogueProblemAtStartIsShownOverTheMainWindow()
{
    QFETCH(QString, problem);
    X11Window x11;
    if (!hasDisplay(x11))
        QSKIP("needs an X display (the test suite runs under Xvfb)");
    QString setUp;
    if (problem != QLatin1String("damaged")) {
        if (!canMountPrivately())
            QSKIP("needs a mount namespace of its own (root with unshare)");
        setUp = problem == QLatin1String("full disk")
            ? QStringLiteral("mkdir -p \"$1/Datas\" && mount -t tmpfs -o size=44k tmpfs \"$1/Datas\"")
            : QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\"");
    }

    InstalledCopy copy;
    install(copy);
    if (problem == QLatin1String("damaged")) {
        // A first start seeds the catalogue; then one byte of its second page turns.
        launch(copy, x11);
        if (QTest::currentTestFailed())
            return;
        closeCopy(copy, x11);
        QFile file(copy.installation.filePath(QStringLiteral("Datas/monitors")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 2 * 4096);
        QVERIFY(file.seek(4096 + 2000));
        char byte = 0;
        QVERIFY(file.getChar(&byte));
        QVERIFY(file.seek(4096 + 2000));
        QVERIFY(file.putChar(char(~byte)));
        file.close();
    }
    launch(copy, x11, setUp);
    if (QTest::currentTestFailed())
        return;

    const unsigned long message = waitForWindow(x11, copy.lumetra, QStringLiteral("Message"));
    QVERIFY2(message, "no viewable message window");
    QCOMPARE(x11.transientFor(message), copy.window);
    QVERIFY(x11.isAbove(message, copy.window));

    QVERIFY(x11.requestClose(message));
    QTRY_VERIFY(!x11.find(copy.lumetra.processId(), QStringLiteral("Message")));
    closeCopy(copy, x11);
}

// Start-up imports the first page's modules before the interface compiles, so that the
// compile never waits for a plugin: starting needs no module plugin that those imports did
// not load.
void TestStartup::startingLoadsNoModulePluginBeyondThoseImportedAhead()
{
    X11Window x11;
    if (!hasDisplay(x11))
        QSKIP("needs an X display (the test suite runs under Xvfb)");
    const auto plugins = [](const QString &mode) {
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        host.setProcessEnvironment(environment);
        host.start(QStringLiteral(MODULES_HOST), { mode });
        if (!host.waitForFinished(30000) || host.exitStatus() != QProcess::NormalExit || host.exitCode() != 0)
            return QStringList { QStringLiteral("modules_host %1 failed: %2").arg(mode, QString::fromLocal8Bit(host.readAllStandardError())) };
        QStringList lines = QString::fromLocal8Bit(host.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    };
    const QStringList ahead = plugins(QStringLiteral("ahead"));
    const QStringList started = plugins(QStringLiteral("start"));
    QVERIFY2(!ahead.isEmpty() && ahead.first().startsWith(QLatin1Char('/')), qPrintable(ahead.join(QLatin1Char('\n'))));
    QStringList beyond;
    for (const QString &plugin : started) {
        if (!ahead.contains(plugin))
            beyond << plugin;
    }
    QVERIFY2(beyond.isEmpty(), qPrintable(QStringLiteral("not imported ahead (Startup::modulesImportedAhead): ")
                                          + beyond.join(QStringLiteral(", "))));
}

// The GTK file dialog is the desktop's; GTK itself starts with the first one, or ahead of it
// once the window has been up a while, not with the application (the dialog opening is
// checked by the native dialog test).
void TestStartup::gtkIsNotStartedBeforeAFileDialogOpens()
{
    X11Window x11;
    if (!hasDisplay(x11))
        QSKIP("needs an X display (the test suite runs under Xvfb)");
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME")
        || !QFileInfo::exists(QLibraryInfo::location(QLibraryInfo::PluginsPath)
                              + QStringLiteral("/platformthemes/libqgtk3.so")))
        QSKIP("the gtk3 platform theme is not installed, or QT_QPA_PLATFORMTHEME is set");

    checkNotLoadedAfter(x11, 500, "libgtk-3", "GTK was started with the application");
}

// Every dialog (file, display, project, help, output) is compiled with its first opening:
// neither the main window nor the pages built after it load the Qt Quick Dialogs.
void TestStartup::quickDialogsAreNotLoadedBeforeADialogOpens()
{
    X11Window x11;
    if (!hasDisplay(x11))
        QSKIP("needs an X display (the test suite runs under Xvfb)");

    // By 1.5 s the design and connection pages are built.
    checkNotLoadedAfter(x11, 1500, "QtQuick/Dialogs/libdialogplugin",
                        "the Qt Quick Dialogs were loaded with the application");
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
