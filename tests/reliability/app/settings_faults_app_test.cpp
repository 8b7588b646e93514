// The settings store failing under the running program: its file made unreadable, its folder
// made read-only, its folder replaced by a file. The program goes on with the settings it has
// (the language it started in, the law the menu shows, the recent list of the menu), tells the
// user once, in the running language, that settings cannot be kept, and leaves the store file
// byte for byte as it was.
#include "tests/reliability/app/program_fixture.h"
#include "tests/reliability/fault_support.h"

#include "panes/figure_text.h"
#include "settings/law_setting.h"
#include "texts/localization.h"
#include "settings/registry_settings.h"

#include "platform/window/window_test_hooks.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <sys/fsuid.h>

namespace {

using reliability_app::ProgramTest;
namespace fs = std::filesystem;

constexpr int kLanguageSubmenu = 8;
constexpr int kLawSubmenu = 10;
constexpr int kRecentSubmenu = 6;

const std::wstring kNotKept[] = {
    L"Can't save settings: the settings file can't be read or written. Changes made now will not be kept.",
    L"Не могу сохранить настройки: файл настроек недоступен для чтения или записи. Сделанные сейчас изменения не сохранятся.",
};

// Root reads and writes whatever the permission bits say. While a fault must count, this
// thread's file access is checked as nobody's, as it would be for an ordinary user (the
// program's registry calls all run on this thread).
class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        if (!reliability::running_as_root()) return;
        setfsgid(reliability::kNobody);
        setfsuid(reliability::kNobody);
    }
    ~AsOrdinaryUser() {
        if (!reliability::running_as_root()) return;
        setfsuid(0);
        setfsgid(0);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
};

struct StoreFault {
    const char* name;
    int language;
    // Spoils the store in its folder; the file that then holds what the store held.
    fs::path (*spoil)(const fs::path& store);
    // Gives the store back as it was.
    void (*mend)(const fs::path& store);
};

const StoreFault kFaults[] = {
    {"the file unreadable", 0,
     [](const fs::path& store) {
         chmod(store.c_str(), 0);
         return store;
     },
     [](const fs::path& store) { chmod(store.c_str(), 0644); }},
    {"the folder read-only", 1,
     [](const fs::path& store) {
         chmod(store.parent_path().c_str(), 0555);
         return store;
     },
     [](const fs::path& store) { chmod(store.parent_path().c_str(), 0755); }},
    {"the folder replaced by a file", 0,
     [](const fs::path& store) {
         const fs::path folder = store.parent_path();
         fs::rename(folder, folder.string() + ".moved");
         reliability::put_file(folder, "not a folder\n");
         return fs::path(folder.string() + ".moved") / store.filename();
     },
     [](const fs::path& store) {
         const fs::path folder = store.parent_path();
         fs::remove(folder);
         fs::rename(folder.string() + ".moved", folder);
     }},
};

