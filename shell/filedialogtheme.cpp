#define QT_STATICPLUGIN // the theme is built into the program
#include "filedialogtheme.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QScreen>
#include <QSet>
#include <QWindow>
#include <QtPlugin>
#include <qpa/qplatformdialoghelper.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformtheme.h>
#include <qpa/qplatformthemeplugin.h>
#include <private/qguiapplication_p.h>

#include <dlfcn.h>

#include <memory>

namespace {

// The few GTK calls that keep the GTK file dialog on the screen, looked up in the GTK that
// the gtk3 theme has loaded, so that the build needs no GTK of its own.
class GtkCalls
{
public:
    struct List // GList
    {
        void *data;
        List *next;
        List *prev;
    };

    struct Geometry // GdkGeometry
    {
        int minWidth, minHeight, maxWidth, maxHeight, baseWidth, baseHeight, widthIncrement, heightIncrement;
        double minAspect, maxAspect;
        int gravity;
    };

    static constexpr int MaximumSize = 1 << 2; // GDK_HINT_MAX_SIZE

    // Null until GTK is loaded, or where it lacks a call.
    static const GtkCalls *get()
    {
        static GtkCalls calls;
        if (!calls.m_resolved)
            calls.resolve();
        return calls.m_complete ? &calls : nullptr;
    }

    // The GTK file dialogs that exist now (a file dialog's pop-ups are toplevels too).
    QSet<void *> fileDialogs() const
    {
        QSet<void *> windows;
        List *list = listToplevels();
        const unsigned long dialogType = fileDialogType();
        for (List *entry = list; entry; entry = entry->next) {
            if (isA(entry->data, dialogType))
                windows.insert(entry->data);
        }
        freeList(list);
        return windows;
    }

    List *(*listToplevels)() = nullptr;
    void (*freeList)(List *) = nullptr;
    unsigned long (*fileDialogType)() = nullptr;
    int (*isA)(void *instance, unsigned long type) = nullptr;
    void (*setGeometryHints)(void *window, void *geometryWidget, Geometry *geometry, int mask) = nullptr;
    int (*scaleFactor)(void *widget) = nullptr;

private:
    void resolve()
    {
        void *gtk = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!gtk)
            return; // not loaded yet: asked again next time
        m_resolved = true;
        listToplevels = reinterpret_cast<List *(*)()>(dlsym(gtk, "gtk_window_list_toplevels"));
        freeList = reinterpret_cast<void (*)(List *)>(dlsym(gtk, "g_list_free"));
        fileDialogType = reinterpret_cast<unsigned long (*)()>(dlsym(gtk, "gtk_file_chooser_dialog_get_type"));
        isA = reinterpret_cast<int (*)(void *, unsigned long)>(dlsym(gtk, "g_type_check_instance_is_a"));
        setGeometryHints = reinterpret_cast<void (*)(void *, void *, Geometry *, int)>(
            dlsym(gtk, "gtk_window_set_geometry_hints"));
        scaleFactor = reinterpret_cast<int (*)(void *)>(dlsym(gtk, "gtk_widget_get_scale_factor"));
        m_complete = listToplevels && freeList && fileDialogType && isA && setGeometryHints && scaleFactor;
        dlclose(gtk); // still loaded by the theme
    }

    bool m_resolved = false;
    bool m_complete = false;
};

// The GTK file dialog as the gtk3 theme makes it, held to the screen it opens on: GTK sizes
// its first dialog from the font alone (1096 x 822 at 96 dpi), and later ones as the last
// was left, either of which can be larger than the screen, with the buttons beyond its
// edge. Every opening limits the dialog to the screen's free area less a window frame.
class ScreenBoundFileDialog : public QPlatformFileDialogHelper
{
public:
    ScreenBoundFileDialog(QPlatformFileDialogHelper *dialog, void *gtkWindow)
        : m_dialog(dialog)
        , m_gtkWindow(gtkWindow)
    {
        QPlatformFileDialogHelper *inner = m_dialog.get();
        connect(inner, &QPlatformDialogHelper::accept, this, &QPlatformDialogHelper::accept);
        connect(inner, &QPlatformDialogHelper::reject, this, &QPlatformDialogHelper::reject);
        connect(inner, &QPlatformFileDialogHelper::fileSelected, this, &QPlatformFileDialogHelper::fileSelected);
        connect(inner, &QPlatformFileDialogHelper::filesSelected, this, &QPlatformFileDialogHelper::filesSelected);
        connect(inner, &QPlatformFileDialogHelper::currentChanged, this, &QPlatformFileDialogHelper::currentChanged);
        connect(inner, &QPlatformFileDialogHelper::directoryEntered, this,
                &QPlatformFileDialogHelper::directoryEntered);
        connect(inner, &QPlatformFileDialogHelper::filterSelected, this, &QPlatformFileDialogHelper::filterSelected);
    }

