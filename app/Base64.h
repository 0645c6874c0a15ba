#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// Standard base64 with padding, for binary data kept inside JSON (a replay's copy of the store).
std::string Base64Encode(std::string_view bytes);
// Nothing when `text` is not base64.
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace app
