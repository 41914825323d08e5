#define QT_STATICPLUGIN // the theme is built into the program
#include "filedialogtheme.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QtPlugin>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformtheme.h>
#include <qpa/qplatformthemeplugin.h>
#include <private/qguiapplication_p.h>

#include <memory>

namespace {

// Where no session bus runs, D-Bus would start one (dbus-launch, after forking the whole
// process) for the desktop theme's menus and again for each of the services that GTK's
// first dialog asks for, which a desktop without a bus does not have. A bus that runs is found as before: by its address, or by
// the socket in the runtime folder where GLib looks for it.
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
        if (!usePlatformNativeDialog(type))
            return m_desktop->createPlatformDialogHelper(type);
        QPlatformTheme *gtk = gtkTheme();
        return gtk ? gtk->createPlatformDialogHelper(type) : nullptr;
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
};

} // namespace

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
