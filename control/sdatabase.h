#ifndef SDATABASE_H
#define SDATABASE_H

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The catalogue of display models: one encrypted SQLite file, "Datas/monitors" beside
// the executable, with the table `monitors` of eight text columns (maker, model, the
// four bezels and the active-area width and height, in millimetres). QML reaches it as
// SDATABASE; every call runs synchronously and gives its result directly. Whether a
// change was stored, and why the catalogue is closed, QML reads from the two properties
// after the call.
//
// Lumetras started together share the file: one that finds the catalogue being created
// waits for it, and one that finds it being written waits until the other is done (both
// for a few seconds at most).
class SDatabase : public QObject
{
    Q_OBJECT
    // Why the catalogue is closed: the folder that could not be made and the system's
    // reason. Empty while it is open, and before it is opened.
    Q_PROPERTY(QString closedReason READ closedReason NOTIFY closedReasonChanged)
    // Why the last change (delAllMonitor, saveAllMonitor, saveMonitor, updateMonitor,
    // delMonitor) was not stored, in the system's words; empty when it was stored.
    Q_PROPERTY(QString writeError READ writeError NOTIFY writeErrorChanged)

public:
    // Opens or creates the catalogue in the folder "Datas" beside the executable. Ends
    // the process with exit status -1 when the file cannot be opened (after the notice,
    // if one is set); leaves the catalogue closed (empty, nothing stored, closedReason
    // saying why) when the folder cannot be created.
    explicit SDatabase(QObject *parent = nullptr);
    // The same, in another folder (tests, tools).
    explicit SDatabase(const QString &folder, QObject *parent = nullptr);
    // Names the catalogue in the folder "Datas" beside the executable without opening it:
    // open() opens it, with the outcomes described above. Until then it answers as a
    // closed catalogue. Start-up builds the interface meanwhile.
    enum Deferred { OpenLater };
    explicit SDatabase(Deferred, QObject *parent = nullptr);
    // The same, in another folder.
    SDatabase(Deferred, const QString &folder, QObject *parent = nullptr);
    ~SDatabase() override;

    // Opens the catalogue that the deferred constructor named; once only.
    void open();

    // Starts deriving the key of the existing catalogue in the folder "Datas" beside the
    // executable (or in `folder`) on a thread of its own, so that the slow derivation runs
    // beside other start-up work instead of inside the constructor. Does nothing for a
    // catalogue that does not exist yet or without a pass phrase.
    static void deriveKeyAhead();
    static void deriveKeyAhead(const QString &folder);

    // The number of models; 0 for a closed catalogue, -1 when an open catalogue cannot
    // be counted (a damaged file, which must not be taken for an empty one).
    Q_INVOKABLE int getMonitorCount();
    Q_INVOKABLE void delAllMonitor();
    // Seed rows: maker, model, width, height, left, right, top and bottom bezel, then
    // anything further (not stored). All or nothing: when any row fails, none is kept.
    // When another Lumetra has changed the catalogue since it was last counted here (two
    // first starts at once), nothing is added: the rows it counted on are not stored twice.
    Q_INVOKABLE void saveAllMonitor(const QVariantList &monitors);
    Q_INVOKABLE QStringList getMonitorManufacturer();
    Q_INVOKABLE QStringList getMonitorModel(const QString &manufacturer);
    Q_INVOKABLE QStringList getMonitor(const QString &manufacturer, const QString &model);
    Q_INVOKABLE void saveMonitor(const QStringList &monitor);
    Q_INVOKABLE void updateMonitor(const QStringList &monitor);
    Q_INVOKABLE void delMonitor(const QString &manufacturer, const QString &model);

    // The catalogue file, also when the catalogue is closed.
    QString filePath() const { return m_filePath; }
    QString closedReason() const { return m_closedReason; }
    QString writeError() const { return m_writeError; }

    static bool ensureDir(const QString &path);
    static bool fileExists(const QString &path);

    // Called with the file and the reason when the catalogue cannot be opened, before the
    // process ends; start-up shows them to the user. Returns once the user has seen them.
    using OpenFailureNotice = std::function<void(const QString &file, const QString &reason)>;
    void setOpenFailureNotice(OpenFailureNotice notice) { m_openFailureNotice = std::move(notice); }

    // How long a start waits for the catalogue that another Lumetra is creating.
    static constexpr int CreationWaitMs = 10000;

signals:
    void closedReasonChanged();
    void writeErrorChanged();

private:
    void openIn(const QString &folder);
    [[noreturn]] void connectionFailed(const QString &file, const QString &reason);
    // Keeps why a change was not stored (none: it was).
    void setWriteError(const QSqlError &error);
    void clearWriteError();

    QSqlDatabase db;
    QString m_filePath;
    QString m_folder;
    OpenFailureNotice m_openFailureNotice;
    QString m_closedReason;
    QString m_writeError;
    // The catalogue's data version when it was last counted; -1: not counted.
    qint64 m_countedVersion = -1;
};

#endif // SDATABASE_H
