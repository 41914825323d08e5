#ifndef X11WINDOW_H
#define X11WINDOW_H

#include <QString>

// What a window manager sees of a process's windows, as far as the start-up test needs it:
// its viewable top-level windows, which of them stands over which, and the request to close
// one (WM_DELETE_WINDOW), which is what a user's click on the title bar's close button sends.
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
    // The window that window stands over as a dialog (WM_TRANSIENT_FOR); 0 for none.
    unsigned long transientFor(unsigned long window) const;
    // Whether upper is stacked above lower, both top-level windows.
    bool isAbove(unsigned long upper, unsigned long lower) const;
    bool requestClose(unsigned long window) const;

private:
    struct _XDisplay *m_display;
};

#endif // X11WINDOW_H
