#include "batchroot.h"

namespace {
// Far beyond any canvas (a wall of 99 m is 106,920 units), small enough to stay exact in
// the renderer's floats.
constexpr qreal Reach = 1 << 22;
}

BatchRoot::BatchRoot(QQuickItem *parent)
    : QQuickItem(parent)
{
    setClip(true);
}

QRectF BatchRoot::clipRect() const
{
    return QRectF(-Reach, -Reach, 2 * Reach, 2 * Reach);
}

// A clipping item passes a press to its children only where it contains the point.
bool BatchRoot::contains(const QPointF &point) const
{
    return clipRect().contains(point);
}
