/*
 * A Qt SQL driver over SQLite that can open a database through the page-encrypting VFS. open
 * parses the connect options, opens the file, hands the pass phrase to CipherVfs::setKey before
 * any statement, and then reads the schema, which proves the key. A new encrypted file gets its
 * page size and reserved bytes before anything else. Each result wraps one prepared statement and
 * runs it through the states Idle, RowPending, OnRow and Done. The first row is stepped at exec
 * time and handed out by the first fetch. The driver lists its results, so close can finalize
 * their statements before the connection is closed.
 */
#include "sqlitecipherdriver.h"

#include "ciphervfs.h"
#include "pagecipher.h"

#include <QCoreApplication>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>

#include <sqlite3.h>

namespace {

// How long a statement waits for a file that another connection holds locked.
constexpr int BusyTimeoutMs = 5000;

// What the connect options ask for. Each option is NAME or NAME=VALUE; options are
// separated by ";" and blanks around names and values do not count.
struct ConnectOptions
{
    bool cipher = false;
    bool createKey = false;
    bool cipherDetails = false; // any SQLCIPHER_* option given
};

// Flags are only ever set, so options should start at their defaults. For example,
// "QSQLITE_USE_CIPHER=sqlcipher; QSQLITE_CREATE_KEY" sets cipher and createKey. Any unknown name,
// or a value other than the one accepted, fails the whole text with that option in the error.
bool parseConnectOptions(const QString &text, ConnectOptions *options, QString *error)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QString option = part.trimmed();
        if (option.isEmpty())
            continue;
        const int equals = option.indexOf(QLatin1Char('='));
        const QString name = (equals < 0 ? option : option.left(equals)).trimmed();
        const QString value = equals < 0 ? QString() : option.mid(equals + 1).trimmed();
        const bool hasValue = equals >= 0;

        auto unsupported = [&]() {
            *error = QCoreApplication::translate("SqliteCipherDriver", "Unsupported connect option: %1").arg(option);
            return false;
        };
        if (name == QLatin1String("QSQLITE_USE_CIPHER")) {
            // Only this value is matched without regard to case; the other values must match
            // exactly.
            if (value.compare(QLatin1String("sqlcipher"), Qt::CaseInsensitive) != 0)
                return unsupported();
            options->cipher = true;
        } else if (name == QLatin1String("SQLCIPHER_LEGACY")) {
            if (value != QLatin1String("1"))
                return unsupported();
            options->cipherDetails = true;
        } else if (name == QLatin1String("SQLCIPHER_LEGACY_PAGE_SIZE")) {
            // Only the page size PageCipher uses, "4096", is accepted.
            if (value != QString::number(PageCipher::PageSize))
                return unsupported();
            options->cipherDetails = true;
        } else if (name == QLatin1String("QSQLITE_CREATE_KEY")) {
            if (hasValue)
                return unsupported();
            options->createKey = true;
        } else {
            return unsupported();
        }
    }
    // Checked after all parts, so the cipher option may come anywhere in the text.
    if ((options->cipherDetails || options->createKey) && !options->cipher) {
        *error = QCoreApplication::translate("SqliteCipherDriver",
                                             "The cipher options need QSQLITE_USE_CIPHER=sqlcipher");
        return false;
    }
    return true;
}

QString sqliteMessage(sqlite3 *db)
{
    // With no connection there is no SQLite message, and the driver text stands alone.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
}

} // namespace

// ---- driver ------------------------------------------------------------------------

SqliteCipherDriver::SqliteCipherDriver(QObject *parent)
    : QSqlDriver(parent)
{
}

SqliteCipherDriver::~SqliteCipherDriver()
{
    close();
}

// Features not listed report false, QuerySize among them, which agrees with size() returning -1.
bool SqliteCipherDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LastInsertId:
    case SimpleLocking:
    case FinishQuery:
        return true;
    default:
        return false;
    }
}

// Returns false so callers can write "return fail(...)" or "ok = fail(...)". A negative code
// leaves the native error code empty.
bool SqliteCipherDriver::fail(const QString &text, QSqlError::ErrorType type, int code)
{
    setLastError(QSqlError(text, sqliteMessage(m_db), type, code < 0 ? QString() : QString::number(code)));
    return false;
}

