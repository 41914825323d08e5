/*
 * Runs the Lumetra application end to end under Qt Test, one fresh LumetraApp per start, each
 * pointed at a catalogue folder inside a QTemporaryDir. initTestCase points the config home and
 * the catalogue passphrase at fixed values once, so every start in the run shares them and the
 * last test can read the saved settings file back. Helpers reach the pages through LumetraApp's
 * item lookup, its clicks and its evaluation of expressions on the QML pages, and tests chain them
 * as the user would: new project, layout, connection page, search, link and apply. Simulated
 * serial and telnet lines play the processors and record what reaches them, and each test ends by
 * requiring that no QML warnings were raised.
 */
#include "corecomq.h"
#include "lumetraapp.h"
#include "sdatabase.h"
#include "simprocessor.h"
#include "startup.h"

#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Lumetra as a user meets it: the real main window on the real back end, the catalogue in
// a temporary folder and the settings in a temporary config home, driven by mouse clicks
// where the gesture is the point and by the pages' own functions where it is not.
class TestEndToEnd : public QObject
{
    Q_OBJECT

public:
    // Before the test's application object is made, as main() does before its own.
    static void initMain() { Startup::prepareProcess(); }

private slots:
    void initTestCase();
    void firstStartSeedsTheCatalogueAndTheNextStartFindsIt();
    void savedProjectOpensWithTheSameLayoutInAFreshApplication();
    void serialSearchLinkAndApplyGiveTheProcessorsTheDesign();
    void telnetConnectionLinkAndApplyGiveTheProcessorTheDesign();

private:
    // Each call makes a new application on the given folder; a null pointer tells the caller
    // start() failed, which the tests check with QVERIFY.
    std::unique_ptr<LumetraApp> startLumetra(const QString &catalogueFolder);
    void newTwoByTwoProject(LumetraApp &app);
    void generateLayout(LumetraApp &app);
    void openConnectionPage(LumetraApp &app);
    // Helpers that use QVERIFY only return from themselves on failure, so each test checks
    // QTest::currentTestFailed() after calling one.
    void linkAndApply(LumetraApp &app, SimLine &line, const QStringList &expected);
    static bool typeInto(LumetraApp &app, QQuickItem *field, const QString &text);
    static QQuickItem *onConnectionPage(LumetraApp &app, const QString &objectName);
    static QStringList logLines(LumetraApp &app);
    static QString json(const QVariant &value);
    static QStringList designLines(int address);

    // Lives as long as the test object, so the settings written by every start stay readable until
    // the last test checks them.
    QTemporaryDir m_configHome;
};

void TestEndToEnd::initTestCase()
{
    // The skip happens before any environment is changed, so a run without X leaves the process
    // untouched.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (the test suite runs under Xvfb)");
    QVERIFY(m_configHome.isValid());
    // QSettings then writes under this temporary folder, which is where the telnet test later
    // opens VORQ/Lumetra.conf.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
    // Set once before any start, so a second start in a test sees the same passphrase as the
    // first.
    qputenv("LUMETRA_CATALOGUE_PASSPHRASE", "endtoend-passphrase");
    Startup::prepareApplication();
}

std::unique_ptr<LumetraApp> TestEndToEnd::startLumetra(const QString &catalogueFolder)
{
    auto app = std::make_unique<LumetraApp>(catalogueFolder);
    if (!app->start())
        return nullptr;
    return app;
}

