/*
 * Wraps one SQLite connection and three statements that Open prepares once and later reads, writes
 * and deletes reuse. When Open fails it calls Close, so _db is null unless the database is ready,
 * and the keyed calls test that before touching a statement. StatementUse resets the shared
 * statement after each of those calls. The connection is opened without SQLite's own locking, so
 * it must not be used from two threads at once. `error` is written on failure and left alone on
 * success.
 */
#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>

namespace engine {

namespace {

// Resets a statement on every way out, so the next use starts clean and no read lock lingers.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        // A reset alone keeps the bound values, so they are cleared separately.
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

// Extended codes carry detail above the low byte, which holds the primary code:
// SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace

SqliteDatabase::~SqliteDatabase() {
    Close();
}

// Statements go first because sqlite3_close refuses to close a connection that still has some.
// Finalizing null does nothing, so this can be called twice or after an Open that stopped halfway.
void SqliteDatabase::Close() {
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _select = _upsert = _delete = nullptr;
    if (_db != nullptr) {
        sqlite3_close(_db);
        _db = nullptr;
    }
}

std::string SqliteDatabase::LastError() const {
    return _db != nullptr ? sqlite3_errmsg(_db) : "no database";
}

bool SqliteDatabase::Prepare(const char* sql, sqlite3_stmt** statement, std::string& error) const {
    if (sqlite3_prepare_v2(_db, sql, -1, statement, nullptr) != SQLITE_OK) {
        error = LastError();
        return false;
    }
    return true;
}

bool SqliteDatabase::CheckIntegrity(std::string& error) const {
    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check", &check, error)) {
        return false;
    }
    const int step = sqlite3_step(check);
    const unsigned char* text = step == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    // Copied into a string before the finalize, which frees the text. A healthy database gives the
    // single row "ok"; otherwise the first row describes a problem and becomes the error.
    const std::string verdict = text != nullptr ? reinterpret_cast<const char*>(text) : LastError();
    sqlite3_finalize(check);
    if (verdict != "ok") {
        error = verdict;
        return false;
    }
    return true;
}

bool SqliteDatabase::Open(const std::string& location, std::string& error, bool& damaged) {
    Close();
    damaged = false;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(location.c_str(), &_db, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; it holds the message and
        // still has to be closed.
        error = LastError();
        Close();
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, 1000);
    // SQLite may open a file read-only when write access is denied, despite the flags. Testing now
    // reports that at once instead of at the first write.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        error = "the file is read-only";
        Close();
        return false;
    }
    // A full sync per commit: a value written is on disk before the write returns.
    code = sqlite3_exec(
        _db,
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
        nullptr, nullptr, nullptr);
    // SQLite does not read the file's content when opening it, so a file that is not a database
    // typically first fails here.
    if (code != SQLITE_OK) {
        damaged = IsDamage(code);
        error = LastError();
        Close();
        return false;
    }
    if (!CheckIntegrity(error)) {
        damaged = true;
        Close();
        return false;
    }
    // Prepared last because the statements name the table, which must exist by then.
    if (!Prepare("SELECT value FROM store WHERE key = ?1", &_select, error) ||
        !Prepare("INSERT INTO store (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 &_upsert, error) ||
        !Prepare("DELETE FROM store WHERE key = ?1", &_delete, error)) {
        Close();
        return false;
    }
    return true;
}

std::optional<long long> SqliteDatabase::Get(const std::string& key, std::string& error,
                                             std::string* other) const {
    if (_db == nullptr) {
        error = "no database";
        return std::nullopt;
    }
    StatementUse use(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int step = sqlite3_step(_select);
    if (step == SQLITE_ROW) {
        // The table's column is INTEGER, but SQLite keeps whatever another program wrote there.
        const int type = sqlite3_column_type(_select, 0);
        if (type == SQLITE_INTEGER) {
            // The number is read before `use` goes out of scope and resets the statement.
            return sqlite3_column_int64(_select, 0);
        }
        if (other != nullptr) {
            *other = type == SQLITE_FLOAT  ? "a decimal number"
                     : type == SQLITE_TEXT ? "text"
                     : type == SQLITE_BLOB ? "a blob"
                                           : "no value";
        }
        return std::nullopt;
    }
    // SQLITE_DONE means that no row has this key, which is not an error.
    if (step != SQLITE_DONE) {
        error = LastError();
    }
    return std::nullopt;
}

// The typeof filter leaves out the entries Get would not return as numbers. This uses a statement
// of its own, so it is finalized here and not in Close.
std::vector<std::pair<std::string, long long>> SqliteDatabase::All(std::string& error) const {
    std::vector<std::pair<std::string, long long>> values;
    sqlite3_stmt* all = nullptr;
    if (_db == nullptr ||
        !Prepare("SELECT key, value FROM store WHERE typeof(value) = 'integer'", &all, error)) {
        return values;
    }
    while (sqlite3_step(all) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        values.emplace_back(key != nullptr ? key : "", sqlite3_column_int64(all, 1));
    }
    sqlite3_finalize(all);
    return values;
}

bool SqliteDatabase::Set(const std::string& key, long long value, std::string& error) {
    if (_db == nullptr) {
        error = "no database";
        return false;
    }
    StatementUse use(_upsert);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(_upsert, 2, value);
    // An upsert returns no rows, so success is SQLITE_DONE on the first step, for a new key and a
    // replaced value alike.
    if (sqlite3_step(_upsert) != SQLITE_DONE) {
        error = LastError();
        return false;
    }
    return true;
}

bool SqliteDatabase::Erase(const std::string& key, std::string& error) {
    if (_db == nullptr) {
        error = "no database";
        return false;
    }
    StatementUse use(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // SQLITE_DONE also comes back when no row matched, so erasing an absent key returns true.
    if (sqlite3_step(_delete) != SQLITE_DONE) {
        error = LastError();
        return false;
    }
    return true;
}

} // namespace engine
