// Saving a calculation when the disk fails it: a full file system, a read-only folder, a folder
// removed before saving, a path that is a folder. Each save answers its code, and the file that
// was there before is still there, byte for byte, with nothing left beside it.
#include "calculators/simple_calc.h"
#include "files/calc_files.h"
#include "rates/rate_tables.h"
#include "rates/days_calc.h"
#include "summary/complex_calc.h"
#include "tests/reliability/fault_support.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/mount.h>

namespace {

using reliability::ChildLimits;
using reliability::TempFolder;
namespace fs = std::filesystem;

// What a user saved before: it must survive every failed save over it.
constexpr std::string_view kOldFile =
    "ver=1\nid_calc=DaysCalc\nstart_date=1.2.2008\nend_date=1.3.2008\ncalc_first_day=1\n"
    "calc_Saturday=1\ncond=0\nenabled_calc_first_day=1\n";

// A summary calculation several pages long, so that a write runs into a full disk midway.
ComplexCalc long_summary()
{
    ComplexCalc calc;
    calc.end_date = CalcDate{31, 12, 2009};
    for (int i = 0; i < 40; ++i) {
        DebtRecord record;
        record.date = CalcDate{1, static_cast<std::int16_t>(i % 12 + 1), 2009};
        record.amount = i % 2 ? -1500.5 : 10000.0;
        record.ymd_percent = 13.0;
        record.doc_name = L"счет-фактура";
        record.doc_number = std::to_wstring(i);
        record.doc_rem = std::wstring(100, L'д');
        calc.records.append(record);
    }
    return calc;
}

SimpleCalc a_simple_calc()
{
    SimpleCalc calc;
    calc.start_date = CalcDate{1, 2, 2009};
    calc.end_date = CalcDate{3, 3, 2009};
    calc.amount = 1000.0;
    return calc;
}

DaysCalc a_days_calc()
{
    DaysCalc calc;
    calc.start_date = CalcDate{29, 2, 2008};
    calc.end_date = CalcDate{1, 3, 2009};
    return calc;
}

struct WriterCase {
    const char* name;
    std::function<IO_Error::ErrorCode(const std::wstring&)> save;
};

const WriterCase kWriters[] = {
    {"summary", [](const std::wstring& path) { return write_complex_calc(path, long_summary()); }},
    {"simple", [](const std::wstring& path) { return write_simple_calc(path, a_simple_calc()); }},
    {"days", [](const std::wstring& path) { return write_days_calc(path, a_days_calc()); }},
};

// Where a save goes and what must stay as it was.
struct Target {
    fs::path save_to;
    fs::path watched_folder;          // its names must not change
    std::optional<fs::path> old_file; // must keep kOldFile
    std::string skip;                 // why the fault cannot be made here
    std::shared_ptr<void> undo;       // undoes what the fault set up outside the folder
};

// A tmpfs of 64 KiB with the old file on it, filled to the last byte.
Target full_file_system(const TempFolder& folder)
{
    Target t;
    const fs::path disk = folder / "card";
    fs::create_directory(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
        t.skip = std::string("mounting a small file system is not permitted here (") + std::strerror(errno) +
                 "); the file-size limit stands in for a full disk";
        return t;
    }
    t.undo = std::shared_ptr<void>(nullptr, [disk](void*) { umount2(disk.c_str(), MNT_DETACH); });
    reliability::put_file(disk / "debt.kbx", kOldFile);
    const int fd = open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string page(4096, 'x');
    while (write(fd, page.data(), page.size()) > 0) {
    }
    while (write(fd, page.data(), 1) > 0) {
    }
    close(fd);
    t.save_to = disk / "debt.kbx";
    t.watched_folder = disk;
    t.old_file = t.save_to;
    return t;
}

Target old_file_in(const TempFolder& folder, mode_t file_mode, mode_t folder_mode)
{
    const fs::path dir = folder / "documents";
    fs::create_directory(dir);
    reliability::put_file(dir / "debt.kbx", kOldFile);
    chmod((dir / "debt.kbx").c_str(), file_mode);
    chmod(dir.c_str(), folder_mode);
    return {dir / "debt.kbx", dir, dir / "debt.kbx", {}, {}};
}

struct FaultCase {
    const char* name;
    std::function<Target(const TempFolder&)> prepare;
    ChildLimits child;
    IO_Error::ErrorCode expected;
};

const FaultCase kFaults[] = {
    {"full_disk", full_file_system, {}, IO_Error::IoError},
    {"file_size_limit_reached",
     [](const TempFolder& folder) { return old_file_in(folder, 0644, 0755); },
     {.file_size_limit = 64},
     IO_Error::IoError},
    {"over_a_file_in_a_read_only_folder",
     [](const TempFolder& folder) { return old_file_in(folder, 0666, 0555); },
     {.unprivileged = true},
     IO_Error::OpenFailed},
    {"new_file_in_a_read_only_folder",
     [](const TempFolder& folder) {
         Target t = old_file_in(folder, 0666, 0555);
         t.save_to = t.watched_folder / "new.kbx";
         return t;
     },
     {.unprivileged = true},
     IO_Error::OpenFailed},
    {"over_a_read_only_file",
     [](const TempFolder& folder) { return old_file_in(folder, 0444, 0777); },
     {.unprivileged = true},
     IO_Error::OpenFailed},
    {"folder_removed_before_saving",
     [](const TempFolder& folder) {
         Target t = old_file_in(folder, 0644, 0755);
         fs::remove_all(t.watched_folder);
         t.old_file.reset();
         t.watched_folder = folder.path();
         return t;
     },
     {},
     IO_Error::OpenFailed},
    {"path_is_a_folder",
     [](const TempFolder& folder) {
         const fs::path dir = folder / "debt.kbx";
         fs::create_directory(dir);
         reliability::put_file(dir / "inside.kbx", kOldFile);
         return Target{dir, dir, dir / "inside.kbx", {}, {}};
     },
     {},
     IO_Error::OpenFailed},
    {"path_through_a_file",
     [](const TempFolder& folder) {
         reliability::put_file(folder / "notes", kOldFile);
         return Target{folder / "notes" / "debt.kbx", folder.path(), folder / "notes", {}, {}};
     },
     {},
     IO_Error::OpenFailed},
};

void PrintTo(const WriterCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class SaveFaults : public ::testing::TestWithParam<std::tuple<WriterCase, FaultCase>> {};

TEST_P(SaveFaults, AnswersItsCodeAndKeepsTheOldFile)
{
    const auto& [writer, fault] = GetParam();
    TempFolder folder;
    const Target target = fault.prepare(folder);
    if (!target.skip.empty()) GTEST_SKIP() << target.skip;
    const auto names_before = reliability::names_in(target.watched_folder);

    const int code = reliability::run_in_child(fault.child, [&] { return writer.save(target.save_to.wstring()); });

    EXPECT_EQ(code, fault.expected);
    if (target.old_file) {
        EXPECT_EQ(reliability::file_bytes(*target.old_file), kOldFile);
    }
    EXPECT_EQ(reliability::names_in(target.watched_folder), names_before) << "something was left beside the file";
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveFaults, ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Once the fault is gone the same save goes through: the failure was the disk's, not a state the
// writer got stuck in.
TEST(SaveFaults, SavesOnceTheFolderIsWritableAgain)
{
    TempFolder folder;
    const Target target = old_file_in(folder, 0666, 0555);
    ASSERT_EQ(reliability::run_in_child({.unprivileged = true},
                                        [&] { return write_complex_calc(target.save_to.wstring(), long_summary()); }),
              IO_Error::OpenFailed);
    chmod(target.watched_folder.c_str(), 0777);
    EXPECT_EQ(reliability::run_in_child({.unprivileged = true},
                                        [&] { return write_complex_calc(target.save_to.wstring(), long_summary()); }),
              IO_Error::Success);
    ComplexCalc read_back;
    const RateTables rates;
    EXPECT_EQ(read_complex_calc(target.save_to.wstring(), read_back, rates), IO_Error::Success);
    EXPECT_EQ(read_back.records.size(), 40u);
}

} // namespace