// New Project with its first template, 2 x 2, as the user picks it.
void TestEndToEnd::newTwoByTwoProject(LumetraApp &app)
{
    QQuickItem *display = app.item(QStringLiteral("pageOutputSetting"));
    QVERIFY(display);
    // Rows are 0 before the dialog, so the later checks for 2 rows and 2 cols can only come from
    // the dialog's choice.
    QCOMPARE(app.evaluate(QStringLiteral("pageOutputSetting.getSaveInfo().rows")).toInt(), 0);
    QVERIFY(app.click(LumetraApp::findButton(display, QStringLiteral("New Project"))));
    QQuickWindow *dialog = nullptr;
    // The dialog is a separate top-level window; the lambda is rerun by QTRY_VERIFY until a
    // visible window with that title turns up or the default timeout passes.
    QTRY_VERIFY((dialog = [] {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->title() == QLatin1String("New Project"))
                return qobject_cast<QQuickWindow *>(window);
        }
        return static_cast<QQuickWindow *>(nullptr);
    }()));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Waiting for one swapped frame after update() makes sure the button has its final geometry
    // before its centre is computed.
    QSignalSpy drawn(dialog, &QQuickWindow::frameSwapped);
    dialog->update();
    QVERIFY(drawn.wait()); // laid out
    QQuickItem *ok = LumetraApp::findButton(dialog->contentItem(), QStringLiteral("OK"));
    QVERIFY(ok);
    // The click goes to the dialog window at scene coordinates, because the OK button lives in the
    // dialog's scene, not in the main window.
    const QPoint centre = ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2)).toPoint();
    QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(app.evaluate(QStringLiteral("pageOutputSetting.getSaveInfo().rows")).toInt(), 2);
    QCOMPARE(app.evaluate(QStringLiteral("pageOutputSetting.getSaveInfo().cols")).toInt(), 2);
}

void TestEndToEnd::generateLayout(LumetraApp &app)
{
    QQuickItem *display = app.item(QStringLiteral("pageOutputSetting"));
    QVERIFY(app.click(LumetraApp::findButton(display, QStringLiteral("Generate New Layout"))));
    // Generating switches to the input page; its visibility is the sign that the layout step ran.
    QVERIFY(app.evaluate(QStringLiteral("pageInputSetting.visible")).toBool());
}

// The navigation entry, as the user reaches the third page.
void TestEndToEnd::openConnectionPage(LumetraApp &app)
{
    QQuickItem *navigation = app.item(QStringLiteral("pageLeft"));
    // Found by its text rather than by name, the way the user recognises it.
    QQuickItem *entry = LumetraApp::findItem(navigation, [](QQuickItem *item) {
        return item->property("text").toString() == QLatin1String("Connect to Brenvo");
    });
    QVERIFY(app.click(entry));
    QVERIFY(app.evaluate(QStringLiteral("pageAddDevice.visible")).toBool());
    // One frame is awaited so the page's controls are laid out before the helpers click them.
    QVERIFY(app.waitForFrame());
}

QQuickItem *TestEndToEnd::onConnectionPage(LumetraApp &app, const QString &objectName)
{
    return LumetraApp::findNamed(app.item(QStringLiteral("pageAddDevice")), objectName);
}

// Replaces the text of a field by typing: a click into it, select all, the keys. Keys go to
// the focus window, which other tests on the same display may take for a moment; then
// the user would click into the field again, and so does this.
bool TestEndToEnd::typeInto(LumetraApp &app, QQuickItem *field, const QString &text)
{
    // Up to five rounds, each allowing up to 2000 ms for the window to become active; a round also
    // restarts if the click did not give the field focus.
    for (int attempt = 0; attempt < 5; ++attempt) {
        app.window()->requestActivate();
        if (!QTest::qWaitForWindowActive(app.window(), 2000) || !app.click(field) || !field->hasActiveFocus())
            continue;
        // Ctrl+A selects whatever the field already holds, so the typed keys replace it instead of
        // appending.
        QTest::keyClick(app.window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar key : text)
            QTest::keyClick(app.window(), key.toLatin1());
        // Success only when the field reads exactly the wanted text; otherwise the whole click and
        // type sequence is repeated.
        if (field->property("text").toString() == text)
            return true;
    }
    return false;
}

// The System Log without its time stamps.
QStringList TestEndToEnd::logLines(LumetraApp &app)
{
    // A missing outEdit yields an empty text and so an empty list, not a crash.
    QObject *edit = onConnectionPage(app, QStringLiteral("page_Log"))->property("outEdit").value<QObject *>();
    const QString text = edit ? edit->property("text").toString() : QString();
    QStringList lines;
    const QStringList stamped = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : stamped)
        lines << line.mid(20);
    return lines;
}

