#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace engine {

class SqliteDatabase;

// The persistent store of named integers (the player's place in the level set, the sound and
// vibration switches). Backed by a SQLite file, or by a private in-memory database until Open is
// given a file, so tests and headless runs never touch a player's save. Never throws and never
// stops the game: a damaged file is set aside and replaced, an unwritable place falls back to
// memory, each with a warning.
class KeyValueStore : public WorldService {
public:
    static constexpr const char* kInMemory = ":memory:";
    // Keys are short printable text: [Limit: 1 to kMaxKeyBytes bytes of UTF-8, no control characters]
    static constexpr std::size_t kMaxKeyBytes = 200;

    explicit KeyValueStore(World& world);
    ~KeyValueStore() override;

    // `location` is a file path or kInMemory. Returns true when values now persist in a file.
    bool Open(const std::string& location);
    // Where values live now: the file, or kInMemory.
    const std::string& location() const { return _location; }
    bool persistent() const { return _location != kInMemory; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // The value when it is a whole number from `lowest` to `highest`; anything else there (out of
    // range, text, a blob) is reported with a warning and read as `defaultValue`.
    int GetInt(std::string_view key, int defaultValue, int lowest, int highest) const;
    // False (with an error in the log) when the key is refused or the write failed.
    bool SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);

    // Why `key` cannot be a store key, or nothing when it can.
    static std::optional<std::string> CheckKey(std::string_view key);
    // store.sqlite3 in the data directory; empty when there is none (Open then keeps memory).
    static std::filesystem::path DefaultLocation();

private:
    void OpenInMemory();
    // A write to the file failed after it opened: the values move to memory for the rest of the run.
    void FallBackToMemory(const std::string& why);
    bool OpenFile(const std::filesystem::path& path);
    bool KeyAccepted(std::string_view key, const char* operation) const;

    std::unique_ptr<SqliteDatabase> _db;
    std::string _location;
};

} // namespace engine
