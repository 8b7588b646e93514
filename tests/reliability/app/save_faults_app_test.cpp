// Saving from the program when the disk fails it: a full file system, a read-only one, a folder
// removed before saving, and Save As over a folder. Each shows the file error box, leaves the
// calculation modified so that closing asks again, and leaves the old file byte for byte with
// nothing beside it.
#include "tests/reliability/app/program_fixture.h"
#include "tests/reliability/fault_support.h"

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using reliability_app::ProgramTest;
namespace fs = std::filesystem;

// A small file system of its own at `disk`, unmounted again when the case ends.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& disk) : disk_(disk) {
        fs::create_directories(disk_);
        mounted_ = mount("tmpfs", disk_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0;
        if (!mounted_) why_not_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) umount2(disk_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_not_; }
    // Fills it to the last byte.
    void fill() const {
        const int fd = open((disk_ / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string page(4096, 'x');
        while (write(fd, page.data(), page.size()) > 0) {
        }
        while (write(fd, page.data(), 1) > 0) {
        }
        close(fd);
    }
    bool make_read_only() const {
        return mount("tmpfs", disk_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }

private:
    fs::path disk_;
    bool mounted_ = false;
    std::string why_not_;
};

struct SaveFault {
    const char* name;
    bool on_small_disk;
    // Spoils the place after the file was opened; the path Save As is answered with, or empty
    // for Save onto the opened file.
    std::function<fs::path(const SmallDisk& disk, const fs::path& folder)> spoil;
    bool old_file_stays;
};

const SaveFault kFaults[] = {
    {"a full disk", true, [](const SmallDisk& disk, const fs::path&) { disk.fill(); return fs::path(); }, true},
    {"a read-only disk", true,
     [](const SmallDisk& disk, const fs::path&) {
         EXPECT_TRUE(disk.make_read_only());
         return fs::path();
     },
     true},
    {"the folder removed", false,
     [](const SmallDisk&, const fs::path& folder) {
         fs::remove_all(folder);
         return fs::path();
     },
     false},
    {"Save As over a folder", false,
     [](const SmallDisk&, const fs::path& folder) {
         fs::create_directory(folder / "folder.kbx");
         return folder / "folder.kbx";
     },
     true},
};

class ProgramSaveFaults : public ProgramTest {};

TEST_F(ProgramSaveFaults, ShowTheErrorKeepTheCalculationModifiedAndTheOldFile) {
    start_program();
    for (const SaveFault& fault : kFaults) {
        const fs::path place = folder.path() / (fault.on_small_disk ? "card" : "documents");
        SmallDisk disk(fault.on_small_disk ? place : folder.path() / "unused");
        if (fault.on_small_disk && !disk.mounted()) {
            std::cout << fault.name << ": skipped, mounting a small file system is not permitted here ("
                      << disk.why_not() << ")\n";
            continue;
        }
        fs::create_directories(place);
        const fs::path file = place / "debt.kbx";
        put(file, reliability_app::saved_simple_file());
        ASSERT_TRUE(open_from_dialog(file).empty()) << fault.name;
        pane_tests::type_over(GetDlgItem(simple_pane().hwnd, IDC_SIMPLE_AMOUNT), QStringLiteral("3000"));
        ASSERT_TRUE(simple_pane().modified) << fault.name;
        const fs::path save_as = fault.spoil(disk, place);
        const auto names_before = reliability::names_in(place);

        test_hooks::answer_message_boxes(IDYES);  // "replace it?" for Save As, then the error box
        if (save_as.empty()) {
            command(IDM_SAVE);
        } else {
            test_hooks::answer_file_dialogs(from_utf8(save_as.string()));
            command(IDM_SAVE_AS);
        }
        const auto said = box_texts();
        ASSERT_FALSE(said.empty()) << fault.name << ": no error box";
        EXPECT_TRUE(reliability_app::is_file_error_text(said.back())) << fault.name;
        EXPECT_TRUE(simple_pane().modified) << fault.name;
        EXPECT_EQ(simple_text(IDC_SIMPLE_AMOUNT), L"3000") << fault.name;
        if (fault.old_file_stays) {
            EXPECT_EQ(bytes_of(file), reliability_app::saved_simple_file()) << fault.name;
            EXPECT_EQ(reliability::names_in(place), names_before) << fault.name << ": something was left beside the file";
        }

        // Closing asks again; Cancel keeps the window.
        test_hooks::answer_message_boxes(IDCANCEL);
        SendMessageW(main, WM_CLOSE, 0, 0);
        window_test_hooks::run_until_idle();
        EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"Save changes?"}) << fault.name;
        ASSERT_TRUE(IsWindow(main)) << fault.name;
        simple_pane().modified = false;
        test_hooks::answer_message_boxes(IDOK);
        fs::remove_all(folder.path() / "documents");
    }
}

// A field that does not read stops Save and Save As before anything is asked or written: the
// user sees the field's message and nothing else, the file stays as it was, and the calculation
// stays modified.
TEST_F(ProgramSaveFaults, AFieldThatDoesNotReadStopsTheSaveWithItsMessageAlone) {
    start_program();
    const fs::path file = folder.path() / "debt.kbx";
    put(file, reliability_app::saved_simple_file());
    ASSERT_TRUE(open_from_dialog(file).empty());
    pane_tests::type_over(GetDlgItem(simple_pane().hwnd, IDC_SIMPLE_AMOUNT), QStringLiteral("three"));
    for (const int save : {IDM_SAVE, IDM_SAVE_AS}) {
        test_hooks::answer_message_boxes(IDOK);
        test_hooks::answer_file_dialogs(from_utf8((folder.path() / "other.kbx").string()));
        command(save);
        EXPECT_EQ(box_texts(), std::vector<std::wstring>{L"Waiting real number"}) << save;
        EXPECT_TRUE(test_hooks::file_dialog_calls().empty()) << save << ": no name is asked for";
        EXPECT_EQ(bytes_of(file), reliability_app::saved_simple_file()) << save;
        EXPECT_FALSE(fs::exists(folder.path() / "other.kbx")) << save;
        EXPECT_TRUE(simple_pane().modified) << save;
    }
    simple_pane().modified = false;
}

}  // namespace
