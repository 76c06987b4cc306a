// The check that stands before the supervisor's login.
#pragma once

namespace tq {

/// True when the supervisor typed the password whose hash is the "supervisor" setting
/// (find_setting). A setting passed over is told ("SETTINGS IGNORED") and opens nothing;
/// without a setting it says how to set one ("NO PASSWORD"); a wrong password waits one second
/// and says "ACCESS DENIED"; leaving the box with "ESC" says nothing. The right password first
/// shows, once in the run, the settings passed over at start-up.
bool supervisor_check();

} // namespace tq
