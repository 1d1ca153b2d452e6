#pragma once
// The automatic update check's schedule: the days the program is used are
// counted in Se001.ini (Date, Date_count), and when the count reaches the
// interval chosen in Options the count restarts and the check is due.

#include <ctime>
#include <string>

#include "core/settings_store.h"

namespace orvanta {

// Counts today as a day of use (once per distinct date) and restarts the
// count when it has reached the interval. True when the automatic check is
// to run now: the count restarted and automatic checking is on.
bool CountDayOfUse(SettingsStore& settings, const std::string& today);

// The local date of t as "YYYY-MM-DD".
std::string LocalDateText(std::time_t t);

}  // namespace orvanta
