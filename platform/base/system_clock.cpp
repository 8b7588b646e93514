// GetSystemTime and GetLocalTime: the real clock, or the fixed time a test has set.
#include "platform/base/base_api.h"
#include "platform/base/test_hooks.h"

#include <ctime>
#include <mutex>
#include <optional>

namespace {

std::mutex clock_mutex;
std::optional<SYSTEMTIME> fixed_time;

struct Instant {
    std::time_t seconds;
    WORD milliseconds;
};

// Now, or the fixed UTC time read back as the moment it names.
Instant current_instant() {
    {
        std::lock_guard lock(clock_mutex);
        if (fixed_time) {
            std::tm utc{};
            utc.tm_year = fixed_time->wYear - 1900;
            utc.tm_mon = fixed_time->wMonth - 1;
            utc.tm_mday = fixed_time->wDay;
            utc.tm_hour = fixed_time->wHour;
            utc.tm_min = fixed_time->wMinute;
            utc.tm_sec = fixed_time->wSecond;
            return {timegm(&utc), fixed_time->wMilliseconds};
        }
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {now.tv_sec, static_cast<WORD>(now.tv_nsec / 1000000)};
}

void fill(const std::tm& tm, WORD milliseconds, SYSTEMTIME* out) {
    out->wYear = static_cast<WORD>(tm.tm_year + 1900);
    out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    out->wDay = static_cast<WORD>(tm.tm_mday);
    out->wHour = static_cast<WORD>(tm.tm_hour);
    out->wMinute = static_cast<WORD>(tm.tm_min);
    // A leap second (tm_sec 60) is reported as the last second of the minute.
    out->wSecond = static_cast<WORD>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
    out->wMilliseconds = milliseconds;
}

}  // namespace

void GetSystemTime(SYSTEMTIME* out) {
    if (!out) return;
    {
        // The fixed time is reported exactly as the test gave it.
        std::lock_guard lock(clock_mutex);
        if (fixed_time) {
            *out = *fixed_time;
            return;
        }
    }
    const Instant now = current_instant();
    std::tm utc{};
    gmtime_r(&now.seconds, &utc);
    fill(utc, now.milliseconds, out);
}

void GetLocalTime(SYSTEMTIME* out) {
    if (!out) return;
    const Instant now = current_instant();
    std::tm local{};
    localtime_r(&now.seconds, &local);
    fill(local, now.milliseconds, out);
}

namespace test_hooks {

void set_system_time(const SYSTEMTIME& utc) {
    std::lock_guard lock(clock_mutex);
    fixed_time = utc;
}

void clear_system_time() {
    std::lock_guard lock(clock_mutex);
    fixed_time.reset();
}

}  // namespace test_hooks
