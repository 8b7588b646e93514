// The holidays file: "ver=1", a "[holidays]" line, holiday entries day.month.firstyear-lastyear,
// then optionally "[workdays]" and the weekend days made working days, one year each. UTF-16
// little-endian with its byte-order mark, or 8-bit text.
#pragma once

#include "calendar/calcs.h"

#include <string>

// What reading a holidays file came to; holidays_message (texts/localization.h) names each failure.
enum HolidaysFileResult : int {
    HolidaysLoaded = 0,
    HolidaysCannotOpen = 1,
    HolidaysWrongFormat = 2,
    HolidaysWrongVersion = 3,
    HolidaysReadError = 4,
    HolidaysWorkdayYears = 5,
    // Anything else that stops a load, such as running out of memory.
    HolidaysLoadError = 66,
};

// Reads the file at path into the calendar and shows nothing. A file that cannot be opened leaves
// the calendar as it was; otherwise both lists are emptied first, and on a faulty line the entries
// before it stay. May throw std::bad_alloc.
HolidaysFileResult read_holidays(const std::wstring& path, HolidayCalendar& calendar);

// The holidays file for a law setting, holidays_ru.txt under Russian law and holidays.txt
// otherwise: the user's own copy when there is one, else the shipped file beside the executable.
std::wstring holidays_file_path(bool russian_law);
