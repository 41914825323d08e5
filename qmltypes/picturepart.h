#pragma once

#include <QPointer>
#include <QQuickItem>

class QSGTextureProvider;

// A picture drawn stretched over pictureRect (in this item's units, and larger than the
// item where only a part of the picture shows) and cut to the item's bounds, as the QML
// type PicturePart of the module Lumetra.Controls. The picture is the texture of another
// item (an Image), so that every screen of a wall draws from the one texture of the input
// picture: unclipped and of one material, the screens' pictures draw together in a few
// batches, where a clipped Image each drew one at a time. A picture whose file holds no
// transparency draws without blending, so that it covers what lies below it at no cost.
class PicturePart : public QQuickItem
{
    Q_OBJECT
    // An item that provides a texture (an Image); nothing is drawn without one.
    Q_PROPERTY(QQuickItem *picture READ picture WRITE setPicture NOTIFY pictureChanged)
    Q_PROPERTY(QRectF pictureRect READ pictureRect WRITE setPictureRect NOTIFY pictureRectChanged)

public:
    explicit PicturePart(QQuickItem *parent = nullptr);

    QQuickItem *picture() const { return m_picture; }
    void setPicture(QQuickItem *picture);
    QRectF pictureRect() const { return m_pictureRect; }
    void setPictureRect(const QRectF &rect);

signals:
    void pictureChanged();
    void pictureRectChanged();

private slots:
    void readPictureFormat();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QPointer<QQuickItem> m_picture;
    // The provider whose textureChanged this item follows (render thread only).
    QPointer<QSGTextureProvider> m_provider;
    QRectF m_pictureRect;
    // Whether the picture's file has no alpha channel (read on the GUI thread).
    bool m_pictureOpaque = false;
};
