#pragma once

namespace app {

// The identity of the sources this program was built from: version, commit and, for a tree with
// changes, a hash of them. Two builds with the same id simulate alike.
const char* BuildId();

} // namespace app
