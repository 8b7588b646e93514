#include "platform/base/base_api.h"
#include "platform/base/test_hooks.h"
#include "platform/base/tests/scoped_time_zone.h"
#include "platform/base/tests/temp_folder.h"
#include "platform/base/text_convert.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

TEST(SystemClock, FixedTimeUntilCleared) {
    const SYSTEMTIME fixed{2024, 2, 4, 29, 23, 59, 58, 999};
    test_hooks::set_system_time(fixed);
    SYSTEMTIME now{};
    GetSystemTime(&now);
    EXPECT_EQ(std::memcmp(&now, &fixed, sizeof now), 0);

    test_hooks::clear_system_time();
    // The same clock the system time reads: time() may run on a coarser one that still shows the
    // second before.
    const auto realtime_seconds = [] {
        timespec at{};
        clock_gettime(CLOCK_REALTIME, &at);
        return at.tv_sec;
    };
    const std::time_t before = realtime_seconds();
    GetSystemTime(&now);
    const std::time_t after = realtime_seconds();
    std::tm tm{};
    tm.tm_year = now.wYear - 1900;
    tm.tm_mon = now.wMonth - 1;
    tm.tm_mday = now.wDay;
    tm.tm_hour = now.wHour;
    tm.tm_min = now.wMinute;
    tm.tm_sec = now.wSecond;
    const std::time_t reported = timegm(&tm);
    EXPECT_GE(reported, before);
    EXPECT_LE(reported, after);
    EXPECT_EQ(now.wDayOfWeek, tm.tm_wday) << "timegm recomputes the weekday of the reported date";
}

// The local time is the fixed UTC time moved by the time zone, across a day boundary both ways.
TEST(SystemClock, LocalTimeFollowsTheTimeZone) {
    ScopedTimeZone zone("UTC0");
    struct Case {
        const char* tz;  // POSIX form: the offset is what is added to local time to give UTC
        SYSTEMTIME utc;
        WORD year, month, day, hour, weekday;
    };
    const Case cases[] = {
        {"MSK-3", {2024, 9, 0, 8, 22, 30, 15, 250}, 2024, 9, 9, 1, 1},
        {"EST5", {2024, 9, 1, 9, 2, 0, 0, 0}, 2024, 9, 8, 21, 0},
        {"UTC0", {2024, 12, 2, 31, 23, 59, 59, 999}, 2024, 12, 31, 23, 2},
        {"MSK-3", {2024, 12, 2, 31, 23, 0, 0, 0}, 2025, 1, 1, 2, 3},
    };
    for (const Case& c : cases) {
        zone.set(c.tz);
        test_hooks::set_system_time(c.utc);
        SYSTEMTIME local{};
        GetLocalTime(&local);
        EXPECT_EQ(local.wYear, c.year) << c.tz;
        EXPECT_EQ(local.wMonth, c.month) << c.tz;
        EXPECT_EQ(local.wDay, c.day) << c.tz;
        EXPECT_EQ(local.wHour, c.hour) << c.tz;
        EXPECT_EQ(local.wMinute, c.utc.wMinute) << c.tz;
        EXPECT_EQ(local.wSecond, c.utc.wSecond) << c.tz;
        EXPECT_EQ(local.wMilliseconds, c.utc.wMilliseconds) << c.tz;
        EXPECT_EQ(local.wDayOfWeek, c.weekday) << c.tz;
        SYSTEMTIME utc{};
        GetSystemTime(&utc);
        EXPECT_EQ(utc.wDay, c.utc.wDay) << "the system time stays UTC";
    }
    test_hooks::clear_system_time();
}

std::wstring real_executable() {
    return from_utf8(std::filesystem::read_symlink("/proc/self/exe").string());
}

