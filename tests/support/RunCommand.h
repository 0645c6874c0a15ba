#pragma once

#include <string>

namespace test {

struct CommandResult {
    // The exit status, or -1 when the command did not exit normally.
    int exitCode = -1;
    // Standard output and standard error, interleaved.
    std::string output;
};

// Runs a shell command line and waits for it.
CommandResult RunCommand(const std::string& command);

// The game binary with `arguments` appended, for tests that go through the real command line.
std::string GameCommand(const std::string& arguments);

} // namespace test