bool SqliteCipherDriver::execute(const char *sql, const QString &failureText, QSqlError::ErrorType type)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    // true on success; otherwise the error is recorded with SQLite's result code.
    return rc == SQLITE_OK || fail(failureText, type, rc);
}

bool SqliteCipherDriver::open(const QString &databaseName, const QString &user, const QString &password,
                              const QString &host, int port, const QString &connectOptions)
{
    Q_UNUSED(user)
    Q_UNUSED(host)
    Q_UNUSED(port)
    if (isOpen())
        close();

    ConnectOptions options;
    QString optionError;
    // The checks run in order and the first failure is the one reported; each later step runs only
    // while ok holds.
    bool ok = parseConnectOptions(connectOptions, &options, &optionError);
    if (!ok)
        fail(optionError, QSqlError::ConnectionError);
    else if (options.cipher && password.isEmpty())
        ok = fail(tr("No password given for the encrypted database"), QSqlError::ConnectionError);
    else if (!options.cipher && !password.isEmpty())
        ok = fail(tr("A password needs the option QSQLITE_USE_CIPHER=sqlcipher"), QSqlError::ConnectionError);
    else if (options.cipher && !CipherVfs::ensureRegistered())
        ok = fail(tr("The page cipher is not available"), QSqlError::ConnectionError);

    // Without QSQLITE_CREATE_KEY, a missing encrypted file fails to open instead of being created
    // empty.
    if (ok) {
        // An encrypted file is created only when the options say so; a plain one as SQLite does.
        const int flags = SQLITE_OPEN_READWRITE
            | (!options.cipher || options.createKey ? SQLITE_OPEN_CREATE : 0);
        const int rc = sqlite3_open_v2(databaseName.toUtf8().constData(), &m_db, flags,
                                       options.cipher ? CipherVfs::name() : nullptr);
        // sqlite3_open_v2 may leave a handle even when it fails; the failure path below closes it.
        ok = rc == SQLITE_OK || fail(tr("Error opening database"), QSqlError::ConnectionError, rc);
    }
    // Another program may be writing the file at this moment: a statement that finds it
    // locked waits for it to finish, for a while, as with Qt's own SQLite driver, instead
    // of failing at once. Opening itself reads the schema.
    if (ok)
        sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    // Runs after the busy timeout is set, because applyCipher already reads the file.
    if (ok && options.cipher)
        ok = applyCipher(password);

    if (!ok) {
        // sqlite3_close on a null handle does nothing, so this covers failures before and after
        // the open.
        sqlite3_close(m_db);
        m_db = nullptr;
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

bool SqliteCipherDriver::applyCipher(const QString &password)
{
    QByteArray passPhrase = password.toUtf8();
    bool isNewFile = false;
    const CipherVfs::KeyResult key = CipherVfs::setKey(m_db, passPhrase.constData(),
                                                       std::size_t(passPhrase.size()), &isNewFile);
    // The UTF-8 copy of the pass phrase is zeroed as soon as the VFS has it.
    passPhrase.fill('\0');
    // A file that is not in the encrypted format is reported with SQLITE_NOTADB, the same way as a
    // wrong pass phrase.
    if (key == CipherVfs::KeyResult::NotEncryptedFile) {
        setLastError(QSqlError(tr("Invalid password."), QStringLiteral("file is not a database"),
                               QSqlError::ConnectionError, QString::number(SQLITE_NOTADB)));
        return false;
    }
    if (key != CipherVfs::KeyResult::Ok)
        return fail(tr("Unable to set the encryption key"), QSqlError::ConnectionError);

    // Reading the schema proves the pass phrase: page 1 only decrypts under the right key.
    const int rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc == SQLITE_NOTADB ? tr("Invalid password.") : tr("Error opening database"),
                    QSqlError::ConnectionError, rc);
    }

    // The file was still empty, so the page size and the 80 reserved bytes for IV and HMAC can be
    // set before the first page is written. Both must match PageCipher's layout.
    if (isNewFile) {
        int reserved = PageCipher::ReservedSize;
        if (!execute("PRAGMA page_size=4096", tr("Unable to set the page size"), QSqlError::ConnectionError))
            return false;
        const int fc = sqlite3_file_control(m_db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserved);
        if (fc != SQLITE_OK)
            return fail(tr("Unable to reserve the cipher bytes of the pages"), QSqlError::ConnectionError, fc);
    }
    // Temporary tables, indices and statement journals never reach the disk.
    return execute("PRAGMA temp_store=MEMORY", tr("Unable to keep temporary storage in memory"),
                   QSqlError::ConnectionError);
}

