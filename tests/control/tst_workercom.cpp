#include "corecomq.h"
#include "linkrecorder.h"
#include "simprocessor.h"
#include "workercom.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString M(const QStringList &parts) { return LinkRecorder::message(parts); }

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Finds the processors of `line` through the worker thread.
bool findOn(WorkerCOM &worker, LinkRecorder &recorder, SimSerialLine &line)
{
    CoreCOMQ::setPortListSource([name = line.portName()] { return QList<QString>{name}; });
    worker.searchDevice();
    return QTest::qWaitFor([&] {
        return !recorder.messages.isEmpty() && recorder.messages.last().first() == QLatin1String("DEVICELIST");
    }, 5000);
}

} // namespace

class tst_WorkerCOM : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void processorFoundOverSerialReceivesTheDesignBytes();
    void requestsKeepTheirOrder();
    void destructionStopsAndJoinsTheWorker();
    void destructionDuringASearchDoesNotHang();
    void saveAndOpenRoundTrip();
    void openMissingFileGivesEmptyText();
    void openCutsAtNul();
    void saveFailureIsReported_data();
    void saveFailureIsReported();
};

void tst_WorkerCOM::cleanup()
{
    CoreCOMQ::setPortListSource({});
}

void tst_WorkerCOM::processorFoundOverSerialReceivesTheDesignBytes()
{
    SimSerialLine line;
    line.addProcessor(SimProcessor::fourOutputs(1));
    line.addProcessor(SimProcessor::nineOutputs(2));
    WorkerCOM worker;
    LinkRecorder recorder(&worker);
    QVERIFY(findOn(worker, recorder, line));
    QCOMPARE(recorder.messages.last(), (QList<QString>{"DEVICELIST", "1,CAP4", "2,CAP9"}));
    QCOMPARE(recorder.messages.at(recorder.messages.size() - 2), (QList<QString>{"SearchDeviceByCOM", line.portName()}));
    recorder.take();
    line.clearReceived();

    // What "Apply Settings to All Devices" sends for output 3 of processor 2.
    worker.sendCommand("2", {"SetEachOutResolution", "3", "0"});
    worker.sendCommand("2", {"SetOut3", "0.540.960.1080.180"});
    QVERIFY(line.waitForLineCount(2));
    QCOMPARE(line.receivedData(), QByteArray("\r\na2 SET OUT3 VFMT0\r\n\r\na2 SET OUT3 VWXYZ 0.540.960.1080.180\r\n"));
    QTRY_COMPARE(recorder.events.size(), 2);
    QCOMPARE(recorder.events, QStringList({M({"LOGSEND", "\r\na2 SET OUT3 VFMT0\r\n"}),
                                           M({"LOGSEND", "\r\na2 SET OUT3 VWXYZ 0.540.960.1080.180\r\n"})}));
}

void tst_WorkerCOM::requestsKeepTheirOrder()
{
    SimSerialLine line;
    line.addProcessor(SimProcessor::fourOutputs(1));
    WorkerCOM worker;
    LinkRecorder recorder(&worker);
    QVERIFY(findOn(worker, recorder, line));
    recorder.take();
    line.clearReceived();

    QStringList expected;
    for (int i = 0; i < 30; ++i) {
        worker.sendCommand("1", {"SetEDID", QString::number(i)});
        expected << QStringLiteral("a1 SET IN0 EDID %1").arg(i);
    }
    QVERIFY(line.waitForLineCount(30));
    QCOMPARE(line.receivedLines(), expected);
    QTRY_COMPARE(recorder.messages.size(), 30);
    for (int i = 0; i < 30; ++i)
        QCOMPARE(recorder.messages.at(i).at(1), QStringLiteral("\r\na1 SET IN0 EDID %1\r\n").arg(i));
}

void tst_WorkerCOM::destructionStopsAndJoinsTheWorker()
{
    SimSerialLine line;
    line.addProcessor(SimProcessor::fourOutputs(1));
    {
        WorkerCOM worker;
        LinkRecorder recorder(&worker);
        QVERIFY(findOn(worker, recorder, line));
        // The worker holds the port while it lives.
        QSerialPort other(line.portName());
        QVERIFY(!other.open(QIODevice::ReadWrite));
    }
    // Joined: the worker and its port are gone the moment the destructor returns.
    QSerialPort other(line.portName());
    QVERIFY(other.open(QIODevice::ReadWrite));
}

void tst_WorkerCOM::destructionDuringASearchDoesNotHang()
{
    SimSerialLine line; // no processor: the search sits in its probe window
    QElapsedTimer clock;
    clock.start();
    {
        WorkerCOM worker;
        CoreCOMQ::setPortListSource([name = line.portName()] { return QList<QString>{name}; });
        worker.searchDevice();
        QVERIFY(line.waitForLineCount(15));
    }
    QVERIFY(clock.elapsed() < CoreCOMQ::SearchWindowMs);
}

void tst_WorkerCOM::saveAndOpenRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wall.vwp");
    const QString text = QStringLiteral("{\"type\":\"KRPJ\",\"model\":\"Écran Süd 表示 55\"}");
    WorkerCOM worker;
    QSignalSpy messages(&worker, &WorkerCOM::message);

    QVERIFY(writeFile(path, "an older, longer project file that must be replaced whole"));
    QVERIFY(worker.save(path, text));
    QCOMPARE(readFile(path), text.toUtf8()); // UTF-8, no byte-order mark, nothing left over
    QCOMPARE(worker.open(path), text);
    QCOMPARE(messages.count(), 0);
}

void tst_WorkerCOM::openMissingFileGivesEmptyText()
{
    QTemporaryDir dir;
    WorkerCOM worker;
    QCOMPARE(worker.open(dir.filePath("missing.vwp")), QString());
}

void tst_WorkerCOM::openCutsAtNul()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nul.vwp");
    QVERIFY(writeFile(path, QByteArray("{\"a\":\"é\"}\0tail", 14)));
    WorkerCOM worker;
    QCOMPARE(worker.open(path), QStringLiteral("{\"a\":\"é\"}"));
}

void tst_WorkerCOM::saveFailureIsReported_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("missing folder") << "no/such/folder/wall.vwp";
    QTest::newRow("path is a folder") << "folder";
}

void tst_WorkerCOM::saveFailureIsReported()
{
    QFETCH(QString, relativePath);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    const QString path = dir.filePath(relativePath);
    WorkerCOM worker;
    QSignalSpy messages(&worker, &WorkerCOM::message);

    QVERIFY(!worker.save(path, "{}"));
    QCOMPARE(messages.count(), 1);
    const QList<QString> failure = messages.first().first().value<QList<QString>>();
    QCOMPARE(failure.size(), 3);
    QCOMPARE(failure.at(0), QStringLiteral("SaveFail"));
    QCOMPARE(failure.at(1), path);
    QVERIFY(!failure.at(2).isEmpty()); // the reason, for the user
    QVERIFY(!QFileInfo(path).isFile());
}

QTEST_GUILESS_MAIN(tst_WorkerCOM)
#include "tst_workercom.moc"
