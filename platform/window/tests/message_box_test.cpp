// Message boxes answer the button the user pressed, show it in the running language with the
// icon asked for, and keep their owner disabled while they are up.
#include "platform/window/device_screen.h"
#include "platform/window/tests/window_test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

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

// A question is answered by the letter of its answer, as the desktop's boxes take it: Y and N in
// English, Д and Н on a Russian keyboard.
TEST_F(WindowTest, AQuestionIsAnsweredByTheLetterOfItsAnswer) {
    HWND owner = top_level(L"Owner");
    const struct {
        int language;
        Qt::Key key;
        const char16_t* typed;
        int answer;
    } cases[] = {{0, Qt::Key_Y, u"y", IDYES},
                 {0, Qt::Key_N, u"n", IDNO},
                 {1, Qt::Key(0x0414), u"д", IDYES},
                 {1, Qt::Key(0x041D), u"н", IDNO}};
    for (const auto& c : cases) {
        platform_set_language(c.language);
        window_test_hooks::watch_message_boxes([&](QMessageBox* box) {
            QTest::sendKeyEvent(QTest::Click, box, c.key, QString::fromUtf16(c.typed), Qt::NoModifier);
            // A box the letter left up is closed, so the test fails rather than waits.
            QTimer::singleShot(1000, box, [box] { QTest::keyClick(box, Qt::Key_Escape); });
        });
        EXPECT_EQ(MessageBoxW(owner, L"Save changes?", L"Tallimo", MB_YESNOCANCEL | MB_ICONQUESTION), c.answer)
            << c.language << " " << c.key;
        window_test_hooks::watch_message_boxes({});
    }
    platform_set_language(0);
}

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

// A long message over a screen at the monitor's left edge: the box is no wider than the handheld's
// screen, its text wraps, and the whole box stays on the monitor.
TEST_F(WindowTest, ALongMessageWrapsWithinTheScreenAndStaysOnTheMonitor) {
    HWND owner = top_level(L"Owner");
    QWidget* screen = platform::window::device_screen_widget();
    const QRect monitor = screen->screen()->availableGeometry();
    const std::pair<int, const wchar_t*> messages[] = {
        {0, L"Can't save settings: the settings file can't be read or written. Changes made now will not be kept."},
        {0, L"Can't open file\n/home/user/Documents/claims/arbitration-court-2026/supplier-debt-claim.kbx"},
        {1, L"Не могу сохранить настройки: файл настроек недоступен для чтения или записи. Сделанные сейчас "
            L"изменения не сохранятся."},
        {1, L"Неверный формат файла\n/home/user/Документы/иски/арбитражный-суд-2026/долг-поставщика.kbx"}};
    for (const QPoint corner : {monitor.topLeft(), QPoint(monitor.right() + 1 - screen->width(), monitor.top())}) {
        screen->move(corner);
        for (const auto& [language, text] : messages) {
            SCOPED_TRACE(language);
            platform_set_language(language);
            QRect box_place;
            bool wraps = false, whole = false;
            window_test_hooks::watch_message_boxes([&](QMessageBox* box) {
                // A layout request after the box is shown, as a real X server brings one.
                QEvent relayout(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(box, &relayout);
                box_place = box->frameGeometry();
                const QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                wraps = label->wordWrap();
                whole = label->heightForWidth(label->width()) <= label->height() &&
                        label->minimumSizeHint().width() <= label->width();
                QTest::keyClick(box, Qt::Key_Escape);
            });
            MessageBoxW(owner, text, L"Error", MB_OK | MB_ICONWARNING);
            window_test_hooks::watch_message_boxes({});
            EXPECT_LE(box_place.width(), platform::window::kScreenWidth) << box_place.width();
            EXPECT_TRUE(wraps);
            EXPECT_TRUE(whole) << "the whole text is in view";
            EXPECT_TRUE(monitor.contains(box_place)) << box_place.x() << "," << box_place.y() << " "
                                                     << box_place.width() << "x" << box_place.height();
        }
    }
    platform_set_language(0);
}

}  // namespace
