#ifndef STARTUP_H
#define STARTUP_H

#include "sdatabase.h"
#include "workercom.h"
#include "workernet.h"

#include <QQmlApplicationEngine>
#include <QString>
#include <QStringList>

#include <memory>

class QQuickItem;
class QQuickWindow;

// How Lumetra starts, in the order its users get: main() and every host that runs the
// whole application inside a test or tool go through here.
//
//   Startup::prepareProcess();          // before the application object
//   QGuiApplication app(argc, argv);
//   Startup::prepareApplication();
//   Startup lumetra;                    // the engine and the back end
//   if (!lumetra.start())               // the interface, the catalogue, the window
//       return -1;
//   return app.exec();
class Startup
{
public:
    // Before the application object exists: high-DPI scaling at the desktop's own scale
    // (not rounded), the scene graph's texture atlas and the theme that gives the desktop's
    // own file dialogs.
    static void prepareProcess();
    // Once it exists: the application font, the window icon, and the names under which the
    // persisted settings are kept.
    static void prepareApplication();

    // A module's plugin is finished on the GUI thread: the loader thread that compiles the
    // interface would stop at the first import of a module not yet loaded and wait for it.
    // The modules of the first page are imported on the GUI thread before the compile
    // starts, so that the whole compile runs beside what that thread does meanwhile.
    // (A test checks that starting loads no module plugin beyond these.)
    static const QStringList &modulesImportedAhead();
    static void importModulesAhead(QQmlEngine &engine);

    // The engine and the three back-end objects, the catalogue named in the folder "Datas"
    // beside the executable (or in catalogueFolder) but not yet opened.
    Startup();
    explicit Startup(const QString &catalogueFolder);
    // The interface, its window, then the back end in reverse order, and the engine last.
    ~Startup();

    Startup(const Startup &) = delete;
    Startup &operator=(const Startup &) = delete;

    // Makes the interface, opens the catalogue and makes the window that holds the
    // interface. A catalogue that cannot be opened is shown to the user and ends the
    // process with -1; false (said on stderr) when the interface cannot be made.
    bool start();

    QQmlApplicationEngine &engine() { return m_engine; }
    WorkerNET &workerNet() { return m_workerNet; }
    WorkerCOM &workerCom() { return m_workerCom; }
    SDatabase &catalogue() { return m_catalogue; }
    // The root item of the interface (Lumetra.qml) and the main window; null before start().
    QQuickItem *rootItem() const;
    QQuickWindow *window() const;

private:
    QString m_catalogueFolder;
    QQmlApplicationEngine m_engine;
    WorkerNET m_workerNet;
    WorkerCOM m_workerCom; // starts the serial worker thread
    SDatabase m_catalogue;
    std::unique_ptr<QObject> m_window;
    std::unique_ptr<QObject> m_interface; // goes before the window that holds it
};

#endif // STARTUP_H
