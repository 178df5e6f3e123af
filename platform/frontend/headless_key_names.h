// Names of keys for test scripts: "Enter", "Esc", "F1", "Shift+F5", "Ctrl+PgUp", "Alt+X",
// "Alt+1", "Ctrl+S", "Shift+Tab", "Ctrl+Break" and the like, matched without regard to case,
// each standing for its BIOS key word.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// False when Name names no key.
bool KeyWordByName(std::string_view Name, uint16_t& KeyWord);

}  // namespace platform
