// Every file command on file and folder names as users write them: Cyrillic, spaces, "№", emoji
// and combining marks. Open, Save, Save As, the report in each format with the name it offers,
// and the recent files each take the name whole and keep every character of it.
#include "tests/reliability/app/program_fixture.h"

#include "dialogs/tests/rates_ui_support.h"
#include "shell/recent_files.h"

#include <algorithm>

namespace {

using reliability_app::ProgramTest;
namespace fs = std::filesystem;

struct Name {
    const wchar_t* folder;
    const wchar_t* file;  // without its extension
};

const Name kNames[] = {
    {L"дела", L"иск"},
    {L"папка с делами", L"иск № 1"},
    {L"emoji 😀", L"😀 claim"},
    {L"и\u0306 combining", L"и\u0306ск е\u0308"},  // й and ё written with their combining marks
    {L"Straße", L"ß"},
};

constexpr const char* kSummary =
    "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=18.000000\ncalc_Saturday=1\ncond=0\nend_date=1.7.2009\n"
    "count_recs=1\ndate=1.1.2009\nid_percent=0\nymd_percent=10.000000\ndenom_days=365\namount=1000.000000\n"
    "doc_name=счёт\ndoc_number=12\ndoc_date=30.12.2008\ndoc_rem=\n";

struct Output {
    int radio;
    const wchar_t* extension;
    const char* starts;  // the first bytes of the file
};

const Output kOutputs[] = {
    {IDC_REPORT_PDF, L"pdf", "%PDF-"},
    {IDC_REPORT_HTML, L"html", "<"},
    {IDC_REPORT_CSV, L"csv", ""},
};

class NamesInAnyScript : public ProgramTest {
protected:
    void TearDown() override {
        test_hooks::stop_answering_file_dialogs();
        ProgramTest::TearDown();
    }
    CalcWnd& summary_pane() const { return *app_panes()[0]; }
    // The path as the file system names it: UTF-8 bytes, no conversion on the way.
    static fs::path native(const std::wstring& path) { return fs::path(to_utf8(path)); }
    std::wstring in_folder(const Name& n, const std::wstring& file) const {
        return from_utf8(folder.path().string()) + L"/" + n.folder + L"/" + file;
    }
    // Calculation > Report... with the format's radio tapped and OK; the name the save dialog offered.
    std::wstring report_as(const Output& o, const std::wstring& path) {
        test_hooks::answer_file_dialogs(path);
        rates_ui::when_dialog_is_up([&o](HWND dialog) {
            rates_ui::tap(GetDlgItem(dialog, o.radio));
            rates_ui::tap_soft_key(dialog, 0);
        });
        command(IDM_REPORT);
        window_test_hooks::run_until_idle();
        const auto asked = test_hooks::file_dialog_calls();
        return asked.empty() ? L"" : asked.back().initial_name;
    }
};

TEST_F(NamesInAnyScript, EveryFileCommandKeepsTheNameWhole) {
    start_program();
    test_hooks::answer_message_boxes(IDOK);
    for (const Name& n : kNames) {
        const std::wstring claim = in_folder(n, std::wstring(n.file) + L".kbx");
        fs::create_directories(native(claim).parent_path());
        put(native(claim), kSummary);

        test_hooks::answer_file_dialogs(claim);
        command(IDM_OPEN);
        EXPECT_EQ(summary_pane().file_name, claim);
        EXPECT_EQ(shell().recent.most_recent(), claim);

        command(IDM_SAVE);
        EXPECT_EQ(bytes_of(native(claim)), kSummary) << "saved over itself";

        for (const Output& o : kOutputs) {
            const std::wstring offered = std::wstring(n.file) + L"." + o.extension;
            const std::wstring report = in_folder(n, offered);
            EXPECT_EQ(report_as(o, report), offered) << "the calculation's own name, its extension changed";
            const std::string written = bytes_of(native(report));
            EXPECT_FALSE(written.empty()) << to_utf8(report);
            EXPECT_EQ(written.rfind(o.starts, 0), 0u) << to_utf8(report);
        }

        const std::wstring copy = in_folder(n, std::wstring(n.file) + L" (копия).kbx");
        test_hooks::answer_file_dialogs(copy);
        command(IDM_SAVE_AS);
        EXPECT_EQ(bytes_of(native(copy)), kSummary);
        EXPECT_EQ(summary_pane().file_name, copy);

        // The recent files: the older one opens again from the list and from the stored settings.
        command(IDM_NEW);
        command(IDM_RECENT_FIRST + 1);
        EXPECT_EQ(summary_pane().file_name, claim);
        std::vector<std::wstring> stored;
        for (int i = 0; i < 8; ++i)
            if (auto entry = stored_string(L"Last file" + std::to_wstring(i))) stored.push_back(*entry);
        EXPECT_NE(std::find(stored.begin(), stored.end(), claim), stored.end());
        EXPECT_NE(std::find(stored.begin(), stored.end(), copy), stored.end());
    }
    EXPECT_EQ(box_texts(), std::vector<std::wstring>{}) << "no file error, no other box";
}

}  // namespace
