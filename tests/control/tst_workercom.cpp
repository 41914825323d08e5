/*
 * Tests the serial worker against a simulated serial line carrying processors, and tests its
 * project file save and open. `findOn` points CoreCOMQ's port list at the simulated port, starts a
 * search and waits for the DEVICELIST result that `LinkRecorder` captures. Commands then go
 * through the worker and are compared as the exact lines the line receives. File tests use
 * temporary folders; disk-full and late write failures come from a private 16 KiB tmpfs (root
 * only) or a preloaded shim, and each test skips when its tool is missing. `cleanup` clears the
 * port list source after every test, so no later test probes a port set up by an earlier one.
 */
#include "corecomq.h"
#include "linkrecorder.h"
#include "simprocessor.h"
#include "workercom.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <dlfcn.h>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Formats an expected event the way the recorder stores it, so comparisons need not restate that
// format.
QString M(const QStringList &parts) { return LinkRecorder::message(parts); }

// Returns an empty array when the file cannot be opened, so a missing file compares like an empty
// one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `QIODevice::WriteOnly` truncates an existing file. The result is true only if every byte was
// written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Finds the processors of `line` through the worker thread.
bool findOn(WorkerCOM &worker, LinkRecorder &recorder, SimSerialLine &line)
{
    // Captures the port name by value, so the search probes just this port. The source stays set
    // until `cleanup` clears it.
    CoreCOMQ::setPortListSource([name = line.portName()] { return QList<QString>{name}; });
    worker.searchDevice();
    // Waits up to 5 s until the newest recorded message is a DEVICELIST, which marks the end of
    // the search.
    return QTest::qWaitFor([&] {
        return !recorder.messages.isEmpty() && recorder.messages.last().first() == QLatin1String("DEVICELIST");
    }, 5000);
}

// A 16 KiB tmpfs on a folder, seen by this thread only: the thread enters a mount
// namespace of its own whose mounts do not reach the rest of the system. Needs root;
// error() says why it could not be mounted.
class SmallTmpfs
{
public:
    // The namespace setup runs once per process: `privateMounts` stays true afterwards, and later
    // instances on the same thread reuse the namespace it already has. Any failure leaves
    // `m_error` set and `m_mounted` false, so the destructor leaves the folder alone.
    explicit SmallTmpfs(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
        static bool privateMounts = false;
        if (!privateMounts) {
            if (unshare(CLONE_NEWNS) != 0) {
                m_error = QStringLiteral("no mount namespace of its own: %1").arg(strerror(errno));
                return;
            }
            // Marks every mount under / private, recursively, so the tmpfs mounted next cannot
            // propagate into the namespace the rest of the system shares.
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                m_error = QStringLiteral("mounts stay shared: %1").arg(strerror(errno));
                return;
            }
            privateMounts = true;
        }
        // The 16k size cap lets a test fill the disk with a few pages.
        if (mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=16k") != 0)
            m_error = QStringLiteral("cannot mount a tmpfs: %1").arg(strerror(errno));
        else
            m_mounted = true;
    }
    ~SmallTmpfs()
    {
        // A lazy detach succeeds even while a file on it is still open.
        if (m_mounted)
            umount2(m_folder.constData(), MNT_DETACH);
    }
    QString error() const { return m_error; }

    // Bytes still free for a file.
    qint64 freeBytes() const
    {
        struct statvfs s;
        // Available blocks times block size: 4 free blocks of 4096 bytes report 16384. Returns -1
        // if the folder cannot be queried.
        return statvfs(m_folder.constData(), &s) == 0 ? qint64(s.f_bavail) * qint64(s.f_bsize) : -1;
    }

    // Fills the file system with `path` until `free` bytes (whole pages) are left.
    bool fillUpTo(const QString &path, qint64 free) const
    {
        // Writes whole 4096-byte pages until a write fails for lack of space, then truncates the
        // file to give back `free` bytes. For example, 3 pages written (12288 bytes) with `free` =
        // 4096 are cut to 8192. `qMax` keeps the length from going negative. Returns true only if
        // `statvfs` then reports exactly `free`.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray page(4096, 'x');
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, page.constData(), page.size());
            // A full disk makes `write` return -1 or 0; a short last write is still counted in
            // `size`.
            if (n <= 0)
                break;
            size += n;
        }
        const bool done = ftruncate(fd, qMax<qint64>(0, size / 4096 * 4096 - free)) == 0;
        ::close(fd);
        return done && freeBytes() == free;
    }

private:
    QByteArray m_folder;
    QString m_error;
    bool m_mounted = false;
};

