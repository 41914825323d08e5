/*
 * Looks through the X display's top-level windows for a viewable one with the given title that is
 * none of own, and returns its place, or a null rectangle; foreignWindowShown only asks whether
 * that place is non-null. Each call opens and closes its own connection to the display.
 */
#include <QRect>
#include <QSet>
#include <QString>

#include <X11/Xlib.h>

QRect foreignWindowGeometry(const QString &title, const QSet<quintptr> &own)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return QRect();
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    QRect found;
    // Only the root window's direct children are searched, so a window inside another top-level
    // window is not found.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        // Stops at the first match, since found stays null until then.
        for (unsigned int i = 0; i < count && found.isNull(); ++i) {
            XWindowAttributes attributes;
            if (own.contains(children[i]) || !XGetWindowAttributes(display, children[i], &attributes)
                || attributes.map_state != IsViewable)
                continue;
            char *name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                if (QString::fromUtf8(name) == title)
                    found = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
                XFree(name);
            }
        }
        if (children)
            XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

bool foreignWindowShown(const QString &title, const QSet<quintptr> &own)
{
    return !foreignWindowGeometry(title, own).isNull();
}
