// The screens' pictures on a wall: parts of one picture whose file holds no transparency
// draw without blending, in one batch, and look as they did; a picture with transparency
// keeps its see-through pixels, also right after the source changes from one to the other.

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace {

// What the scene graph's renderer reports of its last frame (QSG_RENDERER_DEBUG=render).
QMutex reportMutex;
int opaqueNodes = -1;
int alphaNodes = -1;
QtMessageHandler testLog = nullptr;

void readRendererReport(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QRegularExpression pass(QStringLiteral("-> (Opaque|Alpha): (\\d+) nodes"));
    QRegularExpressionMatchIterator passes = pass.globalMatch(message);
    if (passes.hasNext()) {
        QMutexLocker lock(&reportMutex);
        while (passes.hasNext()) {
            const QRegularExpressionMatch match = passes.next();
            (match.captured(1) == QLatin1String("Opaque") ? opaqueNodes : alphaNodes) = match.captured(2).toInt();
        }
        return;
    }
    // The renderer's lines about each batch go nowhere; everything else to the test's log.
    if (type != QtDebugMsg && testLog)
        testLog(type, context, message);
}

// Twenty screens' picture parts over a blue ground, all from one picture, as a wall holds them.
const char *const WallQml = R"(
import QtQuick 2.12
import QtQuick.Window 2.12
import Lumetra.Controls 1.0
Window {
    property alias source: in_picture.source
    property alias picture: in_picture
    width: 400
    height: 200
    visible: true
    Rectangle { anchors.fill: parent; color: "#0000FF" }
    Image { id: in_picture; x: 400; width: 192; height: 108 }
    Repeater {
        model: 20
        PicturePart {
            x: (index % 5) * 80
            y: Math.floor(index / 5) * 50
            width: 76
            height: 46
            picture: in_picture
            pictureRect: Qt.rect(-x, -y, 400, 200)
        }
    }
}
)";

} // namespace

class PicturePartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsWithoutBlendingOnlyWhereThePictureHasNoTransparency_data();
    void drawsWithoutBlendingOnlyWhereThePictureHasNoTransparency();
    void aChangeFromATransparentPictureNeverShowsItUnblended();

private:
    std::unique_ptr<QQuickWindow> showWall(const QString &source);
    QImage frame(QQuickWindow *window, int *opaque, int *alpha);

    QTemporaryDir m_folder;
    QString m_halfTransparent;
    QQmlEngine m_engine;
};

void PicturePartTest::initTestCase()
{
    testLog = qInstallMessageHandler(readRendererReport);
    // Left half opaque red, right half fully transparent.
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            image.setPixel(x, y, qRgba(255, 0, 0, 255));
    m_halfTransparent = m_folder.filePath(QStringLiteral("half.png"));
    QVERIFY(image.save(m_halfTransparent));
}

std::unique_ptr<QQuickWindow> PicturePartTest::showWall(const QString &source)
{
    QQmlComponent component(&m_engine);
    component.setData(WallQml, QUrl());
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        qWarning() << component.errorString();
        return nullptr;
    }
    window->setProperty("source", QUrl(source));
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    QObject *picture = window->property("picture").value<QObject *>();
    if (!QTest::qWaitFor([picture] { return picture->property("status").toInt() == 1; }, 5000))
        return nullptr;
    return window;
}

// The next frames' pixels and what the renderer drew them with.
QImage PicturePartTest::frame(QQuickWindow *window, int *opaque, int *alpha)
{
    QTest::qWait(100);
    const QImage image = window->grabWindow();
    QMutexLocker lock(&reportMutex);
    *opaque = opaqueNodes;
    *alpha = alphaNodes;
    return image;
}

void PicturePartTest::drawsWithoutBlendingOnlyWhereThePictureHasNoTransparency_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("seeThrough");
    QTest::newRow("grayscale JPEG, as most sample pictures") << QStringLiteral("qrc:/imagesv2/Geometry 178 HD.jpg") << false;
    QTest::newRow("colour JPEG") << QStringLiteral("qrc:/imagesv2/PD Family.jpg") << false;
    QTest::newRow("PNG with transparent pixels") << QStringLiteral("half.png") << true;
}

void PicturePartTest::drawsWithoutBlendingOnlyWhereThePictureHasNoTransparency()
{
    QFETCH(QString, source);
    QFETCH(bool, seeThrough);
    if (source == QLatin1String("half.png"))
        source = QUrl::fromLocalFile(m_halfTransparent).toString();
    std::unique_ptr<QQuickWindow> window = showWall(source);
    QVERIFY(window);
    int opaque = 0, alpha = 0;
    const QImage image = frame(window.get(), &opaque, &alpha);
    // Besides the parts the scene holds the opaque ground and the picture's own Image.
    if (seeThrough) {
        QCOMPARE(alpha, 20 + 1);
        // The picture's transparent half shows the ground, its opaque half is red.
        QCOMPARE(QColor(image.pixel(330, 120)), QColor(0, 0, 255));
        QCOMPARE(QColor(image.pixel(60, 20)), QColor(255, 0, 0));
    } else {
        QVERIFY2(alpha <= 1, qPrintable(QString::number(alpha)));
        QVERIFY(opaque >= 1 + 20);
    }
}

void PicturePartTest::aChangeFromATransparentPictureNeverShowsItUnblended()
{
    // A grayscale picture (opaque, with a texture that has an alpha channel), light all
    // over, shown first so that it is in the picture cache when it comes back.
    const QUrl opaque(QStringLiteral("qrc:/imagesv2/WhiteWall.jpg"));
    std::unique_ptr<QQuickWindow> window = showWall(opaque.toString());
    QVERIFY(window);
    QObject *picture = window->property("picture").value<QObject *>();
    window->setProperty("source", QUrl::fromLocalFile(m_halfTransparent));
    QVERIFY(QTest::qWaitFor([picture] { return picture->property("status").toInt() == 1; }, 5000));
    int opaqueCount = 0, alpha = 0;
    frame(window.get(), &opaqueCount, &alpha);
    QCOMPARE(alpha, 20 + 1);
    // Every frame from the change back on shows the ground or the picture where the
    // transparent one was see-through, never the black of its transparent pixels.
    QVector<QRgb> seen;
    QQuickWindow *shown = window.get();
    QMetaObject::Connection grabbing = connect(shown, &QQuickWindow::afterRendering, this, [&seen, shown] {
        uchar rgba[4] = {};
        QOpenGLContext::currentContext()->functions()->glReadPixels(330, shown->height() - 1 - 120, 1, 1, GL_RGBA,
                                                                    GL_UNSIGNED_BYTE, rgba);
        seen.append(qRgb(rgba[0], rgba[1], rgba[2]));
    }, Qt::DirectConnection);
    window->setProperty("source", opaque);
    QVERIFY(QTest::qWaitFor([picture] { return picture->property("status").toInt() == 1; }, 5000));
    QTest::qWait(200);
    disconnect(grabbing);
    QVERIFY(!seen.isEmpty());
    for (QRgb pixel : qAsConst(seen))
        QVERIFY2(qGray(pixel) > 100 || pixel == qRgb(0, 0, 255), qPrintable(QColor(pixel).name()));
    frame(window.get(), &opaqueCount, &alpha);
    QVERIFY2(alpha <= 1, qPrintable(QString::number(alpha)));
}

int main(int argc, char *argv[])
{
    qputenv("QSG_RENDERER_DEBUG", "render");
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication application(argc, argv);
    PicturePartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picturepart.moc"