// Arms the preloaded shim that makes `call` ("sync" or "close") fail with `error` for the
// files under `folder`; null when the test runs without the shim.
using LateFailure = void (*)(const char *prefix, const char *call, int error);

LateFailure lateFailure()
{
    // `RTLD_DEFAULT` searches every object already loaded, including a preloaded one. `dlsym`
    // returns null when none defines the symbol.
    return reinterpret_cast<LateFailure>(dlsym(RTLD_DEFAULT, "lumetra_late_failure"));
}

QList<QString> firstMessage(const QSignalSpy &spy)
{
    // Returns an empty list when nothing was emitted, so the comparison fails with a readable
    // difference rather than calling `first()` on an empty spy.
    return spy.isEmpty() ? QList<QString>() : spy.first().first().value<QList<QString>>();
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
    void saveOntoAFullDiskKeepsTheOldFile_data();
    void saveOntoAFullDiskKeepsTheOldFile();
    void saveRefusedAtSyncOrCloseKeepsTheOldFile_data();
    void saveRefusedAtSyncOrCloseKeepsTheOldFile();
    void openRefusesWhatIsNotUtf8_data();
    void openRefusesWhatIsNotUtf8();
    void openRefusesFilesLargerThanAnyProject_data();
    void openRefusesFilesLargerThanAnyProject();
};

// Runs after every test function, including failed ones.
void tst_WorkerCOM::cleanup()
{
    CoreCOMQ::setPortListSource({});
}

// Two processors, at addresses 1 and 2, are reported as "address,model" entries. The message just
// before the list names the port the search used. `take()` and `clearReceived()` empty what has
// been recorded, so the checks below see only the two commands.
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
    // Thirty commands issued back to back must reach the line in the order they were given, and be
    // logged in that order.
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
        // While the worker lives it holds the port, so a second open fails.
        QVERIFY(!other.open(QIODevice::ReadWrite));
    }
    // Joined: the worker and its port are gone the moment the destructor returns.
    QSerialPort other(line.portName());
    // Succeeds at once, with no waiting, only if the destructor has joined the worker and closed
    // the port before returning.
    QVERIFY(other.open(QIODevice::ReadWrite));
}

void tst_WorkerCOM::destructionDuringASearchDoesNotHang()
{
    // The simulated line has no processor, so the search keeps probing.
    SimSerialLine line; // no processor: the search sits in its probe window
    QElapsedTimer clock;
    clock.start();
    {
        WorkerCOM worker;
        CoreCOMQ::setPortListSource([name = line.portName()] { return QList<QString>{name}; });
        worker.searchDevice();
        // Fifteen probe lines show the search is under way before the worker is destroyed.
        QVERIFY(line.waitForLineCount(15));
    }
    // The whole scope, construction included, must finish sooner than `SearchWindowMs`, so the
    // destructor cannot have waited for the search window to run out.
    QVERIFY(clock.elapsed() < CoreCOMQ::SearchWindowMs);
}

void tst_WorkerCOM::saveAndOpenRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wall.vwp");
    // Letters outside ASCII check that text is written as UTF-8 and read back unchanged.
    const QString text = QStringLiteral("{\"type\":\"KRPJ\",\"model\":\"Écran Süd 表示 55\"}");
    WorkerCOM worker;
    QSignalSpy messages(&worker, &WorkerCOM::message);

    // The old content is longer than the new, so any leftover tail would make the byte comparison
    // below fail.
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
    // A missing file gives empty text.
    QCOMPARE(worker.open(dir.filePath("missing.vwp")), QString());
}

void tst_WorkerCOM::openCutsAtNul()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nul.vwp");
    // The explicit length keeps the NUL and the bytes after it in the file; `open` returns only
    // the text before the NUL.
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

    // A failed save returns false and emits a single message: "SaveFail", the path, and a
    // non-empty reason.
    QVERIFY(!worker.save(path, "{}"));
    QCOMPARE(messages.count(), 1);
    const QList<QString> failure = messages.first().first().value<QList<QString>>();
    QCOMPARE(failure.size(), 3);
    QCOMPARE(failure.at(0), QStringLiteral("SaveFail"));
    QCOMPARE(failure.at(1), path);
    QVERIFY(!failure.at(2).isEmpty()); // the reason, for the user
    // In the folder row the folder still exists, so the check is that no regular file was created
    // there, not that nothing exists.
    QVERIFY(!QFileInfo(path).isFile());
}

void tst_WorkerCOM::saveOntoAFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<qint64>("free");
    QTest::addColumn<int>("length");
    QTest::newRow("nothing free, a short project") << qint64(0) << 100;
    QTest::newRow("nothing free") << qint64(0) << 10000;
    QTest::newRow("4 KiB free, a longer project") << qint64(4096) << 10000;
}

