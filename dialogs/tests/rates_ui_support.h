// What the days pane's and the formula editor's tests share: a test of their own (registry file,
// temporary folder, a fixed clock, the language), a main window for the pane to live in, the
// user's input on real controls, and the controls read back as the user sees them.
#pragma once

#include "platform/base/tests/temp_registry.h"
#include "platform/platform.h"
#include "shell/tests/ui_input.h"

#include <QString>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace rates_ui {

SYSTEMTIME date(int year, int month, int day);
// As the calculation files write it: "15.3.2024".
std::string date_text(const SYSTEMTIME& st);

using ui_input::tap;
using ui_input::key;
using ui_input::text_of;
bool checked(HWND dialog, int id);
bool enabled(HWND dialog, int id);
// The date a picker shows, as "15.3.2024".
std::string picker_date(HWND dialog, int id);
// The soft keys of a full-screen dialog, from the left.
HWND soft_key_bar(HWND dialog);
void tap_soft_key(HWND dialog, int position);

// Runs `act` once the modal dialog that the next call starts is up, with its window.
void when_dialog_is_up(std::function<void(HWND dialog)> act);

// Saves the screen as docs/screens/<name>.png in the folder TALLIMO_SHOTS_DIR names, if any.
void keep_screen_picture(const std::string& name);

class RatesUiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The language for the rest of the test: templates, messages and the layer's own texts.
    void use_language(int language);
    // A file in the test's folder with the given lines.
    std::wstring write_file(const std::string& name, const std::string& text) const;
    std::string read_file(const std::wstring& path) const;

    TempRegistry registry;  // the test's registry store, and its folder for the test's files
    HWND main_ = nullptr;  // a main window on the work area, as the program's

private:
    int saved_language_ = 0;
};

}  // namespace rates_ui
