#include <QGuiApplication>
#include <QImageReader>
#include <QtTest>

// Every picture the interface refers to is built in and readable at its size and kind,
// which also proves that the image-format plugins it needs (JPEG, ICO, SVG) are present.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void pictureIsBuiltInAtItsSizeAndKind_data();
    void pictureIsBuiltInAtItsSizeAndKind();
    void configurationSelectsTheMaterialStyle();
};

void TestResources::pictureIsBuiltInAtItsSizeAndKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");

    const struct { const char *name; const char *format; int width; int height; } pictures[] = {
        { "app.ico", "ico", 32, 32 },
        { "Brenvo-Logo-Updated-White.png", "png", 160, 91 },
        { "DisplaySetup_black.png", "png", 292, 182 },
        { "DisplaySetup_white.png", "png", 292, 182 },
        { "DesignLumetra.svg", "svg", 24, 24 },
        { "ConnecttoBrenvo.svg", "svg", 24, 24 },
        { "chevron_left.svg", "svg", 24, 24 },
        { "chevron_right.svg", "svg", 24, 24 },
        { "Zentik-Logo.png", "png", 321, 105 },
        { "bezelHelp.png", "png", 995, 903 },
        { "HelpOpen.png", "png", 75, 80 },
        { "HelpClose.png", "png", 75, 80 },
        { "FourArrows.png", "png", 175, 128 },
        { "monitor.png", "png", 32, 32 },
        { "WhiteWall.jpg", "jpeg", 400, 300 },
        { "Geometry 178 HD.jpg", "jpeg", 1920, 1080 },
        { "Geometry 240 HD.jpg", "jpeg", 1920, 1080 },
        { "Cone Gradiant.jpg", "jpeg", 1920, 1080 },
        { "ISF Dog.jpg", "jpeg", 1920, 1080 },
        { "ISF Color Girls.jpg", "jpeg", 1920, 1080 },
        { "PD Family.jpg", "jpeg", 1920, 1080 },
        { "Unfold.png", "png", 37, 37 },
        { "up.png", "png", 32, 32 },
        { "Selected.png", "png", 70, 70 },
        { "SearchCOM.png", "png", 55, 51 },
        { "SearchCOMG.png", "png", 55, 51 },
        { "SearchNetG.png", "png", 86, 86 },
        { "ConnectIconG.png", "png", 100, 100 },
    };
    for (const auto &p : pictures)
        QTest::newRow(p.name) << QString::fromLatin1(p.name) << QByteArray(p.format)
                              << QSize(p.width, p.height);
}

void TestResources::pictureIsBuiltInAtItsSizeAndKind()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);

    QImageReader reader(QStringLiteral(":/imagesv2/") + name);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.imageCount(), 1); // the icon holds one image only
    QCOMPARE(reader.size(), size);
    QVERIFY2(!reader.read().isNull(), qPrintable(reader.errorString()));
}

void TestResources::configurationSelectsTheMaterialStyle()
{
    QSettings conf(QStringLiteral(":/qtquickcontrols2.conf"), QSettings::IniFormat);
    QCOMPARE(conf.value(QStringLiteral("Controls/Style")).toString(), QStringLiteral("Material"));
    QCOMPARE(conf.value(QStringLiteral("Material/Variant")).toString(), QStringLiteral("Dense"));
    QVERIFY(QFile::exists(QStringLiteral(":/fonts/Roboto-Regular.ttf")));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