// What a 2 x 2 wall of 1080p screens without rotation gives outputs 1 to 4 of `address`.
QStringList TestEndToEnd::designLines(int address)
{
    // One crop per output in order; for address 1 and output 2 the lines are "a1 SET OUT2 VFMT3"
    // and "a1 SET OUT2 VWXYZ 961.0.1919.539.0", the trailing .0 matching the unrotated form of the
    // positions strings.
    const QStringList crops { QStringLiteral("1.0.959.539"), QStringLiteral("961.0.1919.539"),
                              QStringLiteral("1.541.959.1080"), QStringLiteral("961.541.1919.1080") };
    QStringList lines;
    for (int output = 1; output <= 4; ++output) {
        lines << QStringLiteral("a%1 SET OUT%2 VFMT3").arg(address).arg(output)
              << QStringLiteral("a%1 SET OUT%2 VWXYZ %3.0").arg(address).arg(output).arg(crops.at(output - 1));
    }
    return lines;
}

// "Link to Screen", then "Apply Settings to All Devices": the line receives exactly the
// expected lines, and the System Log reports each of them and the end.
void TestEndToEnd::linkAndApply(LumetraApp &app, SimLine &line, const QStringList &expected)
{
    // Cleared first so only what this link and apply sends is compared.
    line.clearReceived();
    QVERIFY(app.click(onConnectionPage(app, QStringLiteral("linkToScreen"))));
    // The first output shows its screen once the link has been made.
    QTRY_VERIFY2_WITH_TIMEOUT(app.evaluate(QStringLiteral("pageAddDevice.outputmode[0].get(0).screen")).toString()
                                  == QLatin1String("1"),
                              qPrintable(logLines(app).join(QLatin1Char('\n'))), 5000);
    QVERIFY(app.click(onConnectionPage(app, QStringLiteral("applyToAll"))));
    QTRY_VERIFY2_WITH_TIMEOUT(logLines(app).contains(QStringLiteral("Start to apply settings to all devices")),
                              qPrintable(logLines(app).join(QLatin1Char('\n'))), 5000);
    QVERIFY2(line.waitForLineCount(expected.size()), qPrintable(logLines(app).join(QLatin1Char('\n'))));
    // Extra lines arriving in this pause make the next comparison fail, so it checks that nothing
    // follows the expected ones.
    QTest::qWait(200); // nothing more may follow
    QCOMPARE(line.receivedLines(), expected);

    QTRY_VERIFY_WITH_TIMEOUT(logLines(app).contains(QStringLiteral("Apply settings to all devices done")), 5000);
    const QStringList log = logLines(app);
    // The last start marker is used, so log entries from an earlier apply in the same session are
    // not counted.
    const int start = log.lastIndexOf(QStringLiteral("Start to apply settings to all devices"));
    QVERIFY(start >= 0);
    QStringList sent;
    // Only the "Send command" entries after the marker are kept, in log order, and each must name
    // the matching expected line with success.
    for (const QString &entry : log.mid(start)) {
        if (entry.startsWith(QLatin1String("Send command '")))
            sent << entry;
    }
    QCOMPARE(sent.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(sent.at(i), QStringLiteral("Send command '%1' success").arg(expected.at(i)));
}

QString TestEndToEnd::json(const QVariant &value)
{
    // Compact JSON turns nested maps and lists into one string, so a single comparison covers
    // every field and the order of the lists.
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}

void TestEndToEnd::firstStartSeedsTheCatalogueAndTheNextStartFindsIt()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString catalogue = folder.filePath(QStringLiteral("Datas"));
    const QStringList added { QStringLiteral("Endtoend"), QStringLiteral("Wall 49"), QStringLiteral("1"),
                              QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("1073.8"), QStringLiteral("604") };
    {
        // Scoped so this application is destroyed before the second start opens the same folder.
        auto app = startLumetra(catalogue);
        QVERIFY(app);
        // The count right after seeding; after one saveMonitor it must read one more, 589, on the
        // next start.
        QCOMPARE(app->catalogue()->getMonitorCount(), 588);
        QCOMPARE(app->catalogue()->getMonitorManufacturer().size(), 57);
        // The panel shows the default model, read from the seeded catalogue.
        const QVariantMap setup = app->evaluate(QStringLiteral("pageOutputSetting.getSaveInfo()")).toMap();
        QCOMPARE(setup.value(QStringLiteral("currentMonitorManufacturer")).toString(), QStringLiteral("LG"));
        QCOMPARE(setup.value(QStringLiteral("currentMonitorModel")).toString(), QStringLiteral("55VM5B"));
        // The added entry makes a maker not among the 57 seen above, which is why the list below
        // should hold 58.
        app->catalogue()->saveMonitor(added);
        QCOMPARE(app->qmlWarnings(), QStringList());
    }
    // The catalogue file exists after the first application has gone, so the second start finds it
    // rather than seeding anew.
    QVERIFY(QFile::exists(catalogue + QStringLiteral("/monitors")));

    auto app = startLumetra(catalogue);
    QVERIFY(app);
    // Found, neither seeded a second time nor replaced by the list.
    QCOMPARE(app->catalogue()->getMonitorCount(), 589);
    QCOMPARE(app->catalogue()->getMonitor(added.at(0), added.at(1)), added);
    QQuickItem *makers = LumetraApp::findItem(app->item(QStringLiteral("pageOutputSetting")), [](QQuickItem *item) {
        // The maker combo is picked out as the item showing LG that also has a count property.
        return item->property("currentText").toString() == QLatin1String("LG") && item->property("count").isValid();
    });
    QVERIFY(makers);
    QCOMPARE(makers->property("count").toInt(), 58);
    QCOMPARE(app->qmlWarnings(), QStringList());
}

