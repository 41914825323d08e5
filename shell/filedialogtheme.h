#ifndef FILEDIALOGTHEME_H
#define FILEDIALOGTHEME_H

#include <QByteArray>

// The name of the platform theme (filedialogtheme.cpp, built into every program that
// calls chooseFileDialogTheme()) that shows the GTK file dialog but starts GTK only when the first
// native dialog is made, or when it is started ahead (startFileDialogsAhead()): GTK's
// start-up costs about a fifth of a second, which the start itself does not need to pay.
#define LUMETRA_GTK_DIALOG_THEME "lumetra-gtk3-dialogs"

// On Linux, Qt shows the desktop's own file dialog only through a platform theme that
// offers one; without one the interface falls back to the Qt Quick dialog. Chooses the
// GTK dialogs (Qt's gtk3 theme from qt5-gtk-platformtheme, started on the first dialog)
// unless the user has chosen a theme or a Plasma session has its own. Must run before the
// application object exists. Returns the toolkit of the dialogs chosen ("gtk3"), or an
// empty text when Qt's own choice stands.
QByteArray chooseFileDialogTheme();

// Where the GTK dialogs were chosen and no file dialog was wanted yet, starts GTK now, so
// that the first file dialog does not wait for it. Holds the event loop for a while (GTK's
// start-up), so the caller chooses an idle moment.
void startFileDialogsAhead();

#endif // FILEDIALOGTHEME_H
