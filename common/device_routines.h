// Routines that use the machine directly: mouse pointer, printer status, files by wild card,
// and the speaker's tone sweeps.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tq {

void pointer_reset();
void pointer_show(bool on);
int pointer_x();     // -1 without mouse
int pointer_y();     // doubled on the CGA display; -1 without mouse
int pointer_left();  // 1 down, 0 up, -1 without mouse

/// 256 for a left click, otherwise the key's code (0 for an extended key: read the scan
/// code next).
int wait_key_or_click();

/// 1 when the printer is ready, 0 when not.
int printer_ready();

/// Deletes the ordinary files that match the wild-card pattern, apart from those `spared`
/// says to keep (it is asked of each name found; none is spared without it).
void delete_files(std::string_view pattern,
                  const std::function<bool(const std::string&)>& spared = nullptr);

void rising_sweep(int k);
void falling_sweep(int k);
void win_fanfare();

} // namespace tq