void TestEndToEnd::savedProjectOpensWithTheSameLayoutInAFreshApplication()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString catalogue = folder.filePath(QStringLiteral("Datas"));
    const QString projectUrl = QUrl::fromLocalFile(folder.filePath(QStringLiteral("wall.vwp"))).toString();

    QString saved;
    QString savedSetup;
    {
        auto app = startLumetra(catalogue);
        QVERIFY(app);
        // The helpers' failures only end the helper, so each step is followed by a return when the
        // test has already failed.
        newTwoByTwoProject(*app);
        if (QTest::currentTestFailed())
            return;
        generateLayout(*app);
        if (QTest::currentTestFailed())
            return;
        // A design the generator would not make again by itself: screen 4 turned, and
        // screen 2's crop moved.
        app->evaluate(QStringLiteral("pageInputSetting.pagePR.rotationChangedByMouse(4, 180)"));
        // Index 1 is screen 2 in the list getScreens returns, which the positions check below
        // confirms.
        app->evaluate(QStringLiteral("pageInputSetting.devicesList.getMonitorsCR()[1].setPoint('900.10.1800.500')"));
        const QVariantList layout = app->evaluate(QStringLiteral("pageInputSetting.getScreens()")).toList();
        QCOMPARE(layout.size(), 4);
        // The fourth crop from designLines with the 180 rotation appended, showing the position
        // string ends in the rotation.
        QCOMPARE(layout.at(3).toMap().value(QStringLiteral("positions")).toString(),
                 QStringLiteral("961.541.1919.1080.180"));
        QCOMPARE(layout.at(1).toMap().value(QStringLiteral("positions")).toString(),
                 QStringLiteral("900.10.1800.500.0"));
        // Layout and panel setup are captured as JSON before saving, to be compared with what the
        // fresh application loads.
        saved = json(layout);
        savedSetup = json(app->evaluate(QStringLiteral("pageOutputSetting.getSaveInfo()")));
        QVERIFY(app->evaluate(QStringLiteral("pageInputSetting.saveProject('%1')").arg(projectUrl)).toBool());
        QCOMPARE(app->qmlWarnings(), QStringList());
    }

    auto app = startLumetra(catalogue);
    QVERIFY(app);
    // An empty layout in the fresh application shows that everything compared next comes from the
    // saved file.
    QCOMPARE(app->evaluate(QStringLiteral("pageInputSetting.getScreens().length")).toInt(), 0);
    QVERIFY(app->evaluate(QStringLiteral("pageOutputSetting.openProject('%1')").arg(projectUrl)).toBool());
    QCOMPARE(json(app->evaluate(QStringLiteral("pageInputSetting.getScreens()"))), saved);
    QCOMPARE(json(app->evaluate(QStringLiteral("pageOutputSetting.getSaveInfo()"))), savedSetup);
    QCOMPARE(app->qmlWarnings(), QStringList());
}

