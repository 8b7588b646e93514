// Runs the tests' two-page sheet (the pages "Debt" and "Document" of commctrl_test.rc) the way
// the record editor does, with a callback that makes it a full-screen handheld sheet, and plays
// the user's steps inside its modal loop. What the pages and the callback heard is written down.
#pragma once

#include "commctrl_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace commctrl_test {

struct SheetRun {
    Notes log;           // the pages' notifications, "Debt PSN_APPLY", and the steps' notes
    Notes callback_log;  // the sheet callback's messages
    INT_PTR result = -2;
    HWND sheet = nullptr;
    HWND bar = nullptr;
    int pages_with_their_object = 0;
    int notes_from_elsewhere = 0;
    // What look_at_sheet saw.
    std::wstring title;
    RECT sheet_rect{};
    bool tabs_at_bottom = false;
    bool page_is_child_filling_sheet = false;
    bool soft_keys_shown = false;
};

using Step = std::function<void(SheetRun&)>;
Step tap_tab(int index);
Step soft_key(const char* label);  // UTF-8
Step note_shown();                 // notes "shown: <page>"
Step type_amount(const char* text);
Step enter_in_amount();  // Enter typed in the Debt page's amount
Step key_in_page(Qt::Key key, Qt::KeyboardModifiers modifiers);  // to the field with the focus
Step look_at_sheet();
Step save_screen(std::string path);

// What the callback answers to the version request.
int& version_answer();

class SheetTest : public CommctrlFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // language 0 English, 1 Russian: the pages, the caption and the soft keys of that language.
    SheetRun run_sheet(UINT start_page, const wchar_t* debt_amount, std::vector<Step> steps, int language = 0);

private:
    HWND script_ = nullptr;
};

}  // namespace commctrl_test
