/*
 * Compiles each QML file built into the executable's resources, one test row per file, and fails
 * on a compile error or on any message above info level. The rows come from walking the resource
 * tree, leaving out the ":/qt-project.org" files.
 */
#include <QDirIterator>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

// Compiles every QML file that the executable carries, through the same
// ahead-of-time units the application loads, and fails on any error or warning.
class TestQmlFiles : public QObject
{
    Q_OBJECT

private slots:
    void everyFileCompilesWithoutWarning_data();
    void everyFileCompilesWithoutWarning();

private:
    // Static because the message handler is a plain function with no object to reach.
    static QStringList s_warnings;
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_warnings << text;
    }
};

QStringList TestQmlFiles::s_warnings;

void TestQmlFiles::everyFileCompilesWithoutWarning_data()
{
    QTest::addColumn<QString>("path");
    QDirIterator it(QStringLiteral(":/"), QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) {
        // mid(1) drops the leading colon: ":/main.qml" becomes "/main.qml", later loaded as
        // "qrc:/main.qml".
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".qml")) && !path.startsWith(QLatin1String(":/qt-project.org")))
            paths << path.mid(1);
    }
    paths.sort();
    // An empty or wrong walk fails here instead of passing with no rows.
    QVERIFY(paths.contains(QStringLiteral("/main.qml")));
    for (const QString &path : qAsConst(paths))
        QTest::newRow(qPrintable(path)) << path;
}

void TestQmlFiles::everyFileCompilesWithoutWarning()
{
    QFETCH(QString, path);
    QQmlEngine engine;
    s_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:") + path));
    // The previous handler comes back right after construction, so QtTest's own output is never
    // collected.
    qInstallMessageHandler(previous);

    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestQmlFiles)
#include "tst_qmlfiles.moc"