void TestEndToEnd::serialSearchLinkAndApplyGiveTheProcessorsTheDesign()
{
    SimSerialLine line;
    QVERIFY2(line.isValid(), "no pseudo-terminal");
    line.addProcessor(SimProcessor::fourOutputs(1));
    line.addProcessor(SimProcessor::nineOutputs(2));
    const QString port = line.portName();
    // The serial code is given just the simulated port to search, so the search cannot reach real
    // devices.
    CoreCOMQ::setPortListSource([port] { return QList<QString> { port }; });
    // The destructor restores the default port list on every way out of the test, including the
    // early returns after a failed check.
    struct Restore { ~Restore() { CoreCOMQ::setPortListSource({}); } } restore;

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    auto app = startLumetra(folder.filePath(QStringLiteral("Datas")));
    QVERIFY(app);
    newTwoByTwoProject(*app);
    if (QTest::currentTestFailed())
        return;
    generateLayout(*app);
    if (QTest::currentTestFailed())
        return;
    openConnectionPage(*app);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(app->click(onConnectionPage(*app, QStringLiteral("chooseCOM"))));
    QVERIFY(app->click(onConnectionPage(*app, QStringLiteral("searchCOM"))));
    // Up to 20 seconds, as the search goes through the port and both processors answer.
    QTRY_COMPARE_WITH_TIMEOUT(app->evaluate(QStringLiteral("pageAddDevice.deviceCount")).toInt(), 2, 20000);
    // The simulated processors were added with ids 1 and 2 as four and nine outputs; both must be
    // reported in that order.
    QCOMPARE(app->evaluate(QStringLiteral("[pageAddDevice.deviceid[0], pageAddDevice.devicetype[0], "
                                          "pageAddDevice.deviceid[1], pageAddDevice.devicetype[1]]")).toStringList(),
             QStringList({ "1", "CAP4", "2", "CAP9" }));
    QCOMPARE(onConnectionPage(*app, QStringLiteral("commPort"))->property("text").toString(), port);
    QTRY_COMPARE(onConnectionPage(*app, QStringLiteral("statusCOM"))->property("text").toString(),
                 QStringLiteral("Connected"));
    const QStringList log = logLines(*app);
    QVERIFY(log.contains(QStringLiteral("Start to search device by USB/RS-232")));
    QVERIFY(log.contains(QStringLiteral("Find device on ") + port));
    QVERIFY(log.contains(QStringLiteral("Find device, device id is 1, type is CAP4")));
    QVERIFY(log.contains(QStringLiteral("Find device, device id is 2, type is CAP9")));

    // The four screens fill the four outputs of the first processor.
    const QStringList expected = designLines(1);
    // Only address 1 gets lines, since the 2 x 2 layout fills the first processor's four outputs
    // and the second processor gets nothing.
    linkAndApply(*app, line, expected);
    if (QTest::currentTestFailed())
        return;
    // A line counts once its CR is in; its LF may still be on the way.
    const QByteArray serialWire = "\r\n" + expected.join(QStringLiteral("\r\n\r\n")).toLatin1() + "\r\n";
    // QTRY waits for the last bytes, since the line count was met as soon as the final CR arrived.
    QTRY_COMPARE(line.receivedData(), serialWire);
    QCOMPARE(app->qmlWarnings(), QStringList());
}

