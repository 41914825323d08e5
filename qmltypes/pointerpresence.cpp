/*
 * Tells whether the pointer engages this item without taking any event: a filter on the item's
 * window follows each mouse, wheel and touch event and keeps three flags, whether the pointer is
 * over the item, whether a press is held, and whether that press began over it. While visible, the
 * item is engaged by a held press that began on it, or else by the pointer over it.
 */
#include "pointerpresence.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>
#include <QWheelEvent>

PointerPresence::PointerPresence(QQuickItem *parent) : QQuickItem(parent) {}

PointerPresence::~PointerPresence()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void PointerPresence::watch(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    // A new window starts with no pointer known and no press, so engaged drops until that window
    // reports one.
    m_over = m_held = m_heldHere = false;
    refresh();
}

void PointerPresence::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemSceneChange)
        watch(data.window);
    else if (change == ItemVisibleHasChanged)
        refresh();
    QQuickItem::itemChange(change, data);
}

bool PointerPresence::covers(const QPointF &scenePosition) const
{
    return isVisible() && contains(mapFromScene(scenePosition));
}

void PointerPresence::track(bool over, bool held)
{
    m_over = over;
    // A press keeps the place where it began until it ends.
    if (held && !m_held)
        m_heldHere = over;
    m_held = held;
}

void PointerPresence::refresh()
{
    const bool engaged = isVisible() && (m_held ? m_heldHere : m_over);
    if (engaged != m_engaged) {
        m_engaged = engaged;
        emit engagedChanged();
    }
}

bool PointerPresence::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        track(covers(mouse->windowPos()), mouse->buttons() != Qt::NoButton);
        break;
    }
    case QEvent::Wheel:
        // A wheel carries no button state, so it moves only the over flag and leaves a held press
        // as it was.
        m_over = covers(static_cast<QWheelEvent *>(event)->position());
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        // Only the first touch point counts, and with no points the over flag stays; begin and
        // update hold the press, end and cancel release it.
        track(touch->touchPoints().isEmpty() ? m_over : covers(touch->touchPoints().constFirst().pos()),
              event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate);
        break;
    }
    case QEvent::Leave:
        // The pointer left the window; a held press keeps its place.
        m_over = false;
        break;
    default:
        return false;
    }
    refresh();
    // Returns false each time, so every event still reaches the window.
    return false;
}
