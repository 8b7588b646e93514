// Message boxes answer the button the user pressed, show it in the running language with the
// icon asked for, and keep their owner disabled while they are up.
#include "platform/window/tests/window_test_support.h"

#include <QMessageBox>
#include <QTest>

using namespace window_tests;

namespace {

struct BoxCase {
    const char* name;
    int language;
    UINT type;
    QString press;  // the button pressed, by its text
    int answer;
    QStringList buttons;
    QMessageBox::Icon icon;
};

class MessageBoxTest : public WindowTest, public ::testing::WithParamInterface<BoxCase> {
protected:
    void TearDown() override {
        window_test_hooks::watch_message_boxes({});
        WindowTest::TearDown();
    }
};

TEST_P(MessageBoxTest, ReturnsTheButtonPressed) {
    const BoxCase& c = GetParam();
    platform_set_language(c.language);
    HWND owner = top_level(L"Owner");
    QStringList shown;
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool owner_enabled = true;
    window_test_hooks::watch_message_boxes([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons()) shown << b->text();
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        owner_enabled = IsWindowEnabled(owner);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == c.press) QTest::mouseClick(b, Qt::LeftButton);
    });

    const int answer = MessageBoxW(owner, L"Save changes?", L"Tallimo", c.type);

    EXPECT_EQ(answer, c.answer);
    shown.sort();
    QStringList expected = c.buttons;
    expected.sort();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(caption, "Tallimo");
    EXPECT_EQ(text, "Save changes?");
    EXPECT_FALSE(owner_enabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxTest,
    ::testing::Values(
        BoxCase{"error_ok", 0, MB_OK | MB_ICONERROR, "OK", IDOK, {"OK"}, QMessageBox::Critical},
        BoxCase{"delete_yes", 0, MB_YESNO | MB_ICONQUESTION, "Yes", IDYES, {"Yes", "No"}, QMessageBox::Question},
        BoxCase{"delete_no", 0, MB_YESNO | MB_ICONQUESTION, "No", IDNO, {"Yes", "No"}, QMessageBox::Question},
        BoxCase{"save_cancel", 0, MB_YESNOCANCEL | MB_ICONQUESTION, "Cancel", IDCANCEL, {"Yes", "No", "Cancel"},
                QMessageBox::Question},
        BoxCase{"russian_save_no", 1, MB_YESNOCANCEL | MB_ICONQUESTION, "Нет", IDNO, {"Да", "Нет", "Отмена"},
                QMessageBox::Question},
        BoxCase{"russian_warning_ok", 1, MB_OK | MB_ICONWARNING, "ОК", IDOK, {"ОК"}, QMessageBox::Warning},
        BoxCase{"notice_ok", 0, MB_OK | MB_ICONINFORMATION, "OK", IDOK, {"OK"}, QMessageBox::Information}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, EscapeAnswersCancelAndAFieldLosesTheFocusWhileTheBoxIsUp) {
    HWND owner = top_level(L"Owner");
    HWND field = child(owner, L"TestEdit", 1, 10, 40, 100, 20);
    SetFocus(field);
    HWND focus_during = field;
    window_test_hooks::watch_message_boxes([&](QMessageBox* box) {
        focus_during = GetFocus();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(MessageBoxW(owner, L"Save changes?", L"Tallimo", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
    window_test_hooks::watch_message_boxes({});
    EXPECT_EQ(focus_during, nullptr) << "the box has the focus while it is up";
    SetFocus(field);
    EXPECT_EQ(GetFocus(), field);
}

}  // namespace
