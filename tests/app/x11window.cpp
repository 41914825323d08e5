/*
 * Uses Xlib to see a test process's windows much as a window manager sees them. It finds a
 * viewable top-level window by its _NET_WM_PID and _NET_WM_NAME, reads WM_TRANSIENT_FOR, compares
 * stacking by the order of the root's children, and sends WM_DELETE_WINDOW. One display connection
 * lives as long as the object. Every query answers 0 or false when that connection could not be
 * opened.
 */
#include "x11window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

QByteArray property(Display *display, Window window, const char *name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    QByteArray value;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actualType, &format, &count, &remaining, &data) == Success && data) {
        // Xlib hands 32-bit items over as longs.
        const unsigned long itemSize = format == 32 ? sizeof(long) : unsigned(format / 8);
        // Bytes equal items times item size. One 32-bit _NET_WM_PID item on a build with 8-byte
        // long gives 8 bytes. A format-8 UTF-8 name of 12 items gives 12.
        value = QByteArray(reinterpret_cast<const char *>(data), int(count * itemSize));
        XFree(data);
    }
    return value;
}

qint64 pidOf(Display *display, Window window)
{
    const QByteArray value = property(display, window, "_NET_WM_PID", XA_CARDINAL);
    if (value.size() < int(sizeof(long)))
        return -1;
    return qint64(*reinterpret_cast<const long *>(value.constData()));
}

// Other tests share the display: a window of theirs may vanish between listing and
// reading it. Xlib's default handler would end the process on that BadWindow.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

X11Window::X11Window()
    : m_display(XOpenDisplay(nullptr))
{
    // The handler applies to the whole process, not only this connection, and it is installed even
    // when no display was opened.
    XSetErrorHandler(ignoreError);
}

X11Window::~X11Window()
{
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long X11Window::find(qint64 pid, const QString &title) const
{
    if (!m_display)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // A window that vanished fails XGetWindowAttributes, with its error swallowed by
        // ignoreError, and is skipped like an unmapped one.
        if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        const QByteArray name = property(m_display, children[i], "_NET_WM_NAME", AnyPropertyType);
        if (pidOf(m_display, children[i]) == pid && QString::fromUtf8(name) == title)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

unsigned long X11Window::transientFor(unsigned long window) const
{
    Window owner = 0;
    if (!m_display || !XGetTransientForHint(m_display, window, &owner))
        return 0;
    return owner;
}

// XQueryTree lists root's children from bottom to top, so a later index means higher. For children
// [A, lower, B, upper], lowerAt is 1, upperAt is 3, and the result is true. A window that is not a
// direct child of the root gives false. So does upper equal to lower, since only upperAt is then
// set.
bool X11Window::isAbove(unsigned long upper, unsigned long lower) const
{
    if (!m_display)
        return false;
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return false;
    // Listed from the bottom of the stack to its top.
    int upperAt = -1;
    int lowerAt = -1;
    for (unsigned int i = 0; i < count; ++i) {
        if (children[i] == upper)
            upperAt = int(i);
        else if (children[i] == lower)
            lowerAt = int(i);
    }
    if (children)
        XFree(children);
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

// Sends the ICCCM WM_PROTOCOLS message carrying WM_DELETE_WINDOW straight to window with an empty
// event mask, which delivers it to the window's own client. XFlush pushes it out, since nothing
// else here flushes the connection. The result tells only that Xlib sent it, not that the window
// closed.
bool X11Window::requestClose(unsigned long window) const
{
    if (!m_display || !window)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(m_display, window, False, NoEventMask, &event) != 0;
    XFlush(m_display);
    return sent;
}