void TestEndToEnd::telnetConnectionLinkAndApplyGiveTheProcessorTheDesign()
{
    SimTelnetServer line;
    // Port 23 is fixed because that is where the application connects for the processors.
    if (!line.listen(23))
        QSKIP("cannot listen on 127.0.0.1:23, the processors' telnet port (taken, or not allowed without root)");
    SimProcessor processor = SimProcessor::nineOutputs(1);
    // These values are checked later both on the page and in the stored settings, so they must
    // differ from the simulator's defaults for the test to prove they came from the device.
    processor.netMask = QStringLiteral("255.255.0.0");
    processor.router = QStringLiteral("10.20.30.1");
    processor.dhcp = true;
    line.addProcessor(processor);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        auto app = startLumetra(folder.filePath(QStringLiteral("Datas")));
        QVERIFY(app);
        newTwoByTwoProject(*app);
        if (QTest::currentTestFailed())
            return;
        generateLayout(*app);
        if (QTest::currentTestFailed())
            return;
        openConnectionPage(*app);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(app->click(onConnectionPage(*app, QStringLiteral("chooseNET"))));
        QQuickItem *address = onConnectionPage(*app, QStringLiteral("ipAddress"));
        // Typed into the field rather than set through the page, because the settings check at the
        // end expects what the user entered.
        QVERIFY(typeInto(*app, address, QStringLiteral("127.0.0.1")));
        QVERIFY(app->click(onConnectionPage(*app, QStringLiteral("searchNET"))));

        QTRY_COMPARE_WITH_TIMEOUT(app->evaluate(QStringLiteral("pageAddDevice.deviceCount")).toInt(), 1, 10000);
        QCOMPARE(app->evaluate(QStringLiteral("[pageAddDevice.deviceid[0], pageAddDevice.devicetype[0]]")).toStringList(),
                 QStringList({ "1", "CAP9" }));
        // The address query first, the type, then the network settings.
        QVERIFY(line.waitForLineCount(5));
        QCOMPARE(line.receivedLines(), QStringList({ "a0 get addr", "a1 GET TYPE INF", "a1 GET NMK", "a1 GET RIP",
                                                     "a1 GET DHCP" }));
        // The terminal type the application announced during the telnet negotiation is checked as
        // well.
        QCOMPARE(line.terminalType(), QByteArray("QuorbelTerminal"));
        QTRY_COMPARE(onConnectionPage(*app, QStringLiteral("subNet"))->property("text").toString(),
                     QStringLiteral("255.255.0.0"));
        QTRY_COMPARE(onConnectionPage(*app, QStringLiteral("router"))->property("text").toString(),
                     QStringLiteral("10.20.30.1"));
        // The DHCP flag reported by the simulator turns the page's switch to DHCP.
        QTRY_VERIFY(onConnectionPage(*app, QStringLiteral("btn_dhcpStatic"))->property("isDHCP").toBool());
        QTRY_COMPARE(onConnectionPage(*app, QStringLiteral("statusNET"))->property("text").toString(),
                     QStringLiteral("Connected"));

        const QStringList expected = designLines(1);
        linkAndApply(*app, line, expected);
        if (QTest::currentTestFailed())
            return;
        // Each line as the network link frames it, "\r\n" line "\r\n" and the link's own
        // line end, in telnet's network form: CR as CR NUL, LF as CR LF.
        QByteArray wire;
        for (const QString &text : expected)
            wire += QByteArray("\r\0\r\n", 4) + text.toLatin1() + QByteArray("\r\0\r\n\r\n", 6);
        QTRY_COMPARE(line.receivedData(), wire);
        QCOMPARE(app->qmlWarnings(), QStringList());
    }

    // What the page showed is kept for the next start.
    QSettings stored(m_configHome.filePath(QStringLiteral("VORQ/Lumetra.conf")), QSettings::IniFormat);
    // Values sit in this group of the INI file; each one matches what the page showed during the
    // test.
    stored.beginGroup(QStringLiteral("VazadIdev1"));
    QCOMPARE(stored.value(QStringLiteral("isSearchByNET")).toString(), QStringLiteral("true"));
    QCOMPARE(stored.value(QStringLiteral("ipAddress")).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(stored.value(QStringLiteral("subNet")).toString(), QStringLiteral("255.255.0.0"));
    QCOMPARE(stored.value(QStringLiteral("router")).toString(), QStringLiteral("10.20.30.1"));
}

// The QTEST_MAIN harness calls initMain before creating the application object.
QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
