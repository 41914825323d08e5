#ifndef BACKGROUNDINCUBATOR_H
#define BACKGROUNDINCUBATOR_H

#include <QObject>
#include <QQmlIncubationController>
#include <QTimer>

// Builds what the interface creates asynchronously (the pages made after the first frame)
// in slices of the event loop, without asking the window for frames. A window's own
// controller incubates a few milliseconds per frame and redraws the window for every slice,
// which with software rendering makes a background build several times slower.
class BackgroundIncubator : public QObject, public QQmlIncubationController
{
public:
    explicit BackgroundIncubator(QObject *parent = nullptr)
        : QObject(parent)
    {
        m_slices.setInterval(0);
        QObject::connect(&m_slices, &QTimer::timeout, this, [this] {
            incubateFor(SliceMs);
            if (incubatingObjectCount() == 0)
                m_slices.stop();
        });
    }

protected:
    void incubatingObjectCountChanged(int count) override
    {
        if (count > 0 && !m_slices.isActive())
            m_slices.start();
    }

private:
    // Long enough to build a page in a few dozen slices, short enough for input and
    // repaints to get their turn in between.
    static constexpr int SliceMs = 15;
    QTimer m_slices;
};

#endif // BACKGROUNDINCUBATOR_H
