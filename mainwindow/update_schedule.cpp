/*
 * Counts distinct days in the settings store and formats the local date they are compared with.
 */
#include "mainwindow/update_schedule.h"

#include "mainwindow/options_values.h"

namespace orvanta {

bool CountDayOfUse(SettingsStore& settings, const std::string& today)
{
    int count = settings.Date_count();
    if (settings.Date() != today) {
        ++count;
        settings.SetDate_count(count);
        settings.SetDate(today);
    }
    if (count < UpdateIntervalDays(settings.Autoupdata()))
        return false;
    // The count restarts even with automatic checking off; the Updata setting decides only the
    // result.
    settings.SetDate_count(0);
    return settings.Updata();
}

std::string LocalDateText(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace orvanta
