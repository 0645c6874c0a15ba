/*
 * Keeps named integers in one SQLite database at a time, a file or memory, and turns to memory
 * when the file cannot be used. Construction opens memory, so _db is set before the first read or
 * write; Open may then swap in a file. Reads, writes and deletes pass the key through KeyAccepted
 * before the database sees it. _location changes together with _db, and persistent() is worked out
 * from it, which is how SetInt knows whether there is still a file to fall back from.
 */
#include "engine/store/KeyValueStore.h"

#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/store/SqliteDatabase.h"

namespace engine {

namespace {

// The lead byte gives the length of a sequence and each byte after it must have the form 10xxxxxx.
// For the bytes 0xC3 0xA9, 0xC3 >> 5 is 6, so the length is 2, and 0xA9 & 0xC0 is 0x80, so the
// pair passes. Empty text passes too; CheckKey refuses that earlier.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xe  ? 3
                                   : (lead >> 3) == 0x1e ? 4
                                                         : 0;
        // Length 0 means the byte cannot start a sequence. The size test catches a sequence cut
        // off by the end of the text, before the inner loop would read past it.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// The first free "<file>.damaged", "<file>.damaged-2", ... beside the file.
std::filesystem::path AsidePath(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path aside = path;
    aside += ".damaged";
    // The plain name counts as the first, so numbering starts at 2: with ".damaged" and
    // ".damaged-2" taken, the result is ".damaged-3".
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = path;
        aside += ".damaged-" + std::to_string(n);
    }
    return aside;
}

// Moves a damaged file (and its journal, which belongs to it) out of the way.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& aside) {
    std::error_code ec;
    aside = AsidePath(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        return false;
    }
    // SQLite finds these files by the database's name, so one left behind would be taken as
    // belonging to the new database made at the same path. The main file has already moved, so a
    // failure here does not change the result.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = path;
        side += suffix;
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::path sideAside = aside;
            sideAside += suffix;
            std::filesystem::rename(side, sideAside, ec);
        }
    }
    return true;
}

} // namespace

KeyValueStore::KeyValueStore(World&) {
    OpenInMemory();
}

// Defined here because the header only declares SqliteDatabase, and the unique_ptr needs the full
// type to delete it.
KeyValueStore::~KeyValueStore() = default;

// Replacing _db closes the previous connection, and its values are not carried over; a caller that
// wants them must read them first. If even memory fails to open, _db still points at a closed
// database whose calls report an error.
void KeyValueStore::OpenInMemory() {
    _db = std::make_unique<SqliteDatabase>();
    std::string error;
    bool damaged = false;
    if (!_db->Open(kInMemory, error, damaged)) {
        Log::Error("store: no in-memory database (" + error + "); nothing is kept");
    }
    _location = kInMemory;
}

void KeyValueStore::FallBackToMemory(const std::string& why) {
    std::string error;
    // Read before OpenInMemory destroys the connection the values come from.
    const std::vector<std::pair<std::string, long long>> values = _db->All(error);
    Log::Warning("store: cannot write " + _location + " (" + why +
                 "); values are kept in memory for this run");
    OpenInMemory();
    for (const auto& [key, value] : values) {
        _db->Set(key, value, error);
    }
}

// False means that nothing persists, not that the store is unusable: each such path leaves a
// memory database in place. Values set before this call are not copied into whatever it opens.
bool KeyValueStore::Open(const std::string& location) {
    if (location == kInMemory) {
        OpenInMemory();
        return false;
    }
    if (location.empty()) {
        Log::Warning("store: no place to keep values (no data directory and no --store); values are kept in "
                     "memory for this run");
        OpenInMemory();
        return false;
    }
    if (location.rfind("file:", 0) == 0) {
        // Taken as a path it would make a folder named "file:"; the store takes paths only.
        Log::Warning("store: \"" + location +
                     "\" is a database address, not a file path; values are kept in "
                     "memory for this run");
        OpenInMemory();
        return false;
    }
    if (!OpenFile(location)) {
        OpenInMemory();
        return false;
    }
    return true;
}

