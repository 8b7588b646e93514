// Hostile calculation files opened from the Open dialog, the recent-files list and the command
// line, over a calculation the user has open: the file error box with its code's text, the open
// calculation exactly as it was and still unmodified, and the recent list dropping only what
// cannot be opened.
#include "tests/reliability/app/program_fixture.h"

#include "shell/file_commands.h"
#include "shell/recent_files.h"

namespace {

using reliability_app::ProgramTest;
namespace fs = std::filesystem;

struct HostileFile {
    const char* name;
    std::string bytes;
};

std::string simple_with(const std::string& line, const std::string& replacement) {
    std::string text = reliability_app::saved_simple_file();
    const auto at = text.find(line);
    return text.replace(at, line.size(), replacement);
}

const std::vector<HostileFile>& hostile_files() {
    static const std::vector<HostileFile> files = {
        {"empty", ""},
        {"binary zeros", std::string(4096, '\0')},
        {"random bytes", "\x89PNG\r\n\x1a\n\xff\xfe\x00\x01garbage"},
        {"only its first line", "ver=1\n"},
        {"cut in the middle", reliability_app::saved_simple_file().substr(0, 60)},
        {"a day its month lacks", simple_with("start_date=20.4.2024", "start_date=31.2.2009")},
        {"an amount beyond a double", simple_with("amount=2500.000000", "amount=1e999")},
        {"an amount that is text", simple_with("amount=2500.000000", "amount=lots")},
        {"a rate that is not a number", simple_with("ymd_percent=12.000000", "ymd_percent=nan")},
        {"a kind out of range", simple_with("id_percent=0", "id_percent=-7")},
        {"a method out of range", simple_with("cond=0", "cond=99999999999")},
        {"a line a megabyte long", simple_with("amount=2500.000000", "amount=" + std::string(1 << 20, '7'))},
        {"another version", "ver=99\nid_calc=SimpleCalc\n"},
        {"an unknown kind", "ver=1\nid_calc=Tallimo\n"},
        {"a summary with more records than it holds",
         "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=20.000000\ncalc_Saturday=1\ncond=0\nend_date=1.1.2020\n"
         "count_recs=2147483647\n"},
        {"a summary with a negative count",
         "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=20.000000\ncalc_Saturday=1\ncond=0\nend_date=1.1.2020\n"
         "count_recs=-5\n"},
    };
    return files;
}

class HostileFiles : public ProgramTest {
protected:
    // The user's calculation: the saved file opened in the simple pane, not modified since.
    void open_users_calculation() {
        put(folder.path() / "users.kbx", reliability_app::saved_simple_file());
        ASSERT_TRUE(open_from_dialog(folder.path() / "users.kbx").empty());
        ASSERT_EQ(simple_text(IDC_SIMPLE_AMOUNT), L"2,500.00");
        before_ = simple_pane_texts();
    }
    // What a failed open must leave as it was.
    void expect_users_calculation_untouched(const std::string& what) {
        EXPECT_EQ(simple_pane_texts(), before_) << what;
        EXPECT_FALSE(simple_pane().modified) << what;
        EXPECT_EQ(simple_pane().file_name, path_of("users.kbx")) << what;
        EXPECT_EQ(shell().manager->current(), &simple_pane()) << what;
        hostile_input::expect_no_impossible_figure(simple_pane().hwnd, what);
    }
    // A file the program may open: then it shows it without an impossible figure. Otherwise the
    // error box and nothing changed.
    void expect_refused_or_shown(const std::vector<std::wstring>& said, const std::string& what) {
        if (said.empty()) {
            // Opened: the kind's pane shows it, with sound figures.
            CommonWnd* current = shell().manager->current();
            ASSERT_NE(current, nullptr) << what;
            hostile_input::expect_no_impossible_figure(current->hwnd, what);
            return;
        }
        ASSERT_EQ(said.size(), 1u) << what;
        EXPECT_TRUE(reliability_app::is_file_error_text(said[0])) << what;
        expect_users_calculation_untouched(what);
    }
    std::vector<std::wstring> before_;
};

TEST_F(HostileFiles, FromTheOpenDialogTheCommandLineAndTheRecentList) {
    start_program();
    for (const HostileFile& file : hostile_files()) {
        const fs::path path = folder.path() / "hostile.kbx";
        for (const char* from : {"open dialog", "command line", "recent list"}) {
            const std::string what = std::string(file.name) + ", from the " + from;
            open_users_calculation();
            put(path, file.bytes);
            std::vector<std::wstring> said;
            if (std::string(from) == "open dialog") {
                said = open_from_dialog(path);
            } else if (std::string(from) == "command line") {
                test_hooks::answer_message_boxes(IDOK);
                open_startup_file(shell(), from_utf8(path.string()));
                window_test_hooks::run_until_idle();
                said = box_texts();
            } else {
                // The file opened well once, so it is in the list; then it was spoilt.
                put(path, reliability_app::saved_simple_file());
                ASSERT_TRUE(open_from_dialog(path).empty()) << what;
                open_users_calculation();
                put(path, file.bytes);
                test_hooks::answer_message_boxes(IDOK);
                command(IDM_RECENT_FIRST + 1);
                said = box_texts();
                const auto recent = shell().recent.entries();
                const bool listed = std::find(recent.begin(), recent.end(), from_utf8(path.string())) != recent.end();
                EXPECT_EQ(listed, said.empty()) << what << ": only what cannot be opened leaves the list";
                EXPECT_NE(std::find(recent.begin(), recent.end(), path_of("users.kbx")), recent.end()) << what;
            }
            expect_refused_or_shown(said, what);
            test_hooks::stop_answering_message_boxes();
            if (said.empty()) command(IDM_NEW);
        }
    }
}

}  // namespace
