#ifndef FILEDIALOGTHEME_H
#define FILEDIALOGTHEME_H

#include <QByteArray>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QtGlobal>

// The name of the platform theme (filedialogtheme.cpp, built into every program that
// includes this header) that shows the GTK file dialog but starts GTK only when the first
// native dialog is made: GTK's start-up costs about a fifth of a second, which a start
// without a file dialog does not need to pay.
#define LUMETRA_GTK_DIALOG_THEME "lumetra-gtk3-dialogs"

// On Linux, Qt shows the desktop's own file dialog only through a platform theme that
// offers one; without one the interface falls back to the Qt Quick dialog. Chooses the
// GTK dialogs (Qt's gtk3 theme from qt5-gtk-platformtheme, started on the first dialog)
// unless the user has chosen a theme or a Plasma session has its own. Must run before the
// application object exists. Returns the toolkit of the dialogs chosen ("gtk3"), or an
// empty text when Qt's own choice stands.
inline QByteArray chooseFileDialogTheme()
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

#endif // FILEDIALOGTHEME_H
