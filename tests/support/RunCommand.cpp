/*
 * Runs shell command lines through popen and collects their output and exit status.
 */
#include "tests/support/RunCommand.h"

#include <cstdio>

#include <sys/wait.h>

namespace test {

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    // In a pipeline or `;` list the redirection applies to the last command alone.
    const std::string withErrors = command + " 2>&1";
    FILE* pipe = ::popen(withErrors.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = ::pclose(pipe);
    // `exit 3` gives 3; a shell killed by a signal leaves -1.
    if (status != -1 && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

std::string GameCommand(const std::string& arguments) {
    return std::string(SLINGDASH_BINARY) + " " + arguments;
}

} // namespace test
