// The shell tests' own templates (shell_test_dialogs.rc), the test registry each test gets, and
// the soft keys of a full-screen dialog.
#pragma once

#include "platform/platform.h"
#include "platform/base/test_hooks.h"
#include "texts/localization.h"
#include "platform/window/window_system.h"
#include "shell/tests/shell_test_ids.h"

#include <QList>
#include <QPushButton>
#include <QWidget>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <span>

namespace shell_test {

inline std::span<const std::byte> template_bytes(int id) {
    return resource_bytes(FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_DIALOG));
}

inline LPCDLGTEMPLATEW test_template(int id) {
    return reinterpret_cast<LPCDLGTEMPLATEW>(template_bytes(id).data());
}

// What a dialog's test ends it with when the user's tap went astray, so that it never hangs.
constexpr INT_PTR kNotEndedByTheUser = -2;

// The soft keys of the bar a full-screen dialog owns, left to right; none without a bar.
inline QList<QPushButton*> soft_keys_of(HWND dialog) {
    for (HWND top = GetWindow(dialog, GW_HWNDFIRST); top; top = GetWindow(top, GW_HWNDNEXT))
        if (GetWindow(top, GW_OWNER) == dialog) return platform::window::widget_of(top)->findChildren<QPushButton*>();
    return {};
}

// A test in English, with its own registry file in its own folder.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        test_hooks::set_registry_file(folder_.filePath("registry.reg").toStdString());
        set_current_language(0);
    }
    void TearDown() override { test_hooks::set_registry_file(""); }

    QTemporaryDir folder_;
};

}  // namespace shell_test
