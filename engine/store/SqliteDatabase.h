#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One SQLite connection holding a table of named integers. Every write is its own transaction
// and keys only ever travel as bound parameters.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens (creating when missing) and checks the file; ":memory:" opens a private in-memory one.
    // On failure `error` says why and `damaged` tells a corrupt file from one that cannot be opened.
    bool Open(const std::string& location, std::string& error, bool& damaged);
    void Close();
    bool isOpen() const { return _db != nullptr; }

    // The value under `key`; nothing when there is none, or when what is there is not a whole
    // number (text, a blob or a decimal: `other` then says what it is).
    std::optional<long long> Get(const std::string& key, std::string& error,
                                 std::string* other = nullptr) const;
    // Every key and value, for moving them to another database.
    std::vector<std::pair<std::string, long long>> All(std::string& error) const;
    bool Set(const std::string& key, long long value, std::string& error);
    bool Erase(const std::string& key, std::string& error);

private:
    bool Prepare(const char* sql, sqlite3_stmt** statement, std::string& error) const;
    bool CheckIntegrity(std::string& error) const;
    std::string LastError() const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
};

} // namespace engine
