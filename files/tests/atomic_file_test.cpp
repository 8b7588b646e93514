// Saving replaces a file only once the new content is safely on the disk; every failure leaves
// the old file as it was and nothing beside it.
#include "files/atomic_file.h"

#include "files/tests/kbx_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::size_t entries_in(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReplaceFile, NewFileAndReplacedFileKeepNothingBeside)
{
    KbxTempFolder folder;
    EXPECT_EQ(replace_file(folder.wide("calc.kbx"), "ver=1\n"), IO_Error::Success);
    EXPECT_EQ(file_bytes(folder.file("calc.kbx")), "ver=1\n");

    fs::permissions(folder.file("calc.kbx"), fs::perms(0640));
    EXPECT_EQ(replace_file(folder.wide("calc.kbx"), "ver=1\nid_calc=DaysCalc\n"), IO_Error::Success);
    EXPECT_EQ(file_bytes(folder.file("calc.kbx")), "ver=1\nid_calc=DaysCalc\n");
    EXPECT_EQ(fs::status(folder.file("calc.kbx")).permissions(), fs::perms(0640));
    EXPECT_EQ(entries_in(folder.path()), 1u);
}

TEST(ReplaceFile, BackslashSeparatesFolders)
{
    KbxTempFolder folder;
    fs::create_directory(folder.file("sub"));
    std::wstring path = folder.wide("sub");
    path += L"\\calc.kbx";
    EXPECT_EQ(replace_file(path, "x\n"), IO_Error::Success);
    EXPECT_EQ(file_bytes(folder.file("sub") / "calc.kbx"), "x\n");
}

// Saving through a symbolic link changes the file it names and keeps the link.
TEST(ReplaceFile, SymbolicLinkIsFollowed)
{
    KbxTempFolder folder;
    folder.put("real.kbx", "old\n");
    fs::create_symlink(folder.file("real.kbx"), folder.file("link.kbx"));
    EXPECT_EQ(replace_file(folder.wide("link.kbx"), "new\n"), IO_Error::Success);
    EXPECT_TRUE(fs::is_symlink(folder.file("link.kbx")));
    EXPECT_EQ(file_bytes(folder.file("real.kbx")), "new\n");
}

TEST(ReplaceFile, PlaceThatCannotHoldTheFileGivesOpenFailed)
{
    KbxTempFolder folder;
    fs::create_directory(folder.file("a folder"));
    EXPECT_EQ(replace_file(folder.wide("missing/calc.kbx"), "x\n"), IO_Error::OpenFailed);
    EXPECT_EQ(replace_file(folder.wide("a folder"), "x\n"), IO_Error::OpenFailed);
    EXPECT_EQ(replace_file(L"", "x\n"), IO_Error::OpenFailed);
    EXPECT_TRUE(fs::is_directory(folder.file("a folder")));
    EXPECT_EQ(entries_in(folder.path()), 1u);
}

// A disk that fills up during the save: the write fails, the old file stays whole and the
// unfinished new one is removed. The file-size limit stands in for the full disk, in a child
// process so that nothing else of the tests is limited.
TEST(ReplaceFile, WriteFailureKeepsTheOldFile)
{
    KbxTempFolder folder;
    const std::string old_content = "ver=1\nid_calc=DaysCalc\n";
    folder.put("calc.kbx", old_content);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(replace_file(folder.wide("calc.kbx"), std::string(4096, 'x')));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), IO_Error::IoError);
    EXPECT_EQ(file_bytes(folder.file("calc.kbx")), old_content);
    EXPECT_EQ(entries_in(folder.path()), 1u);
}



// The new files of saves that were killed or crashed are removed at the next save of that file:
// only plain files of this user, named after this file, of a process that no longer runs.
TEST(ReplaceFile, LeftoversOfCopiesThatNoLongerRunAreRemoved)
{
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string gone = std::to_string(dead);
    KbxTempFolder folder;
    const auto put = [&](const std::string& name) { std::ofstream(folder.file(name)) << "half a save"; };
    put("calc.kbx.~" + gone + "-0");
    put("calc.kbx.~" + gone + "-17");
    const std::vector<std::string> kept = {
        "calc.kbx.~1-0",                // a copy that runs (process 1 always does)
        "other.kbx.~" + gone + "-0",    // another file's
        "calc.kbx.~" + gone + "-0.txt", // not the name a save gives
        "calc.kbx.~" + gone,
        "calc.kbx.~" + gone + "-1",     // a folder
        "calc.kbx.~" + gone + "-2",     // a link
    };
    for (std::size_t i = 0; i < 4; ++i) put(kept[i]);
    fs::create_directory(folder.file(kept[4]));
    fs::create_symlink(folder.file("other.kbx.~" + gone + "-0"), folder.file(kept[5]));
    ASSERT_EQ(replace_file(folder.wide("calc.kbx"), "ver=1\n"), IO_Error::Success);
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(folder.file(name)))) << name;
    EXPECT_FALSE(fs::exists(folder.file("calc.kbx.~" + gone + "-0")));
    EXPECT_FALSE(fs::exists(folder.file("calc.kbx.~" + gone + "-17")));
    EXPECT_EQ(entries_in(folder.path()), kept.size() + 1);
}

}  // namespace
