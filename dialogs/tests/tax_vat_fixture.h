// What the state-tax and VAT pane tests add to the calculator tests' support: settings and a
// language of their own, a stand-in main window with the main soft-key bar for the panes to fill,
// the combo box's list, a way to act inside a modal dialog's loop, and pictures in each language.
#pragma once

#include "dialogs/tests/pane_test_support.h"

#include <functional>
#include <string>
#include <vector>

namespace pane_tests {

bool visible(HWND dlg, int id);
// A tap in the middle of the dialog's control.
inline void click(HWND dlg, int id) { click(GetDlgItem(dlg, id)); }
// The user types over the whole text of the dialog's field.
inline void type_into(HWND dlg, int id, const QString& text) { type_over(GetDlgItem(dlg, id), text); }
// A tap on the dialog's left soft key ("OK"), and what it causes.
inline void press_ok(HWND dialog) { rates_ui::tap_soft_key(dialog, 0); }
// Drops a combo box's list with a tap on its arrow and taps the row.
void choose_item(HWND dlg, int id, int row);
// The items of a combo box's list.
std::vector<std::wstring> items_of(HWND dlg, int id);
// The window of this class among the dialog's children, or null.
HWND child_of_class(HWND dlg, const wchar_t* class_name);
// Runs `act` on the dialog that the next modal run puts up, once it is up.
inline void inside_next_modal(std::function<void(HWND dialog)> act) { rates_ui::when_dialog_is_up(std::move(act)); }
// Runs the dialog modally over `owner`, the user's `steps` done inside it once it is up (the last
// of them ends it); its result, and a failure when the steps never ran to their end.
template <class Dialog>
int run_modal_doing(Dialog& dialog, HWND owner, std::function<void(HWND dialog)> steps) {
    bool done = false;
    inside_next_modal([&](HWND dlg) {
        steps(dlg);
        done = true;
    });
    const int result = dialog.run_modal(owner);
    EXPECT_TRUE(done) << "the dialog came up and the steps inside it ran";
    return result;
}

class TaxVatTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Both the program's messages and the layer's own texts in this language (0 English, 1 Russian).
    void use_language(int language);
    // The stand-in main window, with the main soft-key bar.
    HWND host() const { return host_; }
    // Takes a picture of the device screen, kept as <name>_en.png or <name>_ru.png (by the
    // language in use) when TALLIMO_SHOTS_DIR names a folder.
    void picture(const std::string& name) const;
    // The same of the dialog that the next modal run puts up, which is then ended with OK.
    void picture_next_modal(const std::string& name) const;

private:
    IsolatedSettings settings_;
    HWND host_ = nullptr;
    int language_ = 0;
};

}  // namespace pane_tests
