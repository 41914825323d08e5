#include "dimensionline.h"

#include <QHash>
#include <QImage>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGVertexColorMaterial>
#include <QSGTexture>

#include <algorithm>
#include <cmath>

namespace {

// Where a centring anchor puts the centre of a length: an odd whole length centres half a
// unit further on, so that the item it centres lands on a whole unit.
qreal anchoredCentre(qreal length)
{
    return (int(length) % 2) ? (length + 1) / 2 : length / 2;
}

// The file of the arrowhead picture in color, pointing right or up; empty for a colour
// that has none (only black and red have).
QString pictureFile(Qt::Orientation orientation, const QColor &color)
{
    QString tone;
    if (color == QColor(Qt::black))
        tone = QStringLiteral("black");
    else if (color == QColor(Qt::red))
        tone = QStringLiteral("red");
    else
        return QString();
    return QStringLiteral(":/imagesv2/Arrow%1-%2.png")
        .arg(orientation == Qt::Horizontal ? QStringLiteral("Right") : QStringLiteral("Up"), tone);
}

// One texture per picture and window, shared by every line of the window; gone with the
// window's scene graph.
class ArrowTextures : public QObject
{
public:
    static QSGTexture *get(QQuickWindow *window, const QString &file)
    {
        static const QString name = QStringLiteral("lumetra-arrow-textures");
        auto *textures = static_cast<ArrowTextures *>(window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly));
        if (!textures) {
            textures = new ArrowTextures;
            textures->setObjectName(name);
            // Made on the render thread, which owns the textures; the window keeps it.
            textures->moveToThread(window->thread());
            textures->setParent(window);
            connect(window, &QQuickWindow::sceneGraphInvalidated, textures, &ArrowTextures::clear,
                    Qt::DirectConnection);
        }
        QSGTexture *&texture = textures->m_textures[file];
        if (!texture) {
            const QImage picture(file);
            if (picture.isNull())
                return nullptr;
            texture = window->createTextureFromImage(picture, QQuickWindow::TextureCanUseAtlas);
        }
        return texture;
    }

    ~ArrowTextures() override { clear(); }

private:
    void clear()
    {
        qDeleteAll(m_textures);
        m_textures.clear();
    }

    QHash<QString, QSGTexture *> m_textures;
};

} // namespace

DimensionLine::DimensionLine(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void DimensionLine::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    const bool before = arrowheadsShown();
    m_orientation = orientation;
    emit orientationChanged();
    changed(before);
}

void DimensionLine::setLineColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit lineColorChanged();
    update();
}

void DimensionLine::setLabelLength(qreal length)
{
    if (length == m_labelLength)
        return;
    const bool before = arrowheadsShown();
    m_labelLength = length;
    emit labelLengthChanged();
    changed(before);
}

bool DimensionLine::arrowheadsShown() const
{
    return arrowheadsFit(size());
}

bool DimensionLine::arrowheadsFit(const QSizeF &size) const
{
    const qreal length = m_orientation == Qt::Horizontal ? size.width() : size.height();
    return (length - m_labelLength) / 2 > 10;
}

void DimensionLine::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    changed(arrowheadsFit(oldGeometry.size()));
}

void DimensionLine::changed(bool arrowheadsBefore)
{
    if (arrowheadsShown() != arrowheadsBefore)
        emit arrowheadsShownChanged();
    update();
}

