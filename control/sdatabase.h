#ifndef SDATABASE_H
#define SDATABASE_H

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

// The catalogue of display models: one encrypted SQLite file, "Datas/monitors" beside
// the executable, with the table `monitors` of eight text columns (maker, model, the
// four bezels and the active-area width and height, in millimetres). QML reaches it as
// SDATABASE; every call runs synchronously and gives its result directly.
class SDatabase : public QObject
{
    Q_OBJECT

public:
    // Opens or creates the catalogue in the folder "Datas" beside the executable. Ends
    // the process with exit status -1 when the file cannot be opened; leaves the
    // catalogue closed (empty, nothing stored) when the folder cannot be created.
    explicit SDatabase(QObject *parent = nullptr);
    // The same, in another folder (tests, tools).
    explicit SDatabase(const QString &folder, QObject *parent = nullptr);
    ~SDatabase() override;

    Q_INVOKABLE int getMonitorCount();
    Q_INVOKABLE void delAllMonitor();
    // Seed rows: maker, model, width, height, left, right, top and bottom bezel, then
    // anything further (not stored).
    Q_INVOKABLE void saveAllMonitor(const QVariantList &monitors);
    Q_INVOKABLE QStringList getMonitorManufacturer();
    Q_INVOKABLE QStringList getMonitorModel(const QString &manufacturer);
    Q_INVOKABLE QStringList getMonitor(const QString &manufacturer, const QString &model);
    Q_INVOKABLE void saveMonitor(const QStringList &monitor);
    Q_INVOKABLE void updateMonitor(const QStringList &monitor);
    Q_INVOKABLE void delMonitor(const QString &manufacturer, const QString &model);

    static bool ensureDir(const QString &path);
    static bool fileExists(const QString &path);

private:
    QSqlDatabase db;
};

#endif // SDATABASE_H