void SqliteCipherDriver::close()
{
    // Nothing to do when neither open nor holding a handle, which makes a second close harmless.
    if (!isOpen() && !m_db)
        return;
    // sqlite3_close leaves the connection open while statements remain unfinalized, so each
    // result's statement goes first. The results stay listed and can prepare again after a later
    // open.
    for (SqliteCipherResult *result : qAsConst(m_results))
        result->finalize();
    sqlite3_close(m_db);
    m_db = nullptr;
    setOpen(false);
    setOpenError(false);
}

QSqlResult *SqliteCipherDriver::createResult() const
{
    auto *result = new SqliteCipherResult(this);
    // The list is changed from a const method; results take themselves out of it when destroyed.
    m_results.append(result);
    return result;
}

bool SqliteCipherDriver::beginTransaction()
{
    return isOpen() && execute("BEGIN", tr("Unable to begin transaction"), QSqlError::TransactionError);
}

bool SqliteCipherDriver::commitTransaction()
{
    return isOpen() && execute("COMMIT", tr("Unable to commit transaction"), QSqlError::TransactionError);
}

bool SqliteCipherDriver::rollbackTransaction()
{
    return isOpen() && execute("ROLLBACK", tr("Unable to rollback transaction"), QSqlError::TransactionError);
}

// ---- result ------------------------------------------------------------------------

SqliteCipherResult::SqliteCipherResult(const SqliteCipherDriver *driver)
    : QSqlResult(driver)
{
}

SqliteCipherResult::~SqliteCipherResult()
{
    finalize();
    // Removes this result from the driver's list, so close never reaches a destroyed result.
    if (auto *owner = static_cast<const SqliteCipherDriver *>(driver()))
        owner->m_results.removeOne(this);
}

sqlite3 *SqliteCipherResult::connection() const
{
    auto *owner = static_cast<const SqliteCipherDriver *>(driver());
    return owner ? owner->m_db : nullptr;
}

bool SqliteCipherResult::fail(const char *text, QSqlError::ErrorType type, int code)
{
    setLastError(QSqlError(QCoreApplication::translate("SqliteCipherResult", text),
                           sqliteMessage(connection()), type,
                           code < 0 ? QString() : QString::number(code)));
    return false;
}

void SqliteCipherResult::finalize()
{
    // sqlite3_finalize on a null statement does nothing, so this may run any number of times.
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_state = State::Idle;
}

bool SqliteCipherResult::reset(const QString &query)
{
    // Runs with no values, so a query that has placeholders fails here with a parameter count
    // mismatch.
    return prepare(query) && run(QVector<QVariant>());
}

bool SqliteCipherResult::prepare(const QString &query)
{
    finalize();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    sqlite3 *db = connection();
    if (!db) {
        setLastError(QSqlError(QCoreApplication::translate("SqliteCipherResult", "Database not open"),
                               QString(), QSqlError::ConnectionError));
        return false;
    }

    const QByteArray sql = query.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), sql.size(), &m_statement, &tail);
    if (rc != SQLITE_OK) {
        finalize();
        return fail(QT_TRANSLATE_NOOP("SqliteCipherResult", "Unable to prepare statement"),
                    QSqlError::StatementError, rc);
    }
    // SQLite returns OK with no statement for text that holds only blanks or comments.
    if (!m_statement) {
        setLastError(QSqlError(QCoreApplication::translate("SqliteCipherResult", "No statement to prepare"),
                               QString(), QSqlError::StatementError));
        return false;
    }
    // One statement per query: nothing may follow it but blanks.
    if (tail && !QByteArray(tail, int(sql.constData() + sql.size() - tail)).trimmed().isEmpty()) {
        finalize();
        setLastError(QSqlError(QCoreApplication::translate("SqliteCipherResult",
                                                           "Unable to execute multiple statements at a time"),
                               QString(), QSqlError::StatementError));
        return false;
    }
    return true;
}

