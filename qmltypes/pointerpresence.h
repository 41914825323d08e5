#pragma once

#include <QPointer>
#include <QQuickItem>

class QQuickWindow;

// Whether the user is working in this item's area with the pointer, as the QML type
// PointerPresence of the module Lumetra.Controls: engaged while the pointer (mouse, wheel
// or touch) was last over the area, and through a press that began there until it ends,
// wherever it is dragged. It watches its window's pointer events before any item takes
// them, so grabs and the items inside do not hide them from it; it takes no event itself.
class PointerPresence : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool engaged READ engaged NOTIFY engagedChanged)

public:
    explicit PointerPresence(QQuickItem *parent = nullptr);
    ~PointerPresence() override;

    bool engaged() const { return m_engaged; }

signals:
    void engagedChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void watch(QQuickWindow *window);
    bool covers(const QPointF &scenePosition) const;
    void track(bool over, bool held);
    void refresh();

    QPointer<QQuickWindow> m_window;
    // The pointer's last place was over the area.
    bool m_over = false;
    // A press is held, and whether it began over the area.
    bool m_held = false;
    bool m_heldHere = false;
    bool m_engaged = false;
};
