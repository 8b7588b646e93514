// What the hostile-input tests share: the texts a person may type or paste into a number field,
// the two ways they arrive, and the checks that no field of a window shows what the program
// never should ("inf", "nan", a figure that wrapped around).
#pragma once

#include "panes/number_reader.h"
#include "platform/platform.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "shell/tests/ui_input.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <cwctype>
#include <optional>
#include <string>
#include <vector>

namespace hostile_input {

struct HostileText {
    const char* name;
    QString text;
};

// Texts a field must survive: each either reads as a number or gets the program's message.
inline const std::vector<HostileText>& hostile_texts() {
    static const std::vector<HostileText> texts = {
        {"past the field's limit", QString(300, u'9')},
        {"letters", QStringLiteral("abc")},
        {"several decimal points", QStringLiteral("1.2.3")},
        {"a sign in the middle", QStringLiteral("12-5")},
        {"the largest power of ten", QStringLiteral("1e308")},
        {"beyond a double", QStringLiteral("1e999")},
        {"more digits than a double holds", QStringLiteral("12345678901234567890.123456789012345")},
        {"a negative largest number", QStringLiteral("-1e308")},
        {"not a number", QStringLiteral("nan")},
        {"infinity", QStringLiteral("inf")},
        {"empty", QString()},
    };
    return texts;
}

enum class Entry { Typed, Pasted };
inline const char* entry_name(Entry entry) { return entry == Entry::Typed ? "typed" : "pasted"; }

// The user selects the whole field and replaces it: typing the text, or pasting it with Ctrl+V.
inline void enter_text(HWND control, const QString& text, Entry entry) {
    if (entry == Entry::Typed || text.isEmpty()) return ui_input::type_over(control, text);
    HWND edit = ui_input::select_all_of(control);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(platform::window::widget_of(edit), Qt::Key_V, Qt::ControlModifier);
    window_test_hooks::run_until_idle();
}

inline std::wstring lowered(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// Every text the program shows in the window and its children (all but the field the user typed
// into): none says "inf" or "nan".
inline void expect_no_impossible_figure(HWND window, const std::string& what, HWND users_field = nullptr) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == users_field) continue;
        const std::wstring text = lowered(ui_input::text_of(child));
        EXPECT_EQ(text.find(L"inf"), std::wstring::npos) << what << ": " << QString::fromStdWString(text).toStdString();
        EXPECT_EQ(text.find(L"nan"), std::wstring::npos) << what << ": " << QString::fromStdWString(text).toStdString();
        expect_no_impossible_figure(child, what, users_field);
    }
}

// The same for a window whose fields the user may have typed anything into: only the figures
// the program writes (read-only fields and labels) count.
inline void expect_no_impossible_figure_but_typed(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        const bool users = (std::wstring(kind) == L"EDIT" && !(GetWindowLongW(child, GWL_STYLE) & ES_READONLY)) ||
                           std::wstring(kind) == L"COMBOBOX";
        if (users) continue;
        const std::wstring text = lowered(ui_input::text_of(child));
        EXPECT_EQ(text.find(L"inf"), std::wstring::npos) << QString::fromStdWString(text).toStdString();
        EXPECT_EQ(text.find(L"nan"), std::wstring::npos) << QString::fromStdWString(text).toStdString();
        expect_no_impossible_figure_but_typed(child);
    }
}

// A figure the program computed from positive amounts and rates: empty, "—", or a number that is
// not negative (a wrapped figure turns negative).
inline void expect_sound_figure(const std::wstring& text, const std::string& what) {
    if (text.empty() || text == L"—") return;
    const std::optional<double> value = read_number_text(text);
    EXPECT_TRUE(value) << what << ": not a figure: " << QString::fromStdWString(text).toStdString();
    EXPECT_GE(value.value_or(0.0), 0.0) << what << ": " << QString::fromStdWString(text).toStdString();
}

}  // namespace hostile_input
