/*
 * On Linux, points the standard error descriptor at /dev/null and puts the saved one back on
 * destruction; elsewhere it does nothing.
 */
#include "engine/audio/QuietStandardError.h"

#include <cstdio>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

QuietStandardError::QuietStandardError() {
#if defined(__linux__)
    std::fflush(stderr);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0) {
        return;
    }
    _saved = ::dup(STDERR_FILENO);
    if (_saved >= 0 && ::dup2(sink, STDERR_FILENO) < 0) {
        ::close(_saved);
        // Tells the destructor there is nothing to restore.
        _saved = -1;
    }
    ::close(sink);
#endif
}

QuietStandardError::~QuietStandardError() {
#if defined(__linux__)
    if (_saved < 0) {
        return;
    }
    std::fflush(stderr);
    ::dup2(_saved, STDERR_FILENO);
    ::close(_saved);
#endif
}

} // namespace engine
