// The process's time zone set for the length of one test and restored however the test ends.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class ScopedTimeZone {
public:
    // tz in the POSIX form: "MSK-3" is three hours ahead of UTC.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* saved = std::getenv("TZ"))
            saved_ = saved;
        set(tz);
    }
    ~ScopedTimeZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    void set(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};
