// A save lasts through a power cut at any moment only when its steps reach the disk in order: the
// new file is flushed before it is renamed over the old one, and the folder is flushed after the
// rename, so that the rename itself lasts. The system calls are recorded as they are made.
#include "calendar/calc_date.h"
#include "files/calc_files.h"
#include "platform/base/test_hooks.h"
#include "rates/days_calc.h"
#include "settings/registry_settings.h"
#include "tests/reliability/fault_support.h"
#include "tests/reliability/io_fault_hooks.h"

#include <functional>

namespace {

using reliability::TempFolder;

struct SaveCase {
    const char* name;
    const char* file;
    std::function<bool(const std::string& path)> save;
};

// The steps recorded for the file at `target`, with the new file beside it named "<new file>".
std::vector<std::string> steps_for(const std::string& target)
{
    const std::string folder = std::filesystem::path(target).parent_path().string();
    std::vector<std::string> steps;
    for (std::string step : io_faults::durable_steps()) {
        if (step.find(folder) == std::string::npos) continue;
        // The new file's name is the target's with a suffix of the saver's choosing.
        for (std::size_t at = step.find(target + "."); at != std::string::npos; at = step.find(target + ".", at)) {
            const std::size_t end = step.find(' ', at);
            step.replace(at, (end == std::string::npos ? step.size() : end) - at, "<new file>");
        }
        steps.push_back(step);
    }
    return steps;
}

TEST(DurableSave, TheNewFileIsFlushedThenRenamedThenItsFolderFlushed)
{
    const SaveCase cases[] = {
        {"a calculation file", "days.kbx",
         [](const std::string& path) {
             DaysCalc calc;
             calc.start_date = calc.end_date = CalcDate{1, 3, 2009};
             return write_days_calc(std::wstring(path.begin(), path.end()), calc) == IO_Error::Success;
         }},
        {"the settings store", "registry.reg",
         [](const std::string& path) {
             test_hooks::set_registry_file(path);
             const bool stored = reg_set_dword(HKEY_CURRENT_USER, L"Software\\Tallimo", L"Lang", 1);
             test_hooks::set_registry_file("");
             return stored;
         }},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string folder_path = std::filesystem::canonical(folder.path()).string();
        const std::string target = folder_path + "/" + c.file;
        // What was saved before: a store holds at least its header (anything else is no store
        // and is set aside, which is a save of its own).
        reliability::put_file(target, "Windows Registry Editor Version 5.00\n\n");
        io_faults::record_durable_steps();

        ASSERT_TRUE(c.save(target));

        const std::vector<std::string> steps = steps_for(target);
        io_faults::stop_recording_durable_steps();
        // The settings store may be replaced more than once for one setting (its key, then its
        // value); every replacement takes the three steps in this order.
        const std::vector<std::string> one_save{"fsync <new file>", "rename <new file> -> " + target,
                                                "fsync " + folder_path};
        ASSERT_FALSE(steps.empty());
        ASSERT_EQ(steps.size() % one_save.size(), 0u) << testing::PrintToString(steps);
        for (std::size_t at = 0; at < steps.size(); at += one_save.size())
            EXPECT_EQ(std::vector<std::string>(steps.begin() + at, steps.begin() + at + one_save.size()), one_save);
        EXPECT_NE(reliability::file_bytes(target), "Windows Registry Editor Version 5.00\n\n");
    }
}

} // namespace
