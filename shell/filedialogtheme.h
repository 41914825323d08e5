#ifndef FILEDIALOGTHEME_H
#define FILEDIALOGTHEME_H

#include <QByteArray>

// The name of the platform theme (filedialogtheme.cpp, built into every program that
// calls chooseFileDialogTheme()) that shows the GTK file dialog but starts GTK only when the first
// native dialog is made, or when it is prepared ahead (prepareFileDialogStep()): GTK's
// start-up costs about a fifth of a second, which the start itself does not need to pay.
#define LUMETRA_GTK_DIALOG_THEME "lumetra-gtk3-dialogs"

// On Linux, Qt shows the desktop's own file dialog only through a platform theme that
// offers one; without one the interface falls back to the Qt Quick dialog. Chooses the
// GTK dialogs (Qt's gtk3 theme from qt5-gtk-platformtheme, started on the first dialog)
// unless the user has chosen a theme or a Plasma session has its own. Must run before the
// application object exists. Returns the toolkit of the dialogs chosen ("gtk3"), or an
// empty text when Qt's own choice stands.
QByteArray chooseFileDialogTheme();

// Where the GTK dialogs were chosen and no file dialog was wanted yet, takes the next step
// of getting the first one ready, so that it opens at once: the first step starts GTK, the
// second makes the dialog that the first file dialog is then given. Whether a step remains.
// Each step holds the event loop for a while (GTK's start-up, about a tenth of a second),
// so the caller spreads them over idle moments.
bool prepareFileDialogStep();

#endif // FILEDIALOGTHEME_H
