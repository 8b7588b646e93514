// GetSystemTime: the real UTC clock, or the fixed time a test has set.
#include "platform/base/base_api.h"
#include "platform/base/test_hooks.h"

#include <ctime>
#include <mutex>
#include <optional>

namespace {

std::mutex clock_mutex;
std::optional<SYSTEMTIME> fixed_time;

}  // namespace

void GetSystemTime(SYSTEMTIME* out) {
    if (!out) return;
    {
        std::lock_guard lock(clock_mutex);
        if (fixed_time) {
            *out = *fixed_time;
            return;
        }
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    out->wYear = static_cast<WORD>(utc.tm_year + 1900);
    out->wMonth = static_cast<WORD>(utc.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(utc.tm_wday);
    out->wDay = static_cast<WORD>(utc.tm_mday);
    out->wHour = static_cast<WORD>(utc.tm_hour);
    out->wMinute = static_cast<WORD>(utc.tm_min);
    // A leap second (tm_sec 60) is reported as the last second of the minute.
    out->wSecond = static_cast<WORD>(utc.tm_sec > 59 ? 59 : utc.tm_sec);
    out->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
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
