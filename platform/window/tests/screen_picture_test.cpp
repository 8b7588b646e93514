// A sample full-screen dialog on the device screen, in English and in Russian: every control
// fits the handheld's width, the title strip and the soft-key bar frame the dialog, and the
// picture of the screen is kept as a PNG when TALLIMO_SHOTS_DIR names a folder.
#include "platform/commctrl/common_controls.h"
#include "platform/commctrl/date_picker.h"
#include "platform/controls/control_messages.h"
#include "platform/window/tests/template_builder.h"
#include "platform/window/tests/window_test_support.h"
#include "resources/resource.h"

#include <QDir>

#include <utility>

using namespace window_tests;

namespace {

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82;

struct SampleTexts {
    const char* name;
    int language;
    UINT menu_bar;
    std::wstring title, period, from, to, first_day, method, calendar, american, european, working, days_off_kind,
        days_off, sunday, weekend, number, calculate;
};

const SampleTexts kEnglish{"english", 0, IDR_MENUBAR_OK, L"Days calculation", L"Calc period", L"", L"  -",
                           L"Include period first day", L"Method", L"Calendar days", L"360/30 American method",
                           L"360/30 European method", L"Working days", L"Days off and holidays", L"Days off",
                           L"Sunday", L"Saturday && Sunday", L"Number of days", L"Calculation"};
const SampleTexts kRussian{"russian", 1, IDR_MENUBAR_OK + 1000, L"Подсчет дней", L"Расчетный период", L"с",
                           L"по", L"Включать первый день периода", L"Способ подсчета дней", L"Календарные дни",
                           L"360/30 Американский метод", L"360/30 Европейский метод", L"Рабочие дни",
                           L"Выходные и праздничные дни", L"Выходные дни", L"Воскр.", L"Субб. и воскр.",
                           L"Количество дней", L"Считать"};

std::vector<BYTE> sample_template(const SampleTexts& t) {
    const DWORD child = WS_VISIBLE;
    const DWORD radio = child | WS_TABSTOP | BS_AUTORADIOBUTTON;
    return TemplateBuilder::build(DialogLayout{
        false, WS_POPUP | DS_SETFONT, t.title, 0, 0, 160, 165,
        {
            {L"", kStatic, t.period, child, 5, 20, 150, 8, 0xFFFF},
            {L"", kStatic, t.from, child, 5, 33, 10, 8, 0xFFFF},
            {DATETIMEPICK_CLASSW, 0, L"", child | WS_TABSTOP | WS_GROUP, 16, 31, 61, 12, 1033},
            {L"", kStatic, t.to, child, 80, 33, 12, 8, 0xFFFF},
            {DATETIMEPICK_CLASSW, 0, L"", child | WS_TABSTOP | WS_GROUP, 94, 31, 61, 12, 1034},
            {L"", kButton, t.first_day, child | WS_TABSTOP | BS_AUTOCHECKBOX, 5, 47, 150, 10, 1031},
            {L"", kButton, t.method, child | BS_GROUPBOX, 3, 59, 154, 66, 0xFFFF},
            {L"", kButton, t.calendar, radio | WS_GROUP, 9, 69, 145, 10, 1035},
            {L"", kButton, t.american, radio, 9, 80, 145, 10, 1036},
            {L"", kButton, t.european, radio, 9, 91, 145, 10, 1028},
            {L"", kButton, t.working, radio, 9, 102, 145, 10, 1037},
            {L"", kButton, t.days_off_kind, radio, 9, 113, 145, 10, 1038},
            {L"", kButton, t.days_off, child | BS_GROUPBOX | WS_GROUP, 3, 127, 154, 22, 0xFFFF},
            {L"", kButton, t.sunday, radio | WS_GROUP, 9, 136, 60, 10, 1039},
            {L"", kButton, t.weekend, radio, 72, 136, 82, 10, 1032},
            {L"", kStatic, t.number, child | WS_GROUP, 5, 154, 62, 8, 0xFFFF},
            {L"", kEdit, L"31", child | WS_BORDER | ES_READONLY, 68, 152, 36, 12, 1015},
            {L"", kButton, t.calculate, child | WS_TABSTOP | BS_DEFPUSHBUTTON, 108, 151, 49, 14, 1024},
        }});
}

const SampleTexts* current = nullptr;
QImage picture;
bool controls_fit = false;

// The pane's bold title over a line, as the program paints it.
void paint_title(HWND dialog) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, bold);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHT | SYS_COLOR_INDEX_FLAG));
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, 10, 5, 0, nullptr, current->title.c_str(), static_cast<UINT>(current->title.size()), nullptr);
    SelectObject(dc, old);
    DeleteObject(bold);
    RECT rc;
    GetWindowRect(dialog, &rc);
    MoveToEx(dc, 0, 25, nullptr);
    LineTo(dc, rc.right - rc.left, 25);
    EndPaint(dialog, &ps);
}

