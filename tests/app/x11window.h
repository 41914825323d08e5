#ifndef X11WINDOW_H
#define X11WINDOW_H

#include <QString>

// A window manager's two moves, as far as the start-up test needs them: find the
// viewable top-level window of a process, and ask it to close (WM_DELETE_WINDOW), which
// is what a user's click on the title bar's close button sends.
class X11Window
{
public:
    X11Window();
    ~X11Window();
    X11Window(const X11Window &) = delete;
    X11Window &operator=(const X11Window &) = delete;

    bool isConnected() const { return m_display != nullptr; }
    // The viewable top-level window of process pid titled title; 0 when there is none.
    unsigned long find(qint64 pid, const QString &title) const;
    bool requestClose(unsigned long window) const;

private:
    struct _XDisplay *m_display;
};

#endif // X11WINDOW_H