    bool show(Qt::WindowFlags windowFlags, Qt::WindowModality windowModality, QWindow *parent) override
    {
        holdToScreen(parent);
        return inner()->show(windowFlags, windowModality, parent);
    }
    void exec() override { inner()->exec(); }
    void hide() override { inner()->hide(); }
    QVariant styleHint(StyleHint hint) const override { return inner()->styleHint(hint); }

    bool defaultNameFilterDisables() const override { return inner()->defaultNameFilterDisables(); }
    void setDirectory(const QUrl &directory) override { inner()->setDirectory(directory); }
    QUrl directory() const override { return inner()->directory(); }
    void selectFile(const QUrl &filename) override { inner()->selectFile(filename); }
    QList<QUrl> selectedFiles() const override { return inner()->selectedFiles(); }
    void setFilter() override { inner()->setFilter(); }
    void selectMimeTypeFilter(const QString &filter) override { inner()->selectMimeTypeFilter(filter); }
    void selectNameFilter(const QString &filter) override { inner()->selectNameFilter(filter); }
    QString selectedMimeTypeFilter() const override { return inner()->selectedMimeTypeFilter(); }
    QString selectedNameFilter() const override { return inner()->selectedNameFilter(); }
    bool isSupportedUrl(const QUrl &url) const override { return inner()->isSupportedUrl(url); }

private:
    // The dialog, with the options that Qt gave this one.
    QPlatformFileDialogHelper *inner() const
    {
        if (m_dialog->options() != options())
            m_dialog->setOptions(options());
        return m_dialog.get();
    }

    void holdToScreen(QWindow *parent) const
    {
        const GtkCalls *gtk = GtkCalls::get();
        QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
        if (!gtk || !m_gtkWindow || !screen)
            return;
        // The same allowance for a window manager's frame and title bar as the main window's.
        const QSize frame(16, 48);
        const QSize room = (screen->availableGeometry().size() - frame) * screen->devicePixelRatio()
                           / qMax(1, gtk->scaleFactor(m_gtkWindow));
        GtkCalls::Geometry geometry = {};
        geometry.maxWidth = qMax(1, room.width());
        geometry.maxHeight = qMax(1, room.height());
        gtk->setGeometryHints(m_gtkWindow, nullptr, &geometry, GtkCalls::MaximumSize);
    }

    std::unique_ptr<QPlatformFileDialogHelper> m_dialog;
    void *m_gtkWindow; // the GtkFileChooserDialog, which m_dialog owns
};

// Where no session bus runs, D-Bus would start one (dbus-launch, after forking the whole
// process) for the desktop theme's menus and again for each of the services that GTK's
// first dialog asks for, which a desktop without a bus does not have. A bus that
// runs is found as before: by its address, or by the socket in the runtime folder where
// GLib looks for it.
void skipSessionBusSearch()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
    // GTK's settings are written through the bus; without one they are kept in memory.
    if (qEnvironmentVariableIsEmpty("GSETTINGS_BACKEND"))
        qputenv("GSETTINGS_BACKEND", QByteArrayLiteral("memory"));
}

// Serves everything as the theme that Qt picks for this desktop without one chosen, and the
// native file, colour and font dialogs from Qt's gtk3 theme, which it starts (and with it
// GTK) only when the first of them is made.
class GtkDialogTheme : public QPlatformTheme
{
public:
    explicit GtkDialogTheme(QPlatformTheme *desktop)
        : m_desktop(desktop ? desktop : new QPlatformTheme)
    {
    }

    // The dialogs that the gtk3 theme makes natively.
    bool usePlatformNativeDialog(DialogType type) const override
    {
        return type == FileDialog || type == ColorDialog || type == FontDialog;
    }

    QPlatformDialogHelper *createPlatformDialogHelper(DialogType type) const override
    {
        if (type == FileDialog)
            m_fileDialogWanted = true;
        return makeDialogHelper(type);
    }

    // Starts GTK before the first file dialog is wanted. (A file dialog made ahead, to be
    // kept or dropped, can abort GTK: its path bar's first look-ups, still running, cross
    // the folder that an opening sets, or the dialog's end.)
    void startGtkAhead() const
    {
        if (!m_fileDialogWanted)
            gtkTheme();
    }