void tst_WorkerCOM::saveOntoAFullDiskKeepsTheOldFile()
{
    QFETCH(qint64, free);
    QFETCH(int, length);
    QTemporaryDir dir;
    // Declared after `dir`, so it is destroyed first: the tmpfs is detached before the temporary
    // folder is removed.
    SmallTmpfs disk(dir.path());
    if (!disk.error().isEmpty())
        QSKIP(qPrintable(QStringLiteral("no small tmpfs to fill (%1)").arg(disk.error())));

    const QString path = dir.filePath("old.vwp");
    QByteArray old = "{\"type\":\"KRPJ\",\"version\":\"1\",\"comment\":\"";
    // Pads the comment so the old file, closing `"}` included, is exactly 1632 bytes.
    old += QByteArray(1632 - old.size() - 2, 'o') + "\"}";
    QCOMPARE(old.size(), 1632);
    QVERIFY(writeFile(path, old));
    // Leaves exactly `free` bytes on the 16 KiB disk. With 0 free even the 100-character project
    // cannot fit, and with 4096 free a 10000-byte one still cannot.
    QVERIFY(disk.fillUpTo(dir.filePath("filler"), free));

    WorkerCOM worker;
    QSignalSpy messages(&worker, &WorkerCOM::message);
    QString text = QStringLiteral("{\"comment\":\"");
    // The prefix is 12 characters, so `length - 14` padding letters plus the closing 2 characters
    // give exactly `length` characters.
    text += QString(length - text.size() - 2, QLatin1Char('n')) + QStringLiteral("\"}");
    QVERIFY(!worker.save(path, text));

    // The old bytes must survive a failed save untouched.
    QCOMPARE(readFile(path), old);
    // Hidden files are listed too, so a dot-named leftover from the save would also fail the
    // check. Sorting by name puts "filler" before "old.vwp".
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({"filler", "old.vwp"})); // no half-written file beside it
    QCOMPARE(messages.count(), 1);
    const QList<QString> failure = firstMessage(messages);
    // The reason is the system's text for running out of space.
    QCOMPARE(failure, (QList<QString>{"SaveFail", path, "No space left on device"}));

    // Once there is room again the same save goes through.
    QVERIFY(QFile::remove(dir.filePath("filler")));
    // With the filler gone the same save succeeds, so the failure came from the disk and not from
    // the worker's state.
    QVERIFY(worker.save(path, text));
    QCOMPARE(readFile(path), text.toUtf8());
}

void tst_WorkerCOM::saveRefusedAtSyncOrCloseKeepsTheOldFile_data()
{
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("fdatasync, input/output error") << QByteArray("sync") << EIO << "Input/output error";
    QTest::newRow("fdatasync, quota full") << QByteArray("sync") << ENOSPC << "No space left on device";
    QTest::newRow("close, input/output error") << QByteArray("close") << EIO << "Input/output error";
    QTest::newRow("close, quota full") << QByteArray("close") << ENOSPC << "No space left on device";
}

// A share with a quota takes every byte and refuses them only when they are synced or the
// file is closed.
void tst_WorkerCOM::saveRefusedAtSyncOrCloseKeepsTheOldFile()
{
    QFETCH(QByteArray, call);
    QFETCH(int, error);
    QFETCH(QString, reason);
    const LateFailure fail = lateFailure();
    if (!fail)
        QSKIP("the late-failure shim is not preloaded");

    QTemporaryDir dir;
    const QString path = dir.filePath("old.vwp");
    const QByteArray old = "{\"type\":\"KRPJ\",\"version\":\"1\",\"rows\":2}";
    QVERIFY(writeFile(path, old));
    WorkerCOM worker;
    QSignalSpy messages(&worker, &WorkerCOM::message);
    const QString text = QStringLiteral("{\"type\":\"KRPJ\",\"version\":\"1\",\"rows\":3}");

    // Arms the shim for paths that start with this folder followed by a slash, so only files
    // written here fail. It is disarmed right after the save so the retry below runs normally.
    fail(QFile::encodeName(dir.path() + QLatin1Char('/')).constData(), call.constData(), error);
    const bool saved = worker.save(path, text);
    fail(nullptr, nullptr, 0);

    QVERIFY(!saved);
    QCOMPARE(messages.count(), 1);
    // The reason is the text of the injected error code.
    QCOMPARE(firstMessage(messages), (QList<QString>{"SaveFail", path, reason}));
    QCOMPARE(readFile(path), old);
    // Only the old file remains; whatever the save wrote beside it is gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.vwp"}));

    // Where the file system keeps what it is given, the same save goes through.
    QVERIFY(worker.save(path, text));
    QCOMPARE(readFile(path), text.toUtf8());
}

