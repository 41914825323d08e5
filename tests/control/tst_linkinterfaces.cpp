// QML reaches the links by method and parameter names, so their meta-object interfaces are
// a contract: names, order, kinds, access and parameter names are checked here.
#include "corecomq.h"
#include "qtelnet.h"
#include "workercom.h"
#include "workernet.h"

#include <QMetaMethod>
#include <QtTest>

// Declares the pointer type so QTest can store it in a data column; `addColumn` and `QFETCH` need
// a declared metatype for each column type.
Q_DECLARE_METATYPE(const QMetaObject *)

namespace {

// Builds one line per meta-method: access prefix, kind, return type, name, then each parameter
// type with its name. For example, a private slot `onStateChanged` with parameter `s` becomes
// "private slot void onStateChanged(QAbstractSocket::SocketState s)".
QString describe(const QMetaMethod &method)
{
    // Indexed by `QMetaMethod::methodType()`, whose values run Method, Signal, Slot, Constructor
    // from 0, so the array order must stay as it is.
    static const char *const kinds[] = {"method", "signal", "slot", "constructor"};
    // Indexed by `QMetaMethod::access()`, which runs Private, Protected, Public from 0. Public
    // maps to an empty string, so public members start directly with their kind.
    static const char *const access[] = {"private ", "protected ", ""};
    QStringList parameters;
    const QList<QByteArray> types = method.parameterTypes();
    const QList<QByteArray> names = method.parameterNames();
    // Types and names are paired by index. A parameter with no name is written as its bare type,
    // so the name itself is part of what the rows check.
    for (int i = 0; i < types.size(); ++i)
        parameters << QString::fromLatin1(types.at(i) + (names.at(i).isEmpty() ? "" : " " + names.at(i)));
    // The access strings carry their own trailing space, so "%1%2" joins them to the kind without
    // a gap. A public member yields, for example, "slot void recvMsg()".
    return QStringLiteral("%1%2 %3 %4(%5)")
        .arg(QLatin1String(access[method.access()]), QLatin1String(kinds[method.methodType()]),
             QLatin1String(method.typeName()), QLatin1String(method.name()), parameters.join(QLatin1String(", ")));
}

// Starts at `methodOffset()`, so methods inherited from QObject and any base class are left out.
// Only what the class itself declares is listed, in the meta-object's order; the expected rows
// follow that order: signals, then slots, then invokable methods.
QStringList ownMethods(const QMetaObject &meta)
{
    QStringList methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        methods << describe(meta.method(i));
    return methods;
}

} // namespace

class tst_LinkInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void metaObjects_data();
    void metaObjects();
    void typesThatCrossQueuedConnectionsAreRegistered();
};

void tst_LinkInterfaces::metaObjects_data()
{
    // Holds a pointer to each class's static meta-object; the type was declared with
    // `Q_DECLARE_METATYPE` above.
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("methods");

    // Each row is the complete, ordered interface. Renaming, reordering, adding or removing a
    // member, changing its access, or renaming a parameter fails the comparison, because QML finds
    // these members by those names.
    QTest::newRow("CoreCOMQ") << &CoreCOMQ::staticMetaObject
                              << QStringList{"signal void message(QList<QString> message)",
                                             "signal void messageData(QString datetime, QString message)",
                                             "slot void slotSearchDevice()",
                                             "slot void sendCommand(QString deviceID, QStringList cmdType)",
                                             "slot void slotSearchNextCOM()",
                                             "slot void recvMsg()",
                                             "method QList<QString> getSerialPorts()",
                                             "method void disconnected()"};
    QTest::newRow("WorkerCOM") << &WorkerCOM::staticMetaObject
                               << QStringList{"signal void signalSearchDevice()",
                                              "signal void message(QList<QString> message)",
                                              "signal void signalSendCommand(QString deviceID, QStringList cmdType)",
                                              "signal void messageData(QString datetime, QString message)",
                                              "private slot void startObjThread()",
                                              "method void searchDevice()",
                                              "method void sendCommand(QString deviceID, QStringList cmdType)",
                                              "method bool save(QString fileName, QString jsonData)",
                                              "method QString open(QString fileName)"};
    QTest::newRow("QTelnet") << &QTelnet::staticMetaObject
                             << QStringList{"signal void newData(const char* buff, int len)",
                                            "signal void endOfRecord()",
                                            "signal void echoLocal(bool echo)",
                                            "private slot void socketError(QAbstractSocket::SocketError err)",
                                            "private slot void onReadyRead()"};
    QTest::newRow("WorkerNET") << &WorkerNET::staticMetaObject
                               << QStringList{"signal void message(QList<QString> message)",
                                              "signal void messageData(QString datetime, QString message)",
                                              "private slot void onStateChanged(QAbstractSocket::SocketState s)",
                                              "slot void addText(const char* msg, int count)",
                                              "method void sendCommand(QString deviceID, QStringList cmdType)",
                                              "method void on_btConnect_clicked(QString ipAddress, ushort port)",
                                              "method void sendByNET(QString cmd)"};
}

void tst_LinkInterfaces::metaObjects()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, methods);
    // Comparing whole string lists makes a failure report the first entry that differs, which
    // names the member that changed.
    QCOMPARE(ownMethods(*meta), methods);
}

// Both workers are constructed first, so the check also passes when registration happens during
// their construction. The three names are parameter types of the listed signals and slots.
// `QMetaType::type` returns `UnknownType` for a name that was never registered.
void tst_LinkInterfaces::typesThatCrossQueuedConnectionsAreRegistered()
{
    WorkerCOM serial;
    WorkerNET network;
    QVERIFY(QMetaType::type("QList<QString>") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("QAbstractSocket::SocketError") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("QAbstractSocket::SocketState") != QMetaType::UnknownType);
}

// Runs the tests under a `QCoreApplication` with no GUI.
QTEST_GUILESS_MAIN(tst_LinkInterfaces)
#include "tst_linkinterfaces.moc"
