// The data files are read from the user's own copy once there is one, and the copy is made from
// the shipped file on first use.
#include "settings/data_files.h"

#include "calendar/calcs.h"
#include "calendar/holidays_file.h"
#include "platform/base/test_hooks.h"
#include "platform/base/tests/temp_folder.h"
#include "platform/base/tests/temp_registry.h"
#include "platform/base/text_convert.h"
#include "rates/rate_tables.h"
#include "settings/registry_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

namespace fs = std::filesystem;

// An environment variable set for one test and put back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because a later setenv may invalidate getenv's
        // pointer.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Just the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    // Empty means the variable was not set before, and the destructor then removes it instead of
    // leaving it blank.
    std::optional<std::string> old_;
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        test_hooks::set_module_path(from_utf8((program.path() / "tallimo").string()));
        std::ofstream(program.path() / "holidays.txt") << "ver=1\n[holidays]\n1.1.1990-2100\n";
        std::ofstream(program.path() / "rate.txt") << "[cbr]\n8.25\n[nds]\n20\n";
    }
    void TearDown() override { test_hooks::set_module_path(L""); }

    std::wstring wide(const fs::path& path) { return from_utf8(path.string()); }

    TempRegistry registry;
    TempFolder program{"data-files-program"};
    TempFolder home{"data-files-home"};
    // Must follow home, whose path it uses; being destroyed first, it also restores the
    // environment before the folders go. Nothing here creates "data", so ensure_user_data_file has
    // to make the whole chain.
    ScopedEnv xdg{"XDG_DATA_HOME", (home.path() / "data").c_str()};
};

TEST_F(DataFiles, TheShippedFileIsReadUntilTheUserHasACopy) {
    const fs::path own = home.path() / "data" / "tallimo" / "holidays.txt";
    EXPECT_EQ(user_data_folder(), wide(home.path() / "data" / "tallimo"));
    EXPECT_EQ(holidays_file_path(false), wide(program.path() / "holidays.txt"));

    EXPECT_EQ(ensure_user_data_file(L"holidays.txt"), wide(own));
    EXPECT_EQ(read_text(own), read_text(program.path() / "holidays.txt"));
    EXPECT_EQ(holidays_file_path(false), wide(own));

    // The user edits the copy: the program reads the edit, and a second request keeps it.
    std::ofstream(own) << "ver=1\n[holidays]\n8.3.1990-2100\n";
    // Were the shipped file copied again, 1.1 would replace the edited 8.3 and the month checked
    // below would be 1, not 3.
    EXPECT_EQ(ensure_user_data_file(L"holidays.txt"), wide(own));
    Calcs calcs;
    calcs.load_holidays();
    ASSERT_EQ(calcs.holidays().size(), 1u);
    EXPECT_EQ(calcs.holidays()[0].month, 3);
}

TEST_F(DataFiles, TheRatesFileToo) {
    ensure_user_data_file(L"rate.txt");
    std::ofstream(home.path() / "data" / "tallimo" / "rate.txt") << "[cbr]\n7.75\n[nds]\n18\n";
    RateTables rates;
    rates.load_rates();
    EXPECT_EQ(rates.refinancing_rates, std::vector<double>{7.75});
    // The user's copy was made under the name rate.txt alone, so the Russian-law name still
    // resolves to the program folder, even though SetUp puts no such file there.
    EXPECT_EQ(rates_file_path(true), wide(program.path() / "rate_ru.txt")) << "each law has its own copy";
}

TEST_F(DataFiles, NoCopyIsMadeOfAFileThatIsNotShipped) {
    // The folder is created before the copy fails, so the test checks for the missing file and not
    // for a missing folder.
    EXPECT_EQ(ensure_user_data_file(L"rate_ru.txt"), L"");
    EXPECT_FALSE(fs::exists(home.path() / "data" / "tallimo" / "rate_ru.txt"));
}

TEST_F(DataFiles, TheFolderComesFromHomeWithoutAnAbsoluteXdgDataHome) {
    ScopedEnv home_env{"HOME", home.path().c_str()};
    {
        // Overrides nest: leaving this block puts back the fixture's absolute path, which the next
        // override then removes.
        ScopedEnv relative{"XDG_DATA_HOME", "relative/data"};
        EXPECT_EQ(user_data_folder(), wide(home.path() / ".local" / "share" / "tallimo"));
    }
    ScopedEnv none{"XDG_DATA_HOME", nullptr};
    EXPECT_EQ(user_data_folder(), wide(home.path() / ".local" / "share" / "tallimo"));
    ScopedEnv no_home{"HOME", nullptr};
    EXPECT_EQ(user_data_folder(), L"");
    // Without a user folder, reading still falls back to the shipped file, while asking for a copy
    // answers with an empty path.
    EXPECT_EQ(data_file_path(L"holidays.txt"), wide(program.path() / "holidays.txt"));
    EXPECT_EQ(ensure_user_data_file(L"holidays.txt"), L"");
}

}  // namespace