    QPlatformMenuItem *createPlatformMenuItem() const override { return m_desktop->createPlatformMenuItem(); }
    QPlatformMenu *createPlatformMenu() const override { return m_desktop->createPlatformMenu(); }
    QPlatformMenuBar *createPlatformMenuBar() const override { return m_desktop->createPlatformMenuBar(); }
    void showPlatformMenuBar() override { m_desktop->showPlatformMenuBar(); }
#ifndef QT_NO_SYSTEMTRAYICON
    QPlatformSystemTrayIcon *createPlatformSystemTrayIcon() const override
    {
        return m_desktop->createPlatformSystemTrayIcon();
    }
#endif
    const QPalette *palette(Palette type) const override { return m_desktop->palette(type); }
    const QFont *font(Font type) const override { return m_desktop->font(type); }
    QVariant themeHint(ThemeHint hint) const override { return m_desktop->themeHint(hint); }
    QPixmap standardPixmap(StandardPixmap sp, const QSizeF &size) const override
    {
        return m_desktop->standardPixmap(sp, size);
    }
    QIcon fileIcon(const QFileInfo &fileInfo, IconOptions options) const override
    {
        return m_desktop->fileIcon(fileInfo, options);
    }
    QIconEngine *createIconEngine(const QString &iconName) const override
    {
        return m_desktop->createIconEngine(iconName);
    }
    QList<QKeySequence> keyBindings(QKeySequence::StandardKey key) const override
    {
        return m_desktop->keyBindings(key);
    }
    QString standardButtonText(int button) const override { return m_desktop->standardButtonText(button); }
    QKeySequence standardButtonShortcut(int button) const override
    {
        return m_desktop->standardButtonShortcut(button);
    }

private:
    QPlatformDialogHelper *makeDialogHelper(DialogType type) const
    {
        if (!usePlatformNativeDialog(type))
            return m_desktop->createPlatformDialogHelper(type);
        QPlatformTheme *gtk = gtkTheme();
        if (!gtk)
            return nullptr;
        if (type != FileDialog)
            return gtk->createPlatformDialogHelper(type);
        // The GTK window of the new dialog is the file dialog that was not there before.
        const GtkCalls *calls = GtkCalls::get();
        const QSet<void *> before = calls ? calls->fileDialogs() : QSet<void *>();
        auto *dialog = static_cast<QPlatformFileDialogHelper *>(gtk->createPlatformDialogHelper(type));
        if (!dialog || !(calls = GtkCalls::get()))
            return dialog;
        const QSet<void *> made = calls->fileDialogs() - before;
        return new ScreenBoundFileDialog(dialog, made.size() == 1 ? *made.begin() : nullptr);
    }

    QPlatformTheme *gtkTheme() const
    {
        if (!m_gtkTried) {
            m_gtkTried = true;
            QPluginLoader loader(QLibraryInfo::location(QLibraryInfo::PluginsPath)
                                 + QStringLiteral("/platformthemes/libqgtk3.so"));
            if (auto *plugin = qobject_cast<QPlatformThemePlugin *>(loader.instance()))
                m_gtk.reset(plugin->create(QStringLiteral("gtk3"), QStringList()));
            if (!m_gtk)
                qWarning("The GTK file dialog cannot be started: %s", qPrintable(loader.errorString()));
        }
        return m_gtk.get();
    }

    std::unique_ptr<QPlatformTheme> m_desktop;
    mutable std::unique_ptr<QPlatformTheme> m_gtk;
    mutable bool m_gtkTried = false;
    mutable bool m_fileDialogWanted = false;
};

} // namespace

void startFileDialogsAhead()
{
    if (const auto *theme = dynamic_cast<const GtkDialogTheme *>(QGuiApplicationPrivate::platformTheme()))
        theme->startGtkAhead();
}

QByteArray chooseFileDialogTheme()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME"))
        return QByteArray();
    const QString themes = QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/");
    const bool plasma = qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("KDE"), Qt::CaseInsensitive);
    if (plasma && QFileInfo::exists(themes + QStringLiteral("KDEPlasmaPlatformTheme.so")))
        return QByteArray();
    if (!QFileInfo::exists(themes + QStringLiteral("libqgtk3.so")))
        return QByteArray();
    qputenv("QT_QPA_PLATFORMTHEME", QByteArrayLiteral(LUMETRA_GTK_DIALOG_THEME));
    return QByteArrayLiteral("gtk3");
#else
    return QByteArray();
#endif
}

class LumetraDialogThemePlugin : public QPlatformThemePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "filedialogtheme.json")

public:
    QPlatformTheme *create(const QString &key, const QStringList &) override
    {
        if (key.compare(QLatin1String(LUMETRA_GTK_DIALOG_THEME), Qt::CaseInsensitive) != 0)
            return nullptr;
        // Before either theme first asks for the bus.
        skipSessionBusSearch();
        // The theme Qt would have chosen for this desktop serves all but the dialogs.
        QPlatformTheme *desktop = nullptr;
        if (const QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration()) {
            const QStringList names = integration->themeNames();
            for (const QString &name : names) {
                if ((desktop = integration->createPlatformTheme(name)))
                    break;
            }
        }
        return new GtkDialogTheme(desktop);
    }
};

Q_IMPORT_PLUGIN(LumetraDialogThemePlugin)

#include "filedialogtheme.moc"
