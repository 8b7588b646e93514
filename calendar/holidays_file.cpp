#include "calendar/holidays_file.h"

#include "settings/law_setting.h"
#include "calendar/text_lines.h"
#include "platform/base/base_api.h"
#include "settings/data_files.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <string_view>

namespace {

// A line is read in pieces of at most this many characters; a longer line is taken as several.
constexpr std::size_t kPieceChars = 99;
constexpr std::string_view kHolidaysHeader = "[holidays]";
constexpr std::string_view kWorkdaysHeader = "[workdays]";

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Matches the text at p the way scanf's "%d" does: white space skipped, an optional sign, at least
// one decimal digit. A number beyond [low, high] is taken as the nearer end of the range, so a
// huge number never turns into a small valid one. Advances p past what was matched.
bool scan_number(const char*& p, long long low, long long high, long long& value) {
    const char* q = p;
    while (is_space(*q))
        ++q;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+')
        ++q;
    if (*q < '0' || *q > '9')
        return false;
    long long magnitude = 0;
    for (; *q >= '0' && *q <= '9'; ++q) {
        if (magnitude <= high - low)
            magnitude = magnitude * 10 + (*q - '0');
    }
    const long long signed_value = negative ? -magnitude : magnitude;
    value = signed_value < low ? low : signed_value > high ? high : signed_value;
    p = q;
    return true;
}

bool scan_literal(const char*& p, char c) {
    if (*p != c)
        return false;
    ++p;
    return true;
}

bool scan_short(const char*& p, std::int16_t& out) {
    long long v = 0;
    if (!scan_number(p, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), v))
        return false;
    out = static_cast<std::int16_t>(v);
    return true;
}

// "ver=%d": the version of the file's format.
bool scan_version(const std::string& line, int& version) {
    const char* p = line.c_str();
    long long v = 0;
    if (!scan_literal(p, 'v') || !scan_literal(p, 'e') || !scan_literal(p, 'r') || !scan_literal(p, '=') ||
        !scan_number(p, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
        return false;
    version = static_cast<int>(v);
    return true;
}

// "%hd.%hd.%hd-%hd": day, month, first year, last year; anything after the fourth number is ignored.
bool scan_entry(const std::string& line, HolidayEntry& entry) {
    const char* p = line.c_str();
    return scan_short(p, entry.day) && scan_literal(p, '.') && scan_short(p, entry.month) && scan_literal(p, '.') &&
           scan_short(p, entry.first_year) && scan_literal(p, '-') && scan_short(p, entry.last_year);
}

HolidaysFileResult end_of_input(const TextLines& lines) {
    return lines.failed() ? HolidaysReadError : HolidaysWrongFormat;
}

} // namespace

HolidaysFileResult read_holidays(const std::wstring& path, HolidayCalendar& calendar) {
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return HolidaysCannotOpen;
    TextLines lines(file);
    lines.detect_utf16_mark();
    calendar.holidays.clear();
    calendar.working_days.clear();

    std::string line;
    int version = 0;
    if (!lines.read_piece(kPieceChars, line))
        return end_of_input(lines);
    if (!scan_version(line, version))
        return HolidaysWrongFormat;
    if (version != 1)
        return HolidaysWrongVersion;
    if (!lines.read_piece(kPieceChars, line))
        return end_of_input(lines);
    if (!line.starts_with(kHolidaysHeader))
        return HolidaysWrongFormat;

    std::vector<HolidayEntry>* section = &calendar.holidays;
    while (lines.read_piece(kPieceChars, line)) {
        if (line.starts_with(kWorkdaysHeader)) {
            section = &calendar.working_days;
            continue;
        }
        HolidayEntry entry;
        if (!scan_entry(line, entry))
            return HolidaysWrongFormat;
        if (section == &calendar.working_days && entry.first_year != entry.last_year)
            return HolidaysWorkdayYears;
        section->push_back(entry);
    }
    return lines.failed() ? HolidaysReadError : HolidaysLoaded;
}

std::wstring holidays_file_path(bool russian_law) {
    return data_file_path(russian_law ? L"holidays_ru.txt" : L"holidays.txt");
}

HolidaysFileResult Calcs::read_holidays_file(const std::wstring& path) {
    HolidaysFileResult result = HolidaysLoaded;
    try {
        result = read_holidays(path, calendar_);
        index_calendar();
    } catch (const std::exception&) {
        // Out of memory part way: the lists and their index may no longer agree, so the count goes
        // on with an empty calendar (weekends only) rather than with one it does not see whole.
        calendar_ = {};
        index_ = {};
        result = HolidaysLoadError;
    }
    return result;
}

HolidaysFileResult Calcs::load_holidays() {
    // Building the path can fail only for want of memory; that is the load error too.
    std::wstring path;
    try {
        path = holidays_file_path(russian_law_selected());
    } catch (const std::exception&) {
        return HolidaysLoadError;
    }
    return read_holidays_file(path);
}