// The node draws the two end ticks and the two bars in one geometry of vertex colours
// (opaque in an opaque colour, so that the lines of a wall batch together as rectangles
// do); its children, while shown, are the two arrowheads.
QSGNode *DimensionLine::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QQuickWindow *view = window();
    if (!view) {
        delete old;
        return nullptr;
    }
    auto *root = static_cast<QSGGeometryNode *>(old);
    if (!root) {
        root = new QSGGeometryNode;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 4 * 6);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        root->setGeometry(geometry);
        root->setFlag(QSGNode::OwnsGeometry);
        root->setMaterial(new QSGVertexColorMaterial);
        root->setFlag(QSGNode::OwnsMaterial);
    }
    const bool horizontal = m_orientation == Qt::Horizontal;
    const qreal w = width();
    const qreal h = height();
    const qreal along = horizontal ? w : h;
    const qreal across = horizontal ? h : w;
    const qreal bar = std::max<qreal>(0, (along - m_labelLength) / 2 - 5);
    // A bar is centred across the line as an anchor centres it.
    const qreal barAt = anchoredCentre(across) - anchoredCentre(Thickness);

    auto place = [horizontal](qreal alongAt, qreal acrossAt, qreal alongLength, qreal acrossLength) {
        return horizontal ? QRectF(alongAt, acrossAt, alongLength, acrossLength)
                          : QRectF(acrossAt, alongAt, acrossLength, alongLength);
    };
    const QRectF parts[4] = {
        place(0, 0, Thickness, across),
        place(along - Thickness, 0, Thickness, across),
        place(0, barAt, bar, Thickness),
        place(along - bar, barAt, bar, Thickness),
    };
    const QColor colour = m_color.toRgb();
    const auto r = uchar(qRound(colour.redF() * colour.alphaF() * 255));
    const auto g = uchar(qRound(colour.greenF() * colour.alphaF() * 255));
    const auto b = uchar(qRound(colour.blueF() * colour.alphaF() * 255));
    const auto a = uchar(colour.alpha());
    QSGGeometry::ColoredPoint2D *vertex = root->geometry()->vertexDataAsColoredPoint2D();
    for (const QRectF &part : parts) {
        const float x1 = float(part.left()), y1 = float(part.top());
        const float x2 = float(part.right()), y2 = float(part.bottom());
        vertex[0].set(x1, y1, r, g, b, a);
        vertex[1].set(x2, y1, r, g, b, a);
        vertex[2].set(x1, y2, r, g, b, a);
        vertex[3].set(x1, y2, r, g, b, a);
        vertex[4].set(x2, y1, r, g, b, a);
        vertex[5].set(x2, y2, r, g, b, a);
        vertex += 6;
    }
    root->material()->setFlag(QSGMaterial::Blending, a < 255);
    root->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);

    const QString file = pictureFile(m_orientation, m_color);
    QSGTexture *texture = arrowheadsShown() && !file.isEmpty() ? ArrowTextures::get(view, file) : nullptr;
    if (!texture) {
        while (QSGNode *arrowhead = root->lastChild()) {
            root->removeChildNode(arrowhead);
            delete arrowhead;
        }
        return root;
    }
    while (root->childCount() < 2) {
        QSGImageNode *arrowhead = view->createImageNode();
        arrowhead->setFiltering(QSGTexture::Linear);
        root->appendChildNode(arrowhead);
    }
    const qreal size = across / 2;
    const qreal arrowAt = anchoredCentre(across) - anchoredCentre(size);
    // The pictures point right and up: the start's arrowhead is the picture mirrored
    // (pointing left), or turned half a turn (pointing down) at the end of an upright line.
    auto *start = static_cast<QSGImageNode *>(root->childAtIndex(0));
    auto *end = static_cast<QSGImageNode *>(root->childAtIndex(1));
    start->setTexture(texture);
    start->setRect(place(0, arrowAt, size, size));
    start->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
    start->setTextureCoordinatesTransform(horizontal ? QSGImageNode::MirrorHorizontally
                                                     : QSGImageNode::NoTransform);
    end->setTexture(texture);
    end->setRect(place(along - size, arrowAt, size, size));
    end->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
    end->setTextureCoordinatesTransform(horizontal ? QSGImageNode::NoTransform
                                                   : QSGImageNode::MirrorHorizontally
                                                         | QSGImageNode::MirrorVertically);
    return root;
}
