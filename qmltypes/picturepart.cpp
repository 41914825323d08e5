#include "picturepart.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaProperty>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlFile>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGTexture>
#include <QSGTextureProvider>

namespace {

// Draws the texture that a provider holds at the time of drawing: a picture that is
// replaced or goes away never leaves a node with a texture that is no longer there. All
// parts of one provider's picture share the material's type and compare equal, so that
// they draw together. The shading is that of Qt's own texture materials.
class PictureMaterial : public QSGMaterial
{
public:
    QSGMaterialType *type() const override
    {
        static QSGMaterialType type;
        return &type;
    }
    QSGMaterialShader *createShader() const override;
    int compare(const QSGMaterial *other) const override
    {
        const auto *picture = static_cast<const PictureMaterial *>(other);
        const QSGTextureProvider *mine = m_provider.data();
        const QSGTextureProvider *theirs = picture->m_provider.data();
        return mine == theirs ? 0 : (mine < theirs ? -1 : 1);
    }

    QPointer<QSGTextureProvider> m_provider;
};

class PictureShader : public QSGMaterialShader
{
public:
    const char *vertexShader() const override
    {
        return "uniform highp mat4 qt_Matrix;\n"
               "attribute highp vec4 qt_VertexPosition;\n"
               "attribute highp vec2 qt_VertexTexCoord;\n"
               "varying highp vec2 qt_TexCoord;\n"
               "void main() {\n"
               "    qt_TexCoord = qt_VertexTexCoord;\n"
               "    gl_Position = qt_Matrix * qt_VertexPosition;\n"
               "}\n";
    }
    const char *fragmentShader() const override
    {
        return "varying highp vec2 qt_TexCoord;\n"
               "uniform sampler2D qt_Texture;\n"
               "uniform lowp float opacity;\n"
               "void main() {\n"
               "    gl_FragColor = texture2D(qt_Texture, qt_TexCoord) * opacity;\n"
               "}\n";
    }
    char const *const *attributeNames() const override
    {
        static const char *const names[] = { "qt_VertexPosition", "qt_VertexTexCoord", nullptr };
        return names;
    }
    void initialize() override
    {
        m_matrix = program()->uniformLocation("qt_Matrix");
        m_opacity = program()->uniformLocation("opacity");
    }
    void updateState(const RenderState &state, QSGMaterial *newMaterial, QSGMaterial *) override
    {
        auto *material = static_cast<PictureMaterial *>(newMaterial);
        QSGTexture *texture = material->m_provider ? material->m_provider->texture() : nullptr;
        if (texture) {
            texture->setFiltering(QSGTexture::Linear);
            texture->setMipmapFiltering(QSGTexture::None);
            texture->setHorizontalWrapMode(QSGTexture::ClampToEdge);
            texture->setVerticalWrapMode(QSGTexture::ClampToEdge);
            texture->bind();
        } else {
            QOpenGLContext::currentContext()->functions()->glBindTexture(GL_TEXTURE_2D, 0);
        }
        if (state.isMatrixDirty())
            program()->setUniformValue(m_matrix, state.combinedMatrix());
        if (state.isOpacityDirty())
            program()->setUniformValue(m_opacity, state.opacity());
    }

private:
    int m_matrix = -1;
    int m_opacity = -1;
};

QSGMaterialShader *PictureMaterial::createShader() const
{
    return new PictureShader;
}

class PictureNode : public QSGGeometryNode
{
public:
    PictureNode() : m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4)
    {
        m_geometry.setDrawingMode(QSGGeometry::DrawTriangleStrip);
        setGeometry(&m_geometry);
        setMaterial(&m_material);
    }

    QSGGeometry m_geometry;
    PictureMaterial m_material;
};

