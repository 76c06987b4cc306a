// The box that asks for the supervisor password.
#pragma once

#include <string>

namespace tq {

enum class password_answer { right, wrong, cancelled };

/// Opens "PASSBOX.AID" at 10,26 and takes the password typed into its masked field "PASS"
/// ("RET" or "AOK"), read back without echo and checked against the crypt(3) hash, then
/// wiped. "ESC" closes the box without a check.
password_answer password_box(const std::string& hash);

} // namespace tq
