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
    void zoomArrowPointsUp();
    void checkMarkHasOneUpperTip();
    void configurationSelectsTheMaterialStyle();
};

static QImage picture(const char *name)
{
    return QImage(QStringLiteral(":/imagesv2/") + QLatin1String(name))
            .convertToFormat(QImage::Format_ARGB32);
}

// The opacity summed over the rows [from, to).
static qint64 mass(const QImage &image, int from, int to)
{
    qint64 sum = 0;
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y));
    }
    return sum;
}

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

// A triangle that points up has its broad side, and so most of its ink, in the lower half.
void TestResources::zoomArrowPointsUp()
{
    const QImage arrow = picture("up.png");
    QVERIFY(!arrow.isNull());
    const qint64 top = mass(arrow, 0, arrow.height() / 2);
    const qint64 bottom = mass(arrow, arrow.height() / 2, arrow.height());
    QVERIFY2(bottom > 2 * top, qPrintable(QStringLiteral("top %1, bottom %2").arg(top).arg(bottom)));
}

// Above the short arm only the long arm is drawn: every row there crosses one stroke,
// not the two prongs of a forked tip.
void TestResources::checkMarkHasOneUpperTip()
{
    const QImage mark = picture("Selected.png");
    QVERIFY(!mark.isNull());
    for (int y = 0; y < 29; ++y) {
        int runs = 0;
        bool inside = false;
        for (int x = 0; x < mark.width(); ++x) {
            const bool opaque = qAlpha(mark.pixel(x, y)) >= 128;
            runs += opaque && !inside ? 1 : 0;
            inside = opaque;
        }
        QVERIFY2(runs <= 1, qPrintable(QStringLiteral("row %1 crosses %2 strokes").arg(y).arg(runs)));
    }
    QVERIFY(mass(mark, 0, 29) > 0);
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
