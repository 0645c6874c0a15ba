#pragma once

namespace engine {

// While it lives, the process's standard error goes nowhere. Opening the audio device without a
// sound card makes the system's sound library print a screenful of its own complaints there; the
// reason the device did not open still comes back through SDL's error text.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved = -1;
};

} // namespace engine
