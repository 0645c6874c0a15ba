#pragma once

namespace game {

// Forgets what an earlier session of this process left in process-wide state (engine settings the
// scene sets, the once-per-launch services, the pointer's held flag), so that a session started after
// others plays exactly as the first one of a fresh launch. The screen is not touched: whoever starts
// a session picks it first.
void ResetSessionState();

} // namespace game