// Whether the picture file at url is known to have no transparent pixel: its format has no
// alpha channel and no palette (which may hold transparent colours). Qt gives a grayscale
// picture, such as most of the sample pictures, a texture with an alpha channel, which
// alone cannot tell that it is opaque. Only the header is read, and the last answer is kept
// while the file stays as it was, since every screen of a wall asks about the same picture.
bool isOpaquePictureFile(const QUrl &url)
{
    const QString path = QQmlFile::urlToLocalFileOrQrc(url);
    if (path.isEmpty())
        return false;
    static QString lastPath;
    static QDateTime lastModified;
    static bool lastOpaque = false;
    const QDateTime modified = QFileInfo(path).lastModified();
    if (path == lastPath && modified == lastModified)
        return lastOpaque;
    bool opaque = false;
    const QImage::Format format = QImageReader(path).imageFormat();
    switch (format) {
    case QImage::Format_Invalid:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        break;
    default:
        opaque = QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::IgnoresAlpha;
        break;
    }
    lastPath = path;
    lastModified = modified;
    lastOpaque = opaque;
    return opaque;
}

} // namespace

PicturePart::PicturePart(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void PicturePart::setPicture(QQuickItem *picture)
{
    if (picture == m_picture)
        return;
    if (m_picture)
        disconnect(m_picture, nullptr, this, nullptr);
    m_picture = picture;
    // The picture's file decides the blending; it is read again whenever its source changes.
    if (picture) {
        const QMetaProperty source = picture->metaObject()->property(picture->metaObject()->indexOfProperty("source"));
        if (source.hasNotifySignal())
            connect(picture, source.notifySignal(), this,
                    metaObject()->method(metaObject()->indexOfSlot("readPictureFormat()")));
    }
    readPictureFormat();
    emit pictureChanged();
    update();
}

void PicturePart::readPictureFormat()
{
    const bool opaque = m_picture && isOpaquePictureFile(m_picture->property("source").toUrl());
    if (opaque == m_pictureOpaque)
        return;
    m_pictureOpaque = opaque;
    update();
}

void PicturePart::setPictureRect(const QRectF &rect)
{
    if (rect == m_pictureRect)
        return;
    m_pictureRect = rect;
    emit pictureRectChanged();
    update();
}

void PicturePart::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

// Runs on the render thread, the only one that may ask the picture for its texture.
QSGNode *PicturePart::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QSGTextureProvider *provider = m_picture && m_picture->isTextureProvider() ? m_picture->textureProvider() : nullptr;
    if (provider != m_provider) {
        if (m_provider)
            disconnect(m_provider, &QSGTextureProvider::textureChanged, this, &QQuickItem::update);
        m_provider = provider;
        // Another texture may lie elsewhere in an atlas, or be opaque where this was not.
        if (provider)
            connect(provider, &QSGTextureProvider::textureChanged, this, &QQuickItem::update, Qt::QueuedConnection);
    }
    QSGTexture *texture = provider ? provider->texture() : nullptr;
    const QRectF shown = m_pictureRect.intersected(QRectF(0, 0, width(), height()));
    if (!texture || shown.isEmpty() || m_pictureRect.width() <= 0 || m_pictureRect.height() <= 0) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<PictureNode *>(old);
    if (!node)
        node = new PictureNode;
    node->m_material.m_provider = provider;
    node->m_material.setFlag(QSGMaterial::Blending, texture->hasAlphaChannel() && !m_pictureOpaque);

    // The part of the texture that the shown part of pictureRect maps to.
    const QRectF whole = texture->normalizedTextureSubRect();
    const auto u = [&](qreal x) { return float(whole.x() + (x - m_pictureRect.x()) / m_pictureRect.width() * whole.width()); };
    const auto v = [&](qreal y) { return float(whole.y() + (y - m_pictureRect.y()) / m_pictureRect.height() * whole.height()); };
    QSGGeometry::updateTexturedRectGeometry(&node->m_geometry, shown,
                                            QRectF(QPointF(u(shown.left()), v(shown.top())),
                                                   QPointF(u(shown.right()), v(shown.bottom()))));
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    return node;
}
