#ifndef FILEDIALOGTHEME_H
#define FILEDIALOGTHEME_H

#include <QByteArray>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QtGlobal>

// On Linux, Qt shows the desktop's own file dialog only through a platform theme that
// offers one; without one the interface falls back to the Qt Quick dialog. Chooses the GTK
// theme (qt5-gtk-platformtheme) unless the user has chosen a theme or a Plasma session
// has its own. Must run before the application object exists. Returns the theme chosen,
// or an empty text when Qt's own choice stands.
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
    const QByteArray gtk3("gtk3");
    qputenv("QT_QPA_PLATFORMTHEME", gtk3);
    return gtk3;
#else
    return QByteArray();
#endif
}

#endif // FILEDIALOGTHEME_H
