#pragma once

#include <QColor>
#include <QQuickItem>

// The drawing of a dimension line, as the QML type DimensionLine of the module
// Lumetra.Controls: an end tick across each end, a bar from each end towards the label in
// the middle (stopping 5 short of it), and at each end an arrowhead pointing outwards
// while each half beside the label is more than 10 long. The arrowheads are the pictures
// of the two line colours, black and red; a line of any other colour has none. A wall has
// two such lines per screen: drawn by one item each, they cost a fraction of what the
// same parts cost as separate rectangles and pictures, and look the same to the pixel.
class DimensionLine : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY lineColorChanged)
    // The label's length along the line (its width on a horizontal line).
    Q_PROPERTY(qreal labelLength READ labelLength WRITE setLabelLength NOTIFY labelLengthChanged)
    Q_PROPERTY(bool arrowheadsShown READ arrowheadsShown NOTIFY arrowheadsShownChanged)

public:
    explicit DimensionLine(QQuickItem *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    QColor lineColor() const { return m_color; }
    void setLineColor(const QColor &color);
    qreal labelLength() const { return m_labelLength; }
    void setLabelLength(qreal length);
    bool arrowheadsShown() const;

    // Lines and bars are this thick; the arrowheads are half the line's breadth.
    static constexpr qreal Thickness = 7;

signals:
    void orientationChanged();
    void lineColorChanged();
    void labelLengthChanged();
    void arrowheadsShownChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // Whether each half beside the label is more than 10 long on a line of this size.
    bool arrowheadsFit(const QSizeF &size) const;
    void changed(bool arrowheadsBefore);

    Qt::Orientation m_orientation = Qt::Horizontal;
    QColor m_color = Qt::black;
    qreal m_labelLength = 0;
};
