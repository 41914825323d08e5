#ifndef LUMETRAAPP_H
#define LUMETRAAPP_H

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QQmlContext;
class QQuickItem;
class QQuickWindow;
class SDatabase;
class Startup;
class WorkerCOM;
class WorkerNET;

// One run of Lumetra inside the calling process, started as main() starts it (Startup),
// with the catalogue in a folder of the caller's choosing. Destroying it ends the run the
// way closing the window does; a later instance on the same folders is a fresh start of
// the application on the same files.
//
// The caller has called Startup::prepareProcess() before making the QGuiApplication and
// Startup::prepareApplication() after, and gives the catalogue pass phrase in
// LUMETRA_CATALOGUE_PASSPHRASE.
class LumetraApp : public QObject
{
    Q_OBJECT

public:
    explicit LumetraApp(const QString &catalogueFolder, QObject *parent = nullptr);
    ~LumetraApp() override;

    // Starts Lumetra as main() does, and waits until its window has drawn its first frame.
    // Unless buildPages is false, the design and connection pages are built then too.
    bool start(int timeoutMs = 20000, bool buildPages = true);

    QQuickWindow *window() const { return m_window; }
    // The root item of the interface (Lumetra.qml).
    QQuickItem *rootItem() const { return m_root; }
    WorkerCOM *workerCom() const;
    WorkerNET *workerNet() const;
    SDatabase *catalogue() const;

    // Evaluates JavaScript in the scope of the interface's root component, where the
    // page ids (pageOutputSetting, pageInputSetting, pageAddDevice) and the root's own
    // functions are known. A JavaScript error is returned in errorText and gives an
    // invalid value.
    QVariant evaluate(const QString &expression, QString *errorText = nullptr) const;
    // The object a JavaScript expression yields, as above.
    QObject *object(const QString &expression) const;
    // Evaluates for its effect; a JavaScript error goes to stderr and gives false.
    bool call(const QString &expression) const;
    // Runs the event loop until the expression holds; false (said on stderr) at the timeout.
    bool waitUntil(const QString &expression, int timeoutMs) const;
    QQuickItem *item(const QString &expression) const;

    // The first visible item under `within` (breadth first) for which test() holds.
    static QQuickItem *findItem(QQuickItem *within, const std::function<bool(QQuickItem *)> &test);
    // The item of that objectName under `within`, shown or not.
    static QQuickItem *findNamed(QQuickItem *within, const QString &objectName);
    // A visible button under `within` by its label: the kit's buttons carry it in `text`
    // or in a text item among their children.
    static QQuickItem *findButton(QQuickItem *within, const QString &label);

    // A left click in the middle of item, as the user makes it, once the window has laid
    // out what it shows. False when the item is not on the window or hidden.
    bool click(QQuickItem *item);
    // Runs the event loop until the window has drawn a frame after now.
    bool waitForFrame(int timeoutMs = 5000);

    // A message handler for tools built on this host: the interface's debug lines stay out
    // of their output, warnings and errors go to stderr.
    static void printWarningsOnly(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // Warnings and errors of the QML engine since the start, "file:line: text".
    QStringList qmlWarnings() const { return m_warnings; }

private:
    QQmlContext *rootScope() const;

    QString m_catalogueFolder;
    std::unique_ptr<Startup> m_startup;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_root = nullptr;
    QStringList m_warnings;
    int m_frames = 0;
};

#endif // LUMETRAAPP_H
