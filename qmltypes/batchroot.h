#pragma once

#include <QQuickItem>

// An item whose contents the scene-graph renderer draws as a unit of their own, as the QML
// type BatchRoot of the module Lumetra.Controls. The renderer draws many texts in one call
// only while they stand at plain translations of the root their batches hang from; the
// view's clip is such a root, but it lies above the zoom, so under a zoomed view every text
// was drawn on its own. This item is a root below its own scale: it clips, through a clip
// that holds everything, and so cuts off nothing and takes no pointer event from its
// children, wherever they lie.
class BatchRoot : public QQuickItem
{
    Q_OBJECT

public:
    explicit BatchRoot(QQuickItem *parent = nullptr);

    QRectF clipRect() const override;
    bool contains(const QPointF &point) const override;
};
