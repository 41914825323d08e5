// The canvases' zoomed layers: their texts are drawn together, in a few calls, where each
// was drawn on its own; they look as plain items do at every zoom and turn of the view,
// nothing beyond their edges is cut off, and presses reach what lies there.

#include <QImage>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest/QtTest>

#include <memory>

namespace {

// The draw calls of the renderer's last whole frame (QSG_RENDERER_DEBUG=render): a merged
// batch is one call, an unmerged one a call for each of its nodes.
QMutex reportMutex;
int callsSoFar = 0;
int lastFrameCalls = -1;
QtMessageHandler testLog = nullptr;

void readRendererReport(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QRegularExpression batch(QStringLiteral("\\[(  merged|unmerged)\\]\\s+Nodes:\\s+(\\d+)"));
    if (type == QtDebugMsg) {
        QMutexLocker lock(&reportMutex);
        if (message.startsWith(QLatin1String("Rendering:"))) {
            callsSoFar = 0;
        } else if (message.contains(QLatin1String(" -> times:"))) {
            // The frame's last line.
            lastFrameCalls = callsSoFar;
        } else {
            const QRegularExpressionMatch match = batch.match(message);
            if (match.hasMatch())
                callsSoFar += match.captured(1) == QLatin1String("unmerged") ? match.captured(2).toInt() : 1;
        }
        return;
    }
    if (testLog)
        testLog(type, context, message);
}

// A clipping view over a zoomed and turned layer (LAYER: an Item or a BatchRoot) with
// labels and a translucent frame, some of them beyond the layer's edges.
const char *const LayerQml = R"(
import QtQuick 2.12
import QtQuick.Window 2.12
import Lumetra.Controls 1.0
Window {
    width: 320
    height: 240
    visible: true
    color: "#808080"
    Item {
        x: 10
        y: 10
        width: 300
        height: 220
        clip: true
        LAYER {
            objectName: "layer"
            x: 60
            y: 40
            width: 180
            height: 140
            Rectangle {
                x: -50
                y: -30
                width: 120
                height: 80
                color: "#F5F5F5"
                opacity: 0.7
                border.width: 3
                border.color: "red"
            }
            Repeater {
                model: 24
                Text {
                    x: (index % 6) * 70 - 90
                    y: Math.floor(index / 6) * 50 - 40
                    text: (1000 + index * 37.3).toFixed(1) + "mm"
                    font.pointSize: 20
                    font.bold: true
                    color: index % 5 === 0 ? "red" : "black"
                }
            }
        }
    }
}
)";

// The canvas view as the pages hold it, zoomed out, with labelled marks on its rectangle
// layer and its picture, and a mark that takes presses beyond the layer's left edge.
const char *const CanvasQml = R"(
import QtQuick 2.12
import QtQuick.Window 2.12
import "qrc:/contentv3"
Window {
    id: root
    property alias view: in_view
    property int presses: 0
    width: 640
    height: 480
    visible: true
    SCanvasView {
        id: in_view
        anchors.fill: parent
        pictureWidth: 2000
        pictureHeight: 1500
        Rectangle { width: 2000; height: 1500; color: "white" }
    }
    Component {
        id: in_mark
        Rectangle {
            width: 150
            height: 100
            color: "transparent"
            border.width: 3
            Text { anchors.centerIn: parent; text: "12"; font.pointSize: 40; font.bold: true }
            MouseArea { anchors.fill: parent; enabled: parent.x < 0; onPressed: ++root.presses }
        }
    }
    Component.onCompleted: {
        for (var i = 0; i < 30; ++i) {
            in_mark.createObject(in_view.rectangleLayer, { x: (i % 6) * 300, y: Math.floor(i / 6) * 280 })
            in_mark.createObject(in_view.picture, { x: (i % 6) * 300 + 100, y: Math.floor(i / 6) * 280 + 100 })
        }
        in_mark.createObject(in_view.rectangleLayer, { x: -150, y: 100, width: 300, height: 300 })
        in_view.fitToScreen("auto")
        in_view.zoom = 0.2
    }
}
)";

// How two pictures of the same size differ: the largest difference of one colour channel,
// and the number of pixels that differ by more than one level.
struct Difference
{
    int largest = 0;
    int pixels = 0;
};

Difference compare(const QImage &a, const QImage &b)
{
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    Difference difference;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            const int channel = qMax(qAbs(qRed(p) - qRed(q)), qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))));
            difference.largest = qMax(difference.largest, channel);
            if (channel > 1)
                ++difference.pixels;
        }
    }
    return difference;
}

} // namespace

class BatchRootTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void looksAsAPlainItem_data();
    void looksAsAPlainItem();
    void canvasDrawsItsTextsTogetherAndPassesPressesBeyondItsLayer();

private:
    std::unique_ptr<QQuickWindow> show(const QByteArray &qml);
    // The window's pixels and the calls of a frame drawn after now.
    QImage frame(QQuickWindow *window, int *calls);

    QQmlEngine m_engine;
};

void BatchRootTest::initTestCase()
{
    testLog = qInstallMessageHandler(readRendererReport);
}

std::unique_ptr<QQuickWindow> BatchRootTest::show(const QByteArray &qml)
{
    QQmlComponent component(&m_engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/tests/batchroot.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        qWarning() << component.errorString();
        return nullptr;
    }
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

QImage BatchRootTest::frame(QQuickWindow *window, int *calls)
{
    window->update();
    QTest::qWait(150);
    const QImage image = window->grabWindow();
    QMutexLocker lock(&reportMutex);
    *calls = lastFrameCalls;
    return image;
}

void BatchRootTest::looksAsAPlainItem_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<qreal>("turn");
    QTest::newRow("at 100 %") << 1.0 << 0.0;
    QTest::newRow("zoomed out") << 0.45 << 0.0;
    QTest::newRow("zoomed in") << 1.7 << 0.0;
    QTest::newRow("turned a quarter") << 0.6 << 90.0;
    QTest::newRow("turned by 7 degrees") << 0.6 << 7.0;
}

void BatchRootTest::looksAsAPlainItem()
{
    QFETCH(qreal, zoom);
    QFETCH(qreal, turn);
    QImage drawn[2];
    int calls[2] = {};
    QPoint beyondEdge;
    const char *const types[2] = {"Item", "BatchRoot"};
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<QQuickWindow> window = show(QByteArray(LayerQml).replace("LAYER", types[i]));
        QVERIFY(window);
        QQuickItem *layer = window->findChild<QQuickItem *>(QStringLiteral("layer"));
        QVERIFY(layer);
        layer->setScale(zoom);
        layer->setRotation(turn);
        drawn[i] = frame(window.get(), &calls[i]);
        beyondEdge = layer->mapToScene(QPointF(-30, -15)).toPoint();
    }
    QVERIFY(!drawn[0].isNull());
    // The same but for the edges of a few glyphs: the renderer places each glyph from
    // other, equal sums, and a glyph that stands on the border between two of its subpixel
    // positions may take the other one.
    QCOMPARE(drawn[1].size(), drawn[0].size());
    const Difference difference = compare(drawn[1], drawn[0]);
    QVERIFY2(difference.largest <= 8 && difference.pixels <= 30,
             qPrintable(QStringLiteral("%1 pixels, by up to %2").arg(difference.pixels).arg(difference.largest)));
    // The frame beyond the layer's top-left corner shows where the view does: nothing is
    // cut off at the layer's edge.
    if (QRect(10, 10, 300, 220).contains(beyondEdge))
        QVERIFY2(qGray(drawn[1].pixel(beyondEdge)) > 180, qPrintable(QColor(drawn[1].pixel(beyondEdge)).name()));
    // Zoomed or turned, the plain item draws each label on its own.
    if (zoom != 1.0 || turn != 0.0)
        QVERIFY2(calls[1] > 0 && 2 * calls[1] < calls[0], qPrintable(QStringLiteral("%1 against %2").arg(calls[1]).arg(calls[0])));
}

void BatchRootTest::canvasDrawsItsTextsTogetherAndPassesPressesBeyondItsLayer()
{
    std::unique_ptr<QQuickWindow> window = show(CanvasQml);
    QVERIFY(window);
    QObject *view = window->property("view").value<QObject *>();
    QTRY_VERIFY(view->property("zoom").toReal() < 0.5);
    int calls = 0;
    frame(window.get(), &calls);
    // Sixty labels and their marks, the view's frame and its zoom bar; each label drawn on
    // its own would take sixty calls.
    QVERIFY2(calls > 0 && calls < 30, qPrintable(QString::number(calls)));

    // A press on the part of a mark that lies left of the layer's edge reaches it.
    QQuickItem *layer = view->property("rectangleLayer").value<QQuickItem *>();
    const QPointF beyond = layer->mapToScene(QPointF(-75, 250));
    QVERIFY(window->contentItem()->contains(beyond));
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, beyond.toPoint());
    QTRY_COMPARE(window->property("presses").toInt(), 1);
}

int main(int argc, char *argv[])
{
    qputenv("QSG_RENDERER_DEBUG", "render");
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication application(argc, argv);
    BatchRootTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_batchroot.moc"
