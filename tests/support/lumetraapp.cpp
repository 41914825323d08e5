/*
 * Drives one Lumetra run for tests. start() makes a Startup, collects the QML engine's warnings,
 * takes the root item and window, fits a maximized window to its screen, and waits for exposure
 * and a first frame before it optionally builds the pages through JavaScript. evaluate() underlies
 * call(), waitUntil(), object() and item(); it runs each expression in the context of the root's
 * first child. The static finders walk the item tree breadth first, and click() waits for a frame
 * before it sends a real mouse click. m_frames, raised through a queued frameSwapped connection,
 * is the counter that waitForFrame() compares against.
 */
#include "lumetraapp.h"

#include "startup.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdio>
#include <deque>

LumetraApp::LumetraApp(const QString &catalogueFolder, QObject *parent)
    : QObject(parent), m_catalogueFolder(catalogueFolder)
{
}

LumetraApp::~LumetraApp() = default;

WorkerCOM *LumetraApp::workerCom() const
{
    // Null until start() has made the Startup; once made, the workers and catalogue stay reachable
    // even when start() then returns false.
    return m_startup ? &m_startup->workerCom() : nullptr;
}

WorkerNET *LumetraApp::workerNet() const
{
    return m_startup ? &m_startup->workerNet() : nullptr;
}

SDatabase *LumetraApp::catalogue() const
{
    return m_startup ? &m_startup->catalogue() : nullptr;
}

bool LumetraApp::start(int timeoutMs, bool buildPages)
{
    m_startup = std::make_unique<Startup>(m_catalogueFolder);
    // Connected before m_startup->start() so that warnings raised while the interface loads are
    // collected as well.
    connect(&m_startup->engine(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            m_warnings << warning.toString();
    });
    if (!m_startup->start())
        return false;
    m_root = m_startup->rootItem();
    m_window = m_startup->window();
    if (!m_root || !m_window)
        return false;
    // Queued, so the counter changes only on this object's thread during event processing;
    // waitForFrame() depends on that ordering.
    connect(m_window, &QQuickWindow::frameSwapped, this, [this] { ++m_frames; }, Qt::QueuedConnection);

    // The window asks to be maximized; a virtual display has no window manager to do it.
    if (m_window->visibility() == QWindow::Maximized && m_window->screen())
        m_window->setGeometry(m_window->screen()->availableGeometry());

    // The design and connection pages are built when first used; the hosts drive every
    // page, so both are built once the window is up.
    if (!QTest::qWaitForWindowExposed(m_window, timeoutMs) || !waitForFrame(timeoutMs))
        return false;
    // With buildPages false the result is true here. Otherwise both ensurePage() calls must run
    // without a JavaScript error, and the root's pagesBuilt property must then read true.
    return !buildPages
           || (call(QStringLiteral("in_designPage.ensurePage(), in_connectionPage.ensurePage()"))
               && m_root->property("pagesBuilt").toBool());
}

QQmlContext *LumetraApp::rootScope() const
{
    // The ids of a component's file live in the context of the objects it declares.
    const QList<QQuickItem *> children = m_root ? m_root->childItems() : QList<QQuickItem *>();
    // Null when there is no root or it has no children, so evaluate() reports the interface as not
    // loaded.
    return children.isEmpty() ? nullptr : qmlContext(children.constFirst());
}

bool LumetraApp::call(const QString &expression) const
{
    QString error;
    // evaluate() clears the text on success, so an empty text means the expression ran.
    evaluate(expression, &error);
    if (!error.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(expression), qPrintable(error));
    return error.isEmpty();
}

