#include "applicationidentity.h"
#include "lumetraapp.h"
#include "sdatabase.h"

#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Lumetra as a user meets it: the real main window on the real back end, the catalogue in
// a temporary folder and the settings in a temporary config home, driven by mouse clicks
// where the gesture is the point and by the pages' own functions where it is not.
class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstStartSeedsTheCatalogueAndTheNextStartFindsIt();
    void savedProjectOpensWithTheSameLayoutInAFreshApplication();

private:
    std::unique_ptr<LumetraApp> startLumetra(const QString &catalogueFolder);
    void newTwoByTwoProject(LumetraApp &app);
    void generateLayout(LumetraApp &app);
    static QString json(const QVariant &value);

    QTemporaryDir m_configHome;
};

void TestEndToEnd::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (the test suite runs under Xvfb)");
    QVERIFY(m_configHome.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
    qputenv("LUMETRA_CATALOGUE_PASSPHRASE", "endtoend-passphrase");
    setApplicationIdentity();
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
    QCOMPARE(app.evaluate(QStringLiteral("pageOutputSetting.getSaveInfo().rows")).toInt(), 0);
    QVERIFY(app.click(LumetraApp::findButton(display, QStringLiteral("New Project"))));
    QQuickWindow *dialog = nullptr;
    QTRY_VERIFY((dialog = [] {
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->title() == QLatin1String("New Project"))
                return qobject_cast<QQuickWindow *>(window);
        }
        return static_cast<QQuickWindow *>(nullptr);
    }()));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QQuickItem *ok = LumetraApp::findButton(dialog->contentItem(), QStringLiteral("OK"));
    QVERIFY(ok);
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
    QVERIFY(app.evaluate(QStringLiteral("pageInputSetting.visible")).toBool());
}

QString TestEndToEnd::json(const QVariant &value)
{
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
        auto app = startLumetra(catalogue);
        QVERIFY(app);
        QCOMPARE(app->catalogue()->getMonitorCount(), 588);
        QCOMPARE(app->catalogue()->getMonitorManufacturer().size(), 57);
        // The panel shows the default model, read from the seeded catalogue.
        const QVariantMap setup = app->evaluate(QStringLiteral("pageOutputSetting.getSaveInfo()")).toMap();
        QCOMPARE(setup.value(QStringLiteral("currentMonitorManufacturer")).toString(), QStringLiteral("LG"));
        QCOMPARE(setup.value(QStringLiteral("currentMonitorModel")).toString(), QStringLiteral("55VM5B"));
        app->catalogue()->saveMonitor(added);
        QCOMPARE(app->qmlWarnings(), QStringList());
    }
    QVERIFY(QFile::exists(catalogue + QStringLiteral("/monitors")));

    auto app = startLumetra(catalogue);
    QVERIFY(app);
    // Found, neither seeded a second time nor replaced by the list.
    QCOMPARE(app->catalogue()->getMonitorCount(), 589);
    QCOMPARE(app->catalogue()->getMonitor(added.at(0), added.at(1)), added);
    QQuickItem *makers = LumetraApp::findItem(app->item(QStringLiteral("pageOutputSetting")), [](QQuickItem *item) {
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
        newTwoByTwoProject(*app);
        if (QTest::currentTestFailed())
            return;
        generateLayout(*app);
        if (QTest::currentTestFailed())
            return;
        // A design the generator would not make again by itself: screen 4 turned, and
        // screen 2's crop moved.
        app->evaluate(QStringLiteral("pageInputSetting.pagePR.rotationChangedByMouse(4, 180)"));
        app->evaluate(QStringLiteral("pageInputSetting.devicesList.getMonitorsCR()[1].setPoint('900.10.1800.500')"));
        const QVariantList layout = app->evaluate(QStringLiteral("pageInputSetting.getScreens()")).toList();
        QCOMPARE(layout.size(), 4);
        QCOMPARE(layout.at(3).toMap().value(QStringLiteral("positions")).toString(),
                 QStringLiteral("961.541.1919.1080.180"));
        QCOMPARE(layout.at(1).toMap().value(QStringLiteral("positions")).toString(),
                 QStringLiteral("900.10.1800.500.0"));
        saved = json(layout);
        savedSetup = json(app->evaluate(QStringLiteral("pageOutputSetting.getSaveInfo()")));
        QVERIFY(app->evaluate(QStringLiteral("pageInputSetting.saveProject('%1')").arg(projectUrl)).toBool());
        QCOMPARE(app->qmlWarnings(), QStringList());
    }

    auto app = startLumetra(catalogue);
    QVERIFY(app);
    QCOMPARE(app->evaluate(QStringLiteral("pageInputSetting.getScreens().length")).toInt(), 0);
    QVERIFY(app->evaluate(QStringLiteral("pageOutputSetting.openProject('%1')").arg(projectUrl)).toBool());
    QCOMPARE(json(app->evaluate(QStringLiteral("pageInputSetting.getScreens()"))), saved);
    QCOMPARE(json(app->evaluate(QStringLiteral("pageOutputSetting.getSaveInfo()"))), savedSetup);
    QCOMPARE(app->qmlWarnings(), QStringList());
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
