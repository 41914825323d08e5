#ifndef SQLITECIPHERDRIVER_H
#define SQLITECIPHERDRIVER_H

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;
class SqliteCipherResult;

// The Qt SQL driver "SQLITECIPHER": SQLite databases, page-encrypted under a pass phrase
// (the password of the connection) when the connect options ask for the cipher:
//   "QSQLITE_USE_CIPHER=sqlcipher; SQLCIPHER_LEGACY=1; SQLCIPHER_LEGACY_PAGE_SIZE=4096"
// with "; QSQLITE_CREATE_KEY" added to create the file when it does not exist yet.
// Without QSQLITE_USE_CIPHER it opens plain SQLite files and takes no password.
class SqliteCipherDriver : public QSqlDriver
{
    Q_OBJECT

public:
    explicit SqliteCipherDriver(QObject *parent = nullptr);
    ~SqliteCipherDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &databaseName, const QString &user, const QString &password,
              const QString &host, int port, const QString &connectOptions) override;
    void close() override;
    QSqlResult *createResult() const override;

    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;

private:
    friend class SqliteCipherResult;

    bool fail(const QString &text, QSqlError::ErrorType type, int code = -1);
    bool execute(const char *sql, const QString &failureText, QSqlError::ErrorType type);
    bool applyCipher(const QString &password);

    sqlite3 *m_db = nullptr;
    mutable QVector<SqliteCipherResult *> m_results;
};

class SqliteCipherResult : public QSqlResult
{
public:
    explicit SqliteCipherResult(const SqliteCipherDriver *driver);
    ~SqliteCipherResult() override;

protected:
    bool reset(const QString &query) override;
    bool prepare(const QString &query) override;
    bool exec() override;
    bool fetch(int index) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    bool fetchNext() override;
    QVariant data(int index) override;
    bool isNull(int index) override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant lastInsertId() const override;
    void detachFromResultSet() override;

private:
    friend class SqliteCipherDriver;
    enum class State { Idle, RowPending, OnRow, Done };

    sqlite3 *connection() const;
    bool run(const QVector<QVariant> &values);
    bool bind(const QVector<QVariant> &values);
    bool firstStep();
    bool rewind();
    void finalize();
    bool fail(const char *text, QSqlError::ErrorType type, int code);

    sqlite3_stmt *m_statement = nullptr;
    State m_state = State::Idle;
    int m_rowsAffected = -1;
    qint64 m_lastInsertId = 0;
    bool m_inserted = false;
};

#endif // SQLITECIPHERDRIVER_H
