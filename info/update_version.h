#pragma once
// The program's own version, as the about box's label `ver` shows it and
// the update check compares it.

namespace orvanta {

constexpr const char* kProgramVersion = "6.4";

}  // namespace orvanta