void tst_WorkerCOM::openRefusesWhatIsNotUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // empty: refused
    QTest::newRow("a Latin-1 letter") << QByteArray("{\"maker\":\"\xC9" "cran\"}") << QString();
    QTest::newRow("a lone continuation byte") << QByteArray("{\"a\":\"\x80\"}") << QString();
    QTest::newRow("an overlong slash") << QByteArray("{\"a\":\"\xC0\xAF\"}") << QString();
    QTest::newRow("a surrogate") << QByteArray("{\"a\":\"\xED\xA0\x80\"}") << QString();
    QTest::newRow("beyond U+10FFFF") << QByteArray("{\"a\":\"\xF4\x90\x80\x80\"}") << QString();
    QTest::newRow("cut inside a character") << QByteArray("{\"a\":\"\xE8\xA1") << QString();
    // A replacement character present in the file is valid UTF-8 and is kept, so refusal must come
    // from bad byte sequences, not from seeing U+FFFD.
    QTest::newRow("U+FFFD written as such") << QByteArray("{\"a\":\"\xEF\xBF\xBD\"}")
                                            << QStringLiteral("{\"a\":\"\uFFFD\"}");
    QTest::newRow("outside the basic plane") << QByteArray("{\"a\":\"\xF0\x9F\x98\x80\"}")
                                             << QStringLiteral("{\"a\":\"\U0001F600\"}");
    // A leading encoding mark is skipped rather than returned as part of the text.
    QTest::newRow("an encoding mark is passed over") << QByteArray("\xEF\xBB\xBF{}") << QStringLiteral("{}");
    // Invalid bytes after a NUL are never examined, because reading stops at the NUL.
    QTest::newRow("bytes after a NUL are not read") << QByteArray("{}\0\xFF\xFE", 4) << QStringLiteral("{}");
}

void tst_WorkerCOM::openRefusesWhatIsNotUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("wall.vwp");
    QVERIFY(writeFile(path, bytes));
    WorkerCOM worker;
    QSignalSpy messages(&worker, &WorkerCOM::message);

    QCOMPARE(worker.open(path), text);
    // An empty expected text means a refused file: exactly one OpenFail message with the path and
    // the reason. An accepted file emits nothing.
    if (text.isEmpty())
        QCOMPARE(firstMessage(messages), (QList<QString>{"OpenFail", path, "it is not UTF-8 text"}));
    else
        QCOMPARE(messages.count(), 0);
}

void tst_WorkerCOM::openRefusesFilesLargerThanAnyProject_data()
{
    QTest::addColumn<QString>("source"); // "" for a file of `size` bytes
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("problem"); // empty: opened
    // A file of exactly `MaximumProjectBytes` opens; one byte more is refused, with the size in
    // the reason. `/dev/zero` reports no usable size, so only the read bound stops it, and the
    // reason then says "more than".
    const qint64 most = WorkerCOM::MaximumProjectBytes;
    QTest::newRow("as large as a project can be") << QString() << most << QString();
    QTest::newRow("one byte more") << QString() << most + 1
                                   << QStringLiteral("it is larger than any project (%1 bytes)").arg(most + 1);
    QTest::newRow("46 MB") << QString() << qint64(46000000)
                           << QStringLiteral("it is larger than any project (46000000 bytes)");
    // No size to look at beforehand, and no end: only the bound stops the reading.
    QTest::newRow("an endless device") << QStringLiteral("/dev/zero") << qint64(0)
                                       << QStringLiteral("it is larger than any project (more than %1 bytes)").arg(most);
}

void tst_WorkerCOM::openRefusesFilesLargerThanAnyProject()
{
    QFETCH(QString, source);
    QFETCH(qint64, size);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QString path = source;
    if (path.isEmpty()) {
        path = dir.filePath("large.vwp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("{}") == 2);
        // `resize` pads with NUL bytes, and reading stops at the first NUL, so an accepted file
        // reads as "{}".
        QVERIFY(file.resize(size)); // the rest reads as NUL
    }
    WorkerCOM worker;
    QSignalSpy messages(&worker, &WorkerCOM::message);

    const QString text = worker.open(path);
    if (problem.isEmpty()) {
        QCOMPARE(text, QStringLiteral("{}"));
        QCOMPARE(messages.count(), 0);
    } else {
        QCOMPARE(text, QString());
        QCOMPARE(firstMessage(messages), (QList<QString>{"OpenFail", path, problem}));
    }
}

// Runs the tests under a `QCoreApplication` with no GUI.
QTEST_GUILESS_MAIN(tst_WorkerCOM)
#include "tst_workercom.moc"
