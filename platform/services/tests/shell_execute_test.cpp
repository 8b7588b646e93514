// What ShellExecuteEx hands to the desktop for the help file, the data files and the links.
#include "platform/services/shell_execute.h"

#include "platform/services/services_test_hooks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShellExecute : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("help")));
        QFile help(folder.filePath(QStringLiteral("help/help.htm")));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        test_hooks::record_shell_execute();
    }
    void TearDown() override { test_hooks::stop_recording_shell_execute(); }

    BOOL open(const std::wstring& file, const std::wstring& verb = L"open", const std::wstring& directory = L"") {
        SHELLEXECUTEINFO info{};
        info.cbSize = 60;
        info.lpVerb = verb.c_str();
        info.lpFile = file.c_str();
        info.lpParameters = L"";
        info.lpDirectory = directory.c_str();
        info.nShow = 1;
        const BOOL result = ShellExecuteEx(&info);
        reason = static_cast<int>(reinterpret_cast<std::intptr_t>(info.hInstApp));
        return result;
    }

    std::wstring url_of(const QString& relative) const {
        return QUrl::fromLocalFile(folder.filePath(relative)).toString().toStdWString();
    }

    QTemporaryDir folder;
    int reason = 0;
};

TEST_F(ShellExecute, OpensFilesAndLinksAsUrls) {
    struct Case {
        const char* name;
        std::wstring file;
        std::wstring directory;
        std::wstring target;
    };
    const std::wstring base = QDir::toNativeSeparators(folder.path()).toStdWString();
    const std::vector<Case> cases = {
        {"the help file, built with a backslash", base + L"/help\\help.htm", L"", url_of(QStringLiteral("help/help.htm"))},
        {"a path relative to the given folder", L"help\\help.htm", base, url_of(QStringLiteral("help/help.htm"))},
        {"a support address with its mailto prefix", L"mailto:support@example.com", L"", L"mailto:support@example.com"},
        {"a web address", L"https://example.com/tallimo", L"", L"https://example.com/tallimo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_hooks::record_shell_execute();
        EXPECT_TRUE(open(c.file, L"open", c.directory));
        EXPECT_GT(reason, 32);
        const auto calls = test_hooks::shell_execute_calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].file, c.file);
        EXPECT_EQ(calls[0].target, c.target);
    }
}

TEST_F(ShellExecute, RefusesWhatItCannotOpen) {
    struct Case {
        const char* name;
        std::wstring file;
        std::wstring verb;
        int reason;
    };
    const std::vector<Case> cases = {
        {"a missing help file", (folder.path() + QStringLiteral("/help/help_ru.htm")).toStdWString(), L"open", SE_ERR_FNF},
        {"a scheme that is no document link", L"javascript:alert(1)", L"open", SE_ERR_NOASSOC},
        {"a verb other than open", (folder.path() + QStringLiteral("/help/help.htm")).toStdWString(), L"print",
         SE_ERR_NOASSOC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(open(c.file, c.verb));
        EXPECT_EQ(reason, c.reason);
    }
    for (const auto& call : test_hooks::shell_execute_calls()) EXPECT_TRUE(call.target.empty());
}

TEST_F(ShellExecute, AFailureOfTheDesktopIsReported) {
    test_hooks::record_shell_execute(false);
    EXPECT_FALSE(open(L"mailto:support@example.com"));
    EXPECT_LE(reason, 32);
}

}  // namespace