class SettingsStoreFaults : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The store in a folder of its own, and every file the program reads open to an
        // ordinary user.
        chmod(folder.path().c_str(), 0755);
        fs::create_directories(store.parent_path());
        chmod(store.parent_path().c_str(), 0755);
        test_hooks::set_registry_file(store.string());
        for (const char* name : {"first.kbx", "second.kbx", "third.kbx"}) {
            simple_pane_tests::FileFields fields;
            fields.amount = name == std::string("third.kbx") ? "3000.000000" : "2500.000000";
            put(folder.path() / name, simple_pane_tests::simple_file(fields));
        }
    }

    // What the user had kept, written as a store file: the language, the Russian law, two recent
    // files.
    void keep_settings(int language) {
        reliability::put_file(store, "Windows Registry Editor Version 5.00\n\n"
                                     "[HKEY_CURRENT_USER\\Software\\Brenmar\\Velk]\n"
                                     "\"Lang\"=dword:0000000" + std::to_string(language) + "\n"
                                     "\"RussianLaw\"=dword:00000001\n"
                                     "\"Last file0\"=\"" + (folder.path() / "first.kbx").string() + "\"\n"
                                     "\"Last file1\"=\"" + (folder.path() / "second.kbx").string() + "\"\n\n");
        chmod(store.c_str(), 0644);  // readable by the ordinary user the faults are met as
    }

    bool checked(HMENU menu, int command) const {
        return (GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    bool law_checked() { return checked(GetSubMenu(shell().file_menu, kLawSubmenu), IDM_RUSSIAN_LAW); }
    bool state_tax_item() {
        return GetMenuState(shell().calculation_menu, IDM_STATE_TAX, MF_BYCOMMAND) != static_cast<UINT>(-1);
    }
    std::vector<std::wstring> recent_menu() { return item_texts(GetSubMenu(shell().file_menu, kRecentSubmenu)); }
    // Opens the file from the Open dialog, keeping the message boxes recorded so far.
    void open_file(const fs::path& file) {
        test_hooks::answer_file_dialogs(from_utf8(file.string()));
        command(IDM_OPEN);
    }
    // The message boxes shown so far; each must be owned by the program's main window.
    std::vector<std::wstring> boxes() const {
        std::vector<std::wstring> texts;
        for (const auto& call : test_hooks::message_box_calls()) {
            EXPECT_EQ(call.owner, program) << "a box not owned by the main window";
            texts.push_back(call.text);
        }
        return texts;
    }
    void start_run() {
        start_program();
        program = main;
    }
    // Exit, and the end of the window's message loop.
    void close_program() {
        command(IDM_EXIT);
        EXPECT_FALSE(IsWindow(main));
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
        main = nullptr;
    }

    fs::path store = folder.path() / "settings" / "registry.reg";
    HWND program = nullptr;  // the main window of the run, also once it is gone
};

// While the program runs the store fails; the user switches the language and the law, opens a
// file from the Open dialog and one from the recent list, and ends the program.
TEST_F(SettingsStoreFaults, TheProgramGoesOnTellsOnceAndOverwritesNothing) {
    for (const StoreFault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        keep_settings(fault.language);
        set_current_language(fault.language);
        start_run();
        ASSERT_TRUE(boxes().empty());
        ASSERT_TRUE(law_checked());
        const std::string kept = bytes_of(store);
        const std::vector<std::wstring> recent_before = recent_menu();
        ASSERT_EQ(recent_before, (std::vector<std::wstring>{L"second.kbx", L"first.kbx"}));

        const fs::path spoiled = fault.spoil(store);
        {
            AsOrdinaryUser user;
            command(fault.language == 0 ? IDM_LANG_RUSSIAN : IDM_LANG_ENGLISH);
            EXPECT_EQ(boxes(), std::vector<std::wstring>{kNotKept[fault.language]}) << "no restart notice";
            HMENU languages = GetSubMenu(shell().file_menu, kLanguageSubmenu);
            EXPECT_TRUE(checked(languages, fault.language == 0 ? IDM_LANG_ENGLISH : IDM_LANG_RUSSIAN))
                << "the stored language stays checked";
            EXPECT_EQ(current_language(), fault.language);

            command(IDM_RUSSIAN_LAW);
            EXPECT_TRUE(law_checked()) << "a switch that could not be kept leaves the law as shown";
            EXPECT_TRUE(state_tax_item());
            EXPECT_TRUE(russian_law_selected()) << "the engine reads the law the menu shows";

            open_file(folder.path() / "third.kbx");
            EXPECT_EQ(simple_text(IDC_SIMPLE_AMOUNT), written_figure_text(3000));
            command(IDM_RECENT_FIRST + 2);  // first.kbx, under third.kbx and second.kbx
            EXPECT_EQ(simple_text(IDC_SIMPLE_AMOUNT), written_figure_text(2500));
            EXPECT_EQ(recent_menu(), (std::vector<std::wstring>{L"first.kbx", L"third.kbx", L"second.kbx"}));

            close_program();
            EXPECT_EQ(boxes(), std::vector<std::wstring>{kNotKept[fault.language]}) << "told once in the run";
        }
        EXPECT_EQ(bytes_of(spoiled), kept);
        fault.mend(store);
        EXPECT_EQ(bytes_of(store), kept);
        std::set<std::string> beside = reliability::names_in(store.parent_path());
        beside.erase("registry.reg.lock");
        EXPECT_EQ(beside, std::set<std::string>{"registry.reg"}) << "something was left beside the store";
        test_hooks::answer_message_boxes(IDOK);
    }
}

// A store that cannot be read when the program starts: it starts with the defaults and says so
// once the window is up; the recent list it could not read is not written over the stored one
// at the end, even when the store can be read again by then.
TEST_F(SettingsStoreFaults, AStoreUnreadableAtStartIsNotOverwrittenAtTheEnd) {
    keep_settings(0);
    const std::string kept = bytes_of(store);
    kFaults[0].spoil(store);
    {
        AsOrdinaryUser user;
        start_run();
        EXPECT_EQ(boxes(), std::vector<std::wstring>{kNotKept[0]});
        EXPECT_FALSE(law_checked());
        EXPECT_TRUE(recent_menu().empty());
        open_file(folder.path() / "third.kbx");
        EXPECT_EQ(simple_text(IDC_SIMPLE_AMOUNT), written_figure_text(3000));
        EXPECT_EQ(recent_menu(), std::vector<std::wstring>{L"third.kbx"});
    }
    kFaults[0].mend(store);
    close_program();
    EXPECT_EQ(boxes(), std::vector<std::wstring>{kNotKept[0]});
    EXPECT_EQ(bytes_of(store), kept);
}

// A store that is no store at all (here another program's bytes) is kept beside it as
// registry.reg.damaged; the program starts with the defaults, says so once, and its next write
// makes the store whole again.
TEST_F(SettingsStoreFaults, AStoreThatIsNoStoreIsKeptBesideItAndTheUserToldOnce) {
    const std::string foreign = "\x89PNG\r\n\x1a\n\xff\xfe not a store \x01\x02";
    reliability::put_file(store, foreign);
    start_run();
    EXPECT_EQ(boxes(), std::vector<std::wstring>{kNotKept[0]});
    EXPECT_FALSE(law_checked()) << "the defaults";
    EXPECT_EQ(bytes_of(fs::path(store.string() + ".damaged")), foreign);
    open_file(folder.path() / "third.kbx");
    EXPECT_EQ(recent_menu(), std::vector<std::wstring>{L"third.kbx"});
    close_program();
    EXPECT_EQ(boxes(), std::vector<std::wstring>{kNotKept[0]}) << "told once";
    EXPECT_TRUE(bytes_of(store).starts_with("Windows Registry Editor Version 5.00\n"));
    EXPECT_EQ(bytes_of(fs::path(store.string() + ".damaged")), foreign);
}

// The notice as the user sees it: a warning box over the main window, in the running language,
// gone with one press of its button. Its pictures are kept for a person to look at.
TEST_F(SettingsStoreFaults, TheNoticeIsAWarningInTheRunningLanguage) {
    const std::string pictures = window_test_hooks::pictures_folder(folder.path().string());
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        keep_settings(language);
        set_current_language(language);
        platform_set_language(language);
        start_run();
        kFaults[2].spoil(store);
        test_hooks::stop_answering_message_boxes();
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool owner_enabled = true;
        window_test_hooks::watch_message_boxes([&](QMessageBox* box) {
            text = box->text();
            icon = box->icon();
            owner_enabled = IsWindowEnabled(main);
            EXPECT_TRUE(window_test_hooks::save_screen_png(pictures + "/settings_not_kept_" + (language ? "ru" : "en") + ".png"));
            ASSERT_EQ(box->buttons().size(), 1);
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        });
        command(language == 0 ? IDM_LANG_RUSSIAN : IDM_LANG_ENGLISH);
        window_test_hooks::watch_message_boxes({});
        EXPECT_EQ(text.toStdWString(), kNotKept[language]);
        EXPECT_EQ(icon, QMessageBox::Warning);
        EXPECT_FALSE(owner_enabled) << "the box is modal over the main window";
        EXPECT_TRUE(IsWindowEnabled(main));
        test_hooks::answer_message_boxes(IDOK);
        close_program();
        kFaults[2].mend(store);
    }
    platform_set_language(0);
}

}  // namespace
