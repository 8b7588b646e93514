// What the state-tax and VAT pane tests share: a registry file and a language of their own, a
// host window with the main soft-key bar for the panes to fill, real input on controls, a way to
// act inside a modal dialog's loop, and pictures of the screen.
#pragma once

#include "platform/base/tests/temp_registry.h"
#include "platform/platform.h"

#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pane_tests {

// The text a control shows.
std::wstring text_of(HWND dlg, int id);
bool visible(HWND dlg, int id);
// A left-button tap at the control's centre.
void click(HWND dlg, int id);
// A tap on the device screen at a point of its 240 x 320 pixels (a soft key, the "ok" of the
// title strip).
void tap_screen(QPoint at);
// The left soft key of the bar at the screen's foot ("OK" of a dialog's bar).
inline void tap_left_soft_key() { tap_screen({60, 307}); }
// Focuses the field, selects what it holds and types over it; a combo box takes the keys in its
// edit part.
void type_into(HWND dlg, int id, const QString& keys);
// Drops a combo box's list with a tap on its arrow and taps the row.
void choose_item(HWND dlg, int id, int row);
// The items of a combo box's list.
std::vector<std::wstring> items_of(HWND dlg, int id);
// The window of this class among the dialog's children, or null.
HWND child_of_class(HWND dlg, const wchar_t* class_name);
// Runs `act` on the dialog that the next modal run puts up, once it is up.
void inside_next_modal(std::function<void(HWND dialog)> act);

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Both the program's messages and the layer's own texts in this language (0 English, 1 Russian).
    void use_language(int language);
    // The host's window: the stand-in for the main window, with the main soft-key bar.
    HWND host() const { return host_; }
    // Takes a picture of the device screen, kept as <name>_en.png or <name>_ru.png (by the
    // language in use) when TALLIMO_SHOTS_DIR names a folder.
    void picture(const std::string& name) const;
    // The same of the dialog that the next modal run puts up, which is then ended with OK.
    void picture_next_modal(const std::string& name) const;

private:
    TempRegistry registry_;
    int language_ = 0;
    HWND host_ = nullptr;
};

}  // namespace pane_tests