TEST(ModulePath, ReportsTheExecutableOrTheTestsChoice) {
    wchar_t buf[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
    EXPECT_EQ(std::wstring(buf, n), real_executable());
    EXPECT_EQ(module_directory(), std::filesystem::path(real_executable()).parent_path().wstring());

    test_hooks::set_module_path(L"/tmp/Талимо/tallimo");
    const struct {
        DWORD size;
        DWORD result;
        std::wstring text;
    } cases[] = {
        {MAX_PATH, 19, L"/tmp/Талимо/tallimo"},
        {20, 19, L"/tmp/Талимо/tallimo"},
        {19, 19, L"/tmp/Талимо/tallim"},  // cut: the full size is answered
        {1, 1, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetModuleFileNameW(nullptr, buf, c.size), c.result) << c.size;
        EXPECT_EQ(std::wstring(buf), c.text) << c.size;
    }
    EXPECT_EQ(module_directory(), L"/tmp/Талимо");
    test_hooks::set_module_path(L"");
    EXPECT_EQ(module_directory(), std::filesystem::path(real_executable()).parent_path().wstring());
}

TEST(MessageBox, AnsweredByTestThenPresenterThenStandardError) {
    test_hooks::answer_message_boxes(IDNO);
    const HWND owner = reinterpret_cast<HWND>(0x40);
    EXPECT_EQ(MessageBoxW(owner, L"Сохранить изменения?", L"Tallimo", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDNO);
    const auto calls = test_hooks::message_box_calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].owner, owner);
    EXPECT_EQ(calls[0].text, L"Сохранить изменения?");
    EXPECT_EQ(calls[0].caption, L"Tallimo");
    EXPECT_EQ(calls[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(calls[1].text, L"");
    test_hooks::stop_answering_message_boxes();

    std::wstring shown;
    set_message_box_presenter([&](HWND, LPCWSTR text, LPCWSTR, UINT) {
        shown = text;
        return IDCANCEL;
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Waiting real number", L"Error", MB_ICONERROR), IDCANCEL);
    EXPECT_EQ(shown, L"Waiting real number");
    set_message_box_presenter(nullptr);

    const struct {
        UINT type;
        int answer;
    } first_buttons[] = {{MB_OK | MB_ICONERROR, IDOK}, {MB_OKCANCEL, IDOK}, {MB_YESNO, IDYES}, {MB_YESNOCANCEL, IDYES}};
    for (const auto& c : first_buttons) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxW(nullptr, L"Ошибка чтения", L"Ошибка", c.type), c.answer) << c.type;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ошибка: Ошибка чтения\n");
    }
}

TEST(ActiveWindow, ComesFromTheWindowLayer) {
    EXPECT_EQ(GetActiveWindow(), nullptr);
    const HWND window = reinterpret_cast<HWND>(0x1234);
    set_active_window_provider([&] { return window; });
    EXPECT_EQ(GetActiveWindow(), window);
    set_active_window_provider(nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST(WideFile, OpensByWidePathWithEitherSeparator) {
    const TempFolder temp("tallimo-file");
    const std::filesystem::path& folder = temp.path();
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directory(folder / "расчёты");
    const std::wstring wide_folder = from_utf8(folder.string());

    std::FILE* f = _wfopen((wide_folder + L"\\расчёты\\долг.kbx").c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    std::fputs("ver=1\n", f);
    std::fclose(f);
    std::ifstream in(folder / "расчёты" / "долг.kbx");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "ver=1");

    EXPECT_EQ(_wfopen((wide_folder + L"/нет.kbx").c_str(), L"r"), nullptr);
    EXPECT_EQ(_wfopen((wide_folder + L"\\расчёты").c_str(), L"r"), nullptr) << "a folder is no file";
    EXPECT_EQ(_wfopen((wide_folder + L"\\расчёты").c_str(), L"w"), nullptr) << "a folder is no file";
    // A named pipe would block the reader until another process wrote to it.
    ASSERT_EQ(mkfifo((folder / "pipe.kbx").c_str(), 0600), 0);
    EXPECT_EQ(_wfopen((wide_folder + L"/pipe.kbx").c_str(), L"r"), nullptr);
    EXPECT_EQ(_wfopen(L"", L"r"), nullptr);
    EXPECT_EQ(_wfopen(nullptr, L"r"), nullptr);
}

}  // namespace
