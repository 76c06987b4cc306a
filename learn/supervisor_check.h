// The check that stands before the supervisor's login.
#pragma once

namespace tq {

/// True when the supervisor typed the password whose hash is the "supervisor" setting of
/// "tq.cfg". Without a setting it says how to set one ("NO PASSWORD"); a wrong password waits
/// one second and says "ACCESS DENIED"; leaving the box with "ESC" says nothing.
bool supervisor_check();

} // namespace tq