bool SqliteCipherResult::exec()
{
    return run(boundValues());
}

bool SqliteCipherResult::run(const QVector<QVariant> &values)
{
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    if (!m_statement) {
        setLastError(QSqlError(QCoreApplication::translate("SqliteCipherResult", "No prepared statement"),
                               QString(), QSqlError::StatementError));
        return false;
    }
    // Reset and cleared bindings let a statement that already ran run again with new values. Rows
    // affected stay -1 until a run finishes.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_state = State::Idle;
    m_rowsAffected = -1;
    m_inserted = false;
    if (!bind(values))
        return false;
    return firstStep();
}

bool SqliteCipherResult::bind(const QVector<QVariant> &values)
{
    // Placeholders are positional, so the count must match exactly. The positions SQLite uses
    // start at 1.
    if (sqlite3_bind_parameter_count(m_statement) != values.size()) {
        setLastError(QSqlError(QCoreApplication::translate("SqliteCipherResult", "Parameter count mismatch"),
                               QString(), QSqlError::StatementError));
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        const int position = i + 1;
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_statement, position);
        } else {
            switch (value.userType()) {
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which the local bytes and text
                // arrays need because they go out of scope after the call.
                rc = sqlite3_bind_blob64(m_statement, position, bytes.constData(), sqlite3_uint64(bytes.size()),
                                         SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Bool:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(m_statement, position, value.toLongLong());
                break;
            case QMetaType::Float:
            case QMetaType::Double:
                rc = sqlite3_bind_double(m_statement, position, value.toDouble());
                break;
            // Any other type is bound as the UTF-8 text of its QVariant string form.
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text64(m_statement, position, text.constData(), sqlite3_uint64(text.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            return fail(QT_TRANSLATE_NOOP("SqliteCipherResult", "Unable to bind parameters"),
                        QSqlError::StatementError, rc);
    }
    return true;
}

bool SqliteCipherResult::firstStep()
{
    // The first step runs at exec, so errors from a write show at once. A row found here waits in
    // RowPending for the first fetch.
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        m_state = State::RowPending;
    } else if (rc == SQLITE_DONE) {
        m_state = State::Done;
        // For a statement that returned no row, the counts are read right after it ends, and the
        // reset releases the statement's hold on the file.
        sqlite3 *db = connection();
        m_rowsAffected = sqlite3_changes(db);
        // Any statement that writes, UPDATE included, makes lastInsertId report the connection's
        // last rowid.
        m_inserted = !sqlite3_stmt_readonly(m_statement);
        m_lastInsertId = sqlite3_last_insert_rowid(db);
        sqlite3_reset(m_statement);
    } else {
        fail(QT_TRANSLATE_NOOP("SqliteCipherResult", "Unable to execute statement"),
             QSqlError::StatementError, rc);
        sqlite3_reset(m_statement);
        m_state = State::Idle;
        return false;
    }
    // A statement with result columns counts as a select even when it returned no row.
    setSelect(sqlite3_column_count(m_statement) > 0);
    setActive(true);
    return true;
}

bool SqliteCipherResult::fetchNext()
{
    switch (m_state) {
    case State::RowPending:
        m_state = State::OnRow;
        // The pending row from firstStep is handed out without stepping. Its index is 0 after a
        // run, or one past the current row otherwise.
        setAt(at() < 0 ? 0 : at() + 1);
        return true;
    case State::OnRow: {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) {
            setAt(at() + 1);
            return true;
        }
        m_state = State::Done;
        sqlite3_reset(m_statement);
        if (rc != SQLITE_DONE)
            fail(QT_TRANSLATE_NOOP("SqliteCipherResult", "Unable to fetch row"), QSqlError::StatementError, rc);
        setAt(QSql::AfterLastRow);
        return false;
    }
    case State::Idle:
    case State::Done:
        break;
    }
    setAt(QSql::AfterLastRow);
    return false;
}

// Back to before the first row by running the statement again with the same values;
// only a statement that reads may run twice.
bool SqliteCipherResult::rewind()
{
    // Rewinding runs the statement again, so a statement that writes cannot be rewound and only
    // moves forward.
    if (!m_statement || !isActive() || !sqlite3_stmt_readonly(m_statement))
        return false;
    sqlite3_reset(m_statement);
    setAt(QSql::BeforeFirstRow);
    return firstStep();
}

bool SqliteCipherResult::fetchFirst()
{
    if (at() == 0)
        return true;
    // From any row but the first, this restarts the statement and then takes its first row.
    if (at() != QSql::BeforeFirstRow && !rewind())
        return false;
    return fetchNext();
}

bool SqliteCipherResult::fetch(int index)
{
    if (index < 0)
        return false;
    if (index == at())
        return true;
    // Earlier rows and the position after the last row can be reached only by restarting; from
    // there rows are stepped one at a time up to index.
    if ((at() == QSql::AfterLastRow || index < at()) && !rewind())
        return false;
    while (at() < index) {
        if (!fetchNext())
            return false;
    }
    return true;
}

bool SqliteCipherResult::fetchLast()
{
    // With three rows, the loop ends after row 2 with the result after its last row; fetch(2) then
    // restarts the statement and steps to row 2 again. No row at all gives false.
    int last = at();
    while (fetchNext())
        last = at();
    return last >= 0 && fetch(last);
}

QVariant SqliteCipherResult::data(int index)
{
    if (m_state != State::OnRow || index < 0 || index >= sqlite3_column_count(m_statement))
        return QVariant();
    switch (sqlite3_column_type(m_statement, index)) {
    case SQLITE_INTEGER: {
        const qint64 value = sqlite3_column_int64(m_statement, index);
        // LowPrecisionInt32 truncates the 64-bit value to int.
        switch (numericalPrecisionPolicy()) {
        case QSql::LowPrecisionInt32:
            return int(value);
        case QSql::LowPrecisionDouble:
            return double(value);
        default:
            return value;
        }
    }
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, index);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, index)),
                          sqlite3_column_bytes(m_statement, index));
    case SQLITE_NULL:
        // A NULL column comes back as a null string QVariant.
        return QVariant(QVariant::String);
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, index)),
                                 sqlite3_column_bytes(m_statement, index));
    }
}

