// The shell tests' own templates (shell_test_dialogs.rc) and the test registry each test gets.
#pragma once

#include "platform/platform.h"
#include "platform/base/test_hooks.h"
#include "shell/localization.h"
#include "shell/tests/shell_test_ids.h"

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
