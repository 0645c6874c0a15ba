/*
 * Loads JSON in two steps that share one error list: the path is checked and its bytes are read
 * under a size limit, then the text is parsed. A step that fails appends one error and returns
 * nothing, so Load stops at the first failure. Valid text is parsed once; only after a failure is
 * it parsed again through FaultLocator, which finds the place and the reason. The nesting check
 * stands apart: neither Read, Parse nor Load calls it, so a caller who needs it must run it on the
 * text before parsing.
 */
#include "engine/core/JsonFile.h"

#include <fstream>

#include "engine/core/JsonPointer.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Follows a parse to the place where it stops, so that a fault the DOM parser reports without a
// place (a number too large for a double) gets a JSON path.
class FaultLocator : public nlohmann::json_sax<Json> {
public:
    // Filled in only for an oversized number; a syntax error leaves it empty.
    std::string pointer;
    std::string message;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    // A container is counted when it ends, not here, so while its contents are parsed the parent's
    // index still points at it.
    bool start_object(std::size_t) override {
        _frames.push_back({false, 0, {}});
        return true;
    }
    bool key(string_t& name) override {
        _frames.back().key = name;
        return true;
    }
    // The frame is popped first so that Value counts the finished object in its parent rather than
    // in itself.
    bool end_object() override {
        _frames.pop_back();
        return Value();
    }
    bool start_array(std::size_t) override {
        _frames.push_back({true, 0, {}});
        return true;
    }
    bool end_array() override {
        _frames.pop_back();
        return Value();
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
        // 406 is the library's id for a number overflow.
        if (e.id != 406) {
            // Syntax errors: the library's message names line and column.
            message = WithoutId(e.what());
            return false;
        }
        // In {"a":[1,1e999]} the open frames are key "a" and an array whose index is 1 after its
        // first item, so the pointer becomes "/a/1".
        for (const Frame& frame : _frames) {
            pointer = JsonPointer::Join(pointer, frame.array ? std::to_string(frame.index) : frame.key);
        }
        message = "number " + token + " is too large for a double";
        return false;
    }

    // Cuts the library's "[json.exception...] " prefix; text without "] " comes back unchanged.
    static std::string WithoutId(std::string text) {
        if (const auto bracket = text.find("] "); bracket != std::string::npos) {
            text = text.substr(bracket + 2);
        }
        return text;
    }

private:
    // One array or object still open. `array` decides which of the other two counts: the index of
    // the item being parsed, or the last key read.
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };

    // Runs after each finished value. The count of finished items is also the zero-based index of
    // the next one; objects need no count because key() overwrites the name.
    bool Value() {
        if (!_frames.empty() && _frames.back().array) {
            ++_frames.back().index;
        }
        return true;
    }

    std::vector<Frame> _frames;
};

const char* KindOf(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::directory:
        return "a directory";
    case std::filesystem::file_type::fifo:
        return "a named pipe";
    case std::filesystem::file_type::character:
        return "a character device";
    case std::filesystem::file_type::block:
        return "a block device";
    case std::filesystem::file_type::socket:
        return "a socket";
    default:
        return "not a regular file";
    }
}

} // namespace

std::string JsonFile::WhyNotReadable(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before `ec`, which may also be set for a missing path and would give a vaguer
    // message.
    if (status.type() == std::filesystem::file_type::not_found) {
        return "no such file";
    }
    if (ec) {
        return "cannot be read: " + ec.message();
    }
    // Settled before anything is opened, as opening a pipe or reading a device could block or
    // never end.
    if (status.type() != std::filesystem::file_type::regular) {
        return std::string("is ") + KindOf(status.type()) + ", not a file";
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // On failure file_size returns the largest possible value, so testing the size first would
    // report a nonsense length.
    if (ec) {
        return "cannot be read: " + ec.message();
    }
    if (size > kMaxBytes) {
        return "is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxBytes) +
               " a content file may hold";
    }
    return "";
}

std::optional<std::string> JsonFile::Read(const std::filesystem::path& path,
                                          std::vector<ContentError>& errors) {
    if (const std::string why = WhyNotReadable(path); !why.empty()) {
        errors.push_back({path.string(), "", why});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({path.string(), "", "cannot be read"});
        return std::nullopt;
    }
    // Bounded even if the file grows after the check.
    std::string text;
    char chunk[1 << 16];
    // The last, short read sets the stream to failed but still delivers bytes, hence the gcount
    // test. A file of 100000 bytes arrives as 65536, then 34464, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // A file of exactly kMaxBytes passes. The text overshoots the limit by at most one chunk
        // before it is dropped.
        if (text.size() > kMaxBytes) {
            errors.push_back(
                {path.string(), "", "grew beyond " + std::to_string(kMaxBytes) + " bytes while read"});
            return std::nullopt;
        }
    }
    return text;
}

// Counts open brackets in one pass without recursion, so the check itself cannot run out of stack.
// Depth 512 passes and the 513th open bracket fails. Syntax is not checked.
std::string JsonFile::TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string.
            i += c == '\\' ? 1 : 0;
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return "nested more than " + std::to_string(kMaxDepth) + " levels deep";
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

std::optional<nlohmann::json> JsonFile::Parse(std::string_view text, const std::string& file,
                                              std::vector<ContentError>& errors) {
    // With exceptions turned off, a failed parse returns a discarded value that says nothing about
    // the cause.
    Json root = Json::parse(text, nullptr, false);
    if (!root.is_discarded()) {
        return root;
    }
    FaultLocator locator;
    Json::sax_parse(text, &locator);
    errors.push_back({file, locator.pointer, "invalid JSON: " + locator.message});
    return std::nullopt;
}

std::optional<nlohmann::json> JsonFile::Load(const std::filesystem::path& path,
                                             std::vector<ContentError>& errors) {
    const std::optional<std::string> text = Read(path, errors);
    if (!text) {
        return std::nullopt;
    }
    // An empty file is read successfully and only fails here, as invalid JSON.
    return Parse(*text, path.string(), errors);
}

} // namespace engine