bool SqliteCipherResult::isNull(int index)
{
    return m_state != State::OnRow || index < 0 || index >= sqlite3_column_count(m_statement)
        || sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

int SqliteCipherResult::size()
{
    return -1;
}

int SqliteCipherResult::numRowsAffected()
{
    return m_rowsAffected;
}

// The declared types are checked in order, INT first, so "BIGINT" maps to LongLong. A column with
// no declared type, such as an expression, gives an empty text and is String.
QSqlRecord SqliteCipherResult::record() const
{
    QSqlRecord record;
    if (!m_statement || !isActive() || !isSelect())
        return record;
    const int columns = sqlite3_column_count(m_statement);
    for (int i = 0; i < columns; ++i) {
        const QByteArray declared = QByteArray(sqlite3_column_decltype(m_statement, i)).toUpper();
        QVariant::Type type = QVariant::String;
        if (declared.contains("INT"))
            type = QVariant::LongLong;
        else if (declared.contains("REAL") || declared.contains("FLOA") || declared.contains("DOUB"))
            type = QVariant::Double;
        else if (declared.contains("BLOB"))
            type = QVariant::ByteArray;
        record.append(QSqlField(QString::fromUtf8(sqlite3_column_name(m_statement, i)), type));
    }
    return record;
}

QVariant SqliteCipherResult::lastInsertId() const
{
    // Null unless the last run finished a statement that writes.
    return m_inserted ? QVariant(m_lastInsertId) : QVariant();
}

void SqliteCipherResult::detachFromResultSet()
{
    // The reset releases the statement's hold on the file but keeps it prepared, so exec can run
    // it again.
    if (m_statement)
        sqlite3_reset(m_statement);
    m_state = State::Idle;
}