// Works on a local database and installs it only at the end, so a failure leaves _db and _location
// as they were and Open makes the switch to memory.
bool KeyValueStore::OpenFile(const std::filesystem::path& path) {
    std::error_code ec;
    // A bare file name has no parent to create. An error here is not reported by itself; the open
    // below fails and gives the reason.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        Log::Warning("store: " + path.string() + " is not a file; values are kept in memory for this run");
        return false;
    }
    auto db = std::make_unique<SqliteDatabase>();
    std::string error;
    bool damaged = false;
    // Only a damaged file is moved and replaced. One that fails for another reason, such as being
    // read-only, stays where it is and is dealt with by the isOpen check.
    if (!db->Open(path.string(), error, damaged) && damaged) {
        std::filesystem::path aside;
        if (!MoveAside(path, aside)) {
            Log::Warning("store: " + path.string() + " is damaged (" + error +
                         ") and cannot be moved aside; values are kept in memory for this run");
            return false;
        }
        Log::Warning("store: " + path.string() + " is damaged (" + error + "); moved it to " +
                     aside.string() + " and started a new one");
        db->Open(path.string(), error, damaged);
    }
    if (!db->isOpen()) {
        Log::Warning("store: cannot write " + path.string() + " (" + error +
                     "); values are kept in memory for this run");
        return false;
    }
    _db = std::move(db);
    _location = path.string();
    return true;
}

bool KeyValueStore::KeyAccepted(std::string_view key, const char* operation) const {
    if (const auto reason = CheckKey(key)) {
        Log::Error(std::string("store: ") + operation + " refused: " + *reason);
        return false;
    }
    return true;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    // Values are stored as 64-bit integers, so the limits of int still matter: a stored 3000000000
    // is reported and read as the default.
    return GetInt(key, defaultValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue, int lowest, int highest) const {
    if (!KeyAccepted(key, "read")) {
        return defaultValue;
    }
    std::string error;
    std::string other;
    const std::optional<long long> value = _db->Get(std::string(key), error, &other);
    // There is no return here because a failed Get leaves both `other` and `value` empty, so the
    // missing-value case below gives the default.
    if (!error.empty()) {
        Log::Error("store: cannot read \"" + std::string(key) + "\" (" + error + ")");
    }
    const std::string name = "store: \"" + std::string(key) + "\" holds ";
    if (!other.empty()) {
        Log::Warning(name + other + ", not a whole number; read as " + std::to_string(defaultValue));
        return defaultValue;
    }
    if (!value) {
        return defaultValue;
    }
    // Both bounds are included: with 1 to 10, a stored 10 is returned and a stored 11 gives the
    // default, not the nearest bound. Since the bounds are ints, the cast below cannot lose
    // anything.
    if (*value < lowest || *value > highest) {
        Log::Warning(name + std::to_string(*value) + ", outside " + std::to_string(lowest) + " to " +
                     std::to_string(highest) + "; read as " + std::to_string(defaultValue));
        return defaultValue;
    }
    return static_cast<int>(*value);
}

// True only for a whole number: a key holding text counts as absent, and so does one whose read
// failed.
bool KeyValueStore::HasKey(std::string_view key) const {
    if (!KeyAccepted(key, "read")) {
        return false;
    }
    std::string error;
    return _db->Get(std::string(key), error).has_value();
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    if (!KeyAccepted(key, "write")) {
        return false;
    }
    std::string error;
    // A failed write to a file moves the store to memory and tries once more there. A failure
    // while already in memory skips this and is logged below.
    if (!_db->Set(std::string(key), value, error) && persistent()) {
        FallBackToMemory(error);
        // Set writes `error` only when it fails, so the old message would make a successful second
        // try look like a failure.
        error.clear();
        _db->Set(std::string(key), value, error);
    }
    if (!error.empty()) {
        Log::Error("store: cannot write \"" + std::string(key) + "\" (" + error + ")");
        return false;
    }
    if (Trace::Enabled()) {
        Trace::Emit("store", {{"key", std::string(key)}, {"value", value}});
    }
    return true;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (!KeyAccepted(key, "delete")) {
        return false;
    }
    std::string error;
    // Deleting a key that is not there succeeds. Unlike SetInt, a failure here does not move the
    // store to memory.
    if (!_db->Erase(std::string(key), error)) {
        Log::Error("store: cannot delete \"" + std::string(key) + "\" (" + error + ")");
        return false;
    }
    return true;
}

std::optional<std::string> KeyValueStore::CheckKey(std::string_view key) {
    if (key.empty()) {
        return "a key must not be empty";
    }
    // The limit counts bytes, not characters: 100 two-byte characters fill it.
    if (key.size() > kMaxKeyBytes) {
        return "a key is at most " + std::to_string(kMaxKeyBytes) + " bytes, this one has " +
               std::to_string(key.size());
    }
    if (!IsValidUtf8(key)) {
        return "a key must be valid UTF-8 text";
    }
    for (const char c : key) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast, accented
        // letters would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return "a key must not hold control characters";
        }
    }
    return std::nullopt;
}

std::filesystem::path KeyValueStore::DefaultLocation() {
    const std::filesystem::path folder = DataDirectory();
    return folder.empty() ? std::filesystem::path() : folder / "store.sqlite3";
}

} // namespace engine
