// The clock fixed for a test at an hour of a date (UTC): GetSystemTime reports it, and
// GetLocalTime it in the local time zone, until the test clears the clock.
#pragma once

#include "platform/base/test_hooks.h"

inline void fix_clock_at(int year, int month, int day, int hour = 0) {
    SYSTEMTIME now{};
    now.wYear = static_cast<WORD>(year);
    now.wMonth = static_cast<WORD>(month);
    now.wDay = static_cast<WORD>(day);
    now.wHour = static_cast<WORD>(hour);
    test_hooks::set_system_time(now);
}