bool LumetraApp::waitUntil(const QString &expression, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    // A JavaScript error gives an invalid variant, which reads as false, so a failing expression
    // keeps being retried until the timeout. With a 30000 ms timeout that is about 600
    // evaluations, 50 ms apart.
    while (!evaluate(expression).toBool()) {
        if (timer.elapsed() > timeoutMs) {
            std::fprintf(stderr, "still not true: %s\n", qPrintable(expression));
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

void LumetraApp::printWarningsOnly(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Warnings, criticals and fatals are printed; the context is ignored.
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

QVariant LumetraApp::evaluate(const QString &expression, QString *errorText) const
{
    QQmlContext *scope = rootScope();
    if (!scope) {
        if (errorText)
            *errorText = QStringLiteral("the interface is not loaded");
        return QVariant();
    }
    // m_root is the expression's this object.
    QQmlExpression js(scope, m_root, expression);
    QVariant value = js.evaluate();
    if (js.hasError()) {
        if (errorText)
            *errorText = js.error().toString();
        return QVariant();
    }
    if (errorText)
        errorText->clear();
    // JavaScript arrays and objects arrive as QJSValue; tests want plain variants.
    if (value.userType() == qMetaTypeId<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    return value;
}

QObject *LumetraApp::object(const QString &expression) const
{
    // Any non-object result gives nullptr.
    return evaluate(expression).value<QObject *>();
}

QQuickItem *LumetraApp::item(const QString &expression) const
{
    return qobject_cast<QQuickItem *>(object(expression));
}

QQuickItem *LumetraApp::findItem(QQuickItem *within, const std::function<bool(QQuickItem *)> &test)
{
    if (!within)
        return nullptr;
    // A hidden item is skipped along with its whole subtree, because its children are never
    // queued. `within` itself is never tested, yet it must be visible or nothing is found.
    std::deque<QQuickItem *> pending { within };
    while (!pending.empty()) {
        QQuickItem *item = pending.front();
        pending.pop_front();
        if (!item->isVisible())
            continue;
        if (item != within && test(item))
            return item;
        const QList<QQuickItem *> children = item->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return nullptr;
}

QQuickItem *LumetraApp::findNamed(QQuickItem *within, const QString &objectName)
{
    if (!within)
        return nullptr;
    std::deque<QQuickItem *> pending { within };
    while (!pending.empty()) {
        QQuickItem *item = pending.front();
        pending.pop_front();
        // Unlike findItem(), visibility is ignored and `within` itself can match.
        if (item->objectName() == objectName)
            return item;
        const QList<QQuickItem *> children = item->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return nullptr;
}

QQuickItem *LumetraApp::findButton(QQuickItem *within, const QString &label)
{
    // The kit's buttons signal clicked() or clicked(thisObject); a mouse area's clicked
    // carries its event and is not a button of its own.
    const auto isButton = [](QQuickItem *item) {
        const QMetaObject *meta = item->metaObject();
        return meta->indexOfSignal("clicked()") >= 0 || meta->indexOfSignal("clicked(QVariant)") >= 0;
    };
    // Because the search is breadth first, a button is reached before its own children. The inner
    // search excludes the button itself and looks only through its visible descendants.
    return findItem(within, [&](QQuickItem *item) {
        if (!isButton(item))
            return false;
        if (item->property("text").toString() == label)
            return true;
        return findItem(item, [&](QQuickItem *inner) { return inner->property("text").toString() == label; })
            != nullptr;
    });
}

bool LumetraApp::click(QQuickItem *item)
{
    // The click is sent to m_window, so an item of another window cannot be reached this way.
    if (!item || !item->isVisible() || item->window() != m_window)
        return false;
    // Positioners and layouts place their items when a frame is prepared; until then a
    // newly shown item may still be where it was.
    waitForFrame();
    // Centre in scene coordinates: a 100 x 40 item at scene (10, 20) is clicked at (60, 40).
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    // An item whose centre lies outside the window, for example one scrolled half out of view, is
    // refused.
    if (!QRect(QPoint(0, 0), m_window->size()).contains(centre))
        return false;
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    return true;
}

bool LumetraApp::waitForFrame(int timeoutMs)
{
    // Snapshot taken before update() asks for a frame; only a later frame changes the count.
    const int seen = m_frames;
    QEventLoop loop;
    const QMetaObject::Connection drawn = connect(m_window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit,
                                                  Qt::QueuedConnection);
    // The timer ends the loop if no frame comes; m_frames then stays at `seen` and the result is
    // false.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    m_window->update();
    loop.exec();
    disconnect(drawn);
    // The counter's own queued call follows the one that ended the loop.
    QCoreApplication::processEvents();
    return m_frames != seen;
}