INT_PTR sample_proc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: {
            SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
            SHInitDialog(&init);
            SHMENUBARINFO bar{};
            bar.cbSize = 36;
            bar.hwndParent = dialog;
            bar.nToolBarId = current->menu_bar;
            bar.hInstRes = GetModuleHandleW(nullptr);
            SHCreateMenuBar(&bar);
            for (const auto& [id, day] : {std::pair{1033, 1}, std::pair{1034, 31}}) {
                SYSTEMTIME date{};
                date.wYear = 2024;
                date.wMonth = 3;
                date.wDay = static_cast<WORD>(day);
                SendDlgItemMessageW(dialog, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
            }
            CheckRadioButton(dialog, 1035, 1038, 1035);
            SendDlgItemMessageW(dialog, 1032, BM_SETCHECK, BST_CHECKED, 0);
            SendDlgItemMessageW(dialog, 1031, BM_SETCHECK, BST_CHECKED, 0);
            PostMessageW(dialog, WM_APP, 0, 0);
            return TRUE;
        }
        case WM_PAINT:
            paint_title(dialog);
            return TRUE;
        case WM_APP: {
            window_test_hooks::run_until_idle();
            picture = window_test_hooks::screen_picture();
            controls_fit = true;
            for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                RECT r;
                GetWindowRect(c, &r);
                controls_fit = controls_fit && r.left >= 0 && r.right <= 240 && r.top >= 26 && r.bottom <= 294;
            }
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

class ScreenPictureTest : public WindowTest, public ::testing::WithParamInterface<const SampleTexts*> {};

TEST_P(ScreenPictureTest, ASampleDialogFillsTheHandheldScreenTidily) {
    current = GetParam();
    platform_set_language(current->language);
    const INITCOMMONCONTROLSEX date_pickers{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&date_pickers));
    HWND main = top_level(L"Tallimo");
    const auto bytes = sample_template(*current);
    ASSERT_EQ(DialogBoxIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), main, sample_proc, 0), IDOK);

    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width() * 320, picture.height() * 240) << "the handheld's proportions";
    EXPECT_TRUE(controls_fit) << "every control lies inside the dialog's part of the screen";
    const qreal scale = picture.width() / 240.0;
    const QColor strip = picture.pixelColor(QPoint(static_cast<int>(120 * scale), static_cast<int>(2 * scale)));
    const QColor bar = picture.pixelColor(QPoint(static_cast<int>(2 * scale), static_cast<int>(318 * scale)));
    EXPECT_GT(strip.blue(), strip.red()) << "the blue title strip on top";
    EXPECT_GT(bar.blue(), bar.red()) << "the soft-key bar at the foot";

    if (const QByteArray dir = qgetenv("TALLIMO_SHOTS_DIR"); !dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        const QString path = QString::fromLocal8Bit(dir) + "/sample_dialog_" + current->name + ".png";
        EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenPictureTest, ::testing::Values(&kEnglish, &kRussian),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
