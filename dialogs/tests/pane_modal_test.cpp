// A pane's template measured in both layouts as the resource compiler writes them, and run as a
// modal pop-up over another window.
#include "dialogs/pane_modal.h"

#include "dialogs/dialog_utils.h"

#include "platform/window/dialog_template.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "shell/tests/test_templates.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

using shell_test::ShellTest;
using shell_test::kNotEndedByTheUser;

// The parameter is a template's resource id. The TEST_F cases below share the fixture but have no
// parameter, so they name their templates themselves and must not call GetParam().
class TemplateSize : public ShellTest, public ::testing::WithParamInterface<int> {};

// Two independent readings are held against each other: template_size must agree with the parser
// on the whole resource and give 0 for every shorter prefix of it.
TEST_P(TemplateSize, MeasuresTheWholeTemplateAndNothingBeyondIt) {
    const std::span<const std::byte> bytes = shell_test::template_bytes(GetParam());
    ASSERT_FALSE(bytes.empty());
    const auto parsed = platform::window::parse_dialog_template(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    ASSERT_TRUE(parsed.has_value());

    const std::size_t size = template_size(bytes.data(), bytes.size());
    EXPECT_EQ(size, parsed->size) << "the dialog manager reads the same bytes";
    EXPECT_GE(bytes.size(), size);
    // The subtraction is unsigned, so a size beyond the resource would wrap to a huge number and
    // fail here too. Padding to a four-byte boundary leaves 0 to 3 bytes.
    EXPECT_LT(bytes.size() - size, 4u) << "only the padding of the resource may follow";

    // Each cut copy lies alone in its own block, so a read past its end would be a real one.
    for (std::size_t cut = 0; cut < size; ++cut) {
        std::vector<std::byte> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(template_size(shorter.data(), shorter.size()), 0u) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, TemplateSize,
                         ::testing::Values(TEST_IDD_STANDARD_FULL, TEST_IDD_EXTENDED_FULL, TEST_IDD_STANDARD_PANE,
                                           TEST_IDD_EXTENDED_PANE, TEST_IDD_FIELDS));

// The full templates carry every optional field, so the walk above has passed over each kind.
TEST_F(TemplateSize, TheFullTemplatesHaveEveryField) {
    for (int id : {TEST_IDD_STANDARD_FULL, TEST_IDD_EXTENDED_FULL}) {
        const std::span<const std::byte> bytes = shell_test::template_bytes(id);
        const auto parsed = platform::window::parse_dialog_template(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->extended, id == TEST_IDD_EXTENDED_FULL);
        // The menu is held as a number and the class as text, so the walk meets both forms these
        // variable-length fields can take.
        EXPECT_EQ(parsed->menu.ordinal, 2203);
        EXPECT_EQ(parsed->window_class.name, L"TESTPANECLASS") << "the resource compiler writes class names in capitals";
        EXPECT_FALSE(parsed->title.empty());
        EXPECT_TRUE(parsed->has_font);
        EXPECT_EQ(parsed->items.size(), id == TEST_IDD_EXTENDED_FULL ? 6u : 5u);
    }
    const std::span<const std::byte> bytes = shell_test::template_bytes(TEST_IDD_EXTENDED_FULL);
    const auto parsed = platform::window::parse_dialog_template(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    // The && keeps an empty result from being dereferenced, and the ASSERT stops the test before
    // items 4 and 5 are indexed.
    ASSERT_TRUE(parsed.has_value() && parsed->items.size() == 6u);
    EXPECT_EQ(parsed->items[4].creation_data.size(), 6u);
    // No later control follows to be misread if this length is miscounted, so only the total size
    // would show it.
    EXPECT_EQ(parsed->items[5].creation_data.size(), 2u) << "the last control ends with its creation data";
}

// The length claims 100 readable bytes, so the null pointer has to be caught by itself and not
// through the length.
TEST_F(TemplateSize, NothingToMeasureIsNoTemplate) { EXPECT_EQ(template_size(nullptr, 100), 0u); }

// What the modal pane saw of itself while it ran.
struct ModalSeen {
    DWORD style = 0;
    HWND parent = nullptr;
    HWND owner = nullptr;
    // Starts true so that a run in which the timer below never fired fails the test's
    // EXPECT_FALSE.
    bool owner_enabled = true;
    LPARAM param = 0;
    std::wstring label;
    bool has_field = false;
};
// A dialog procedure is a plain function with no object behind it, so it reports through this
// global. SetUp clears it before each test.
ModalSeen seen;

// The pane's own procedure: it looks at itself once it is up, then the user taps OK.
INT_PTR modal_pane_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG:
            seen.style = static_cast<DWORD>(GetWindowLongW(dlg, GWL_STYLE));
            seen.parent = GetParent(dlg);
            seen.owner = GetWindow(dlg, GW_OWNER);
            seen.param = lp;
            seen.has_field = GetDlgItem(dlg, 9801) != nullptr;
            // The first child is taken to be the template's first control, the label the test
            // expects to read Days.
            if (HWND label = GetWindow(dlg, GW_CHILD)) {
                wchar_t text[32] = {};
                GetWindowTextW(label, text, 32);
                seen.label = text;
            }
            // Deferred until the modal loop turns, after WM_INITDIALOG has returned: the owner's
            // state and the click are to be those of a running dialog. dlg is captured by value
            // because the lambda outlives this call.
            QTimer::singleShot(0, [dlg] {
                seen.owner_enabled = IsWindowEnabled(GetWindow(dlg, GW_OWNER));
                QTest::mouseClick(platform::window::widget_of(GetDlgItem(dlg, TEST_IDC_PANE_OK)), Qt::LeftButton);
                // A pane the tap did not reach must not keep the test waiting.
                QTimer::singleShot(0, [dlg] {
                    // After a tap that worked the window is already gone and nothing happens.
                    // Otherwise this result replaces the expected 42 and the test fails instead of
                    // hanging.
                    if (IsWindow(dlg)) EndDialog(dlg, kNotEndedByTheUser);
                });
            });
            return TRUE;
        case WM_COMMAND:
            // 42 differs from IDOK, which is 1, so the test can tell the value given to EndDialog
            // from the command's id.
            if (LOWORD(wp) == IDOK) EndDialog(dlg, 42);
            return TRUE;
    }
    return FALSE;
}

INT_PTR owner_proc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Gives each test a live modeless window as owner. It is made after the base fixture's set-up and
// destroyed before its tear-down.
class RunPaneModal : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        owner_ = CreateDialogIndirectParamW(nullptr, shell_test::test_template(TEST_IDD_FIELDS), nullptr, owner_proc, 0);
        ASSERT_NE(owner_, nullptr);
        seen = {};
    }
    void TearDown() override {
        DestroyWindow(owner_);
        ShellTest::TearDown();
    }
    HWND owner_ = nullptr;
};

TEST_P(RunPaneModal, RunsTheChildTemplateAsAPopUpOverItsOwner) {
    // Blocks until EndDialog, so everything in seen is final when the checks below read it. 1234
    // should arrive as the lParam of WM_INITDIALOG.
    const INT_PTR result = run_pane_modal(GetParam(), owner_, modal_pane_proc, 1234);

    EXPECT_EQ(result, 42) << "what the pane ended with";
    EXPECT_EQ(seen.param, 1234);
    EXPECT_TRUE(seen.has_field) << "the whole template was run";
    EXPECT_EQ(seen.label, L"Days");
    EXPECT_TRUE(seen.style & WS_POPUP);
    EXPECT_FALSE(seen.style & WS_CHILD);
    EXPECT_TRUE(seen.style & WS_CLIPCHILDREN) << "the other style bits stay";
    // For a pop-up GetParent may answer with the owner, so both that and null are accepted. The
    // GW_OWNER check below is the strict one.
    EXPECT_EQ(seen.parent == owner_ || seen.parent == nullptr, true) << "a pop-up is no child of the owner";
    EXPECT_EQ(seen.owner, owner_);
    EXPECT_FALSE(seen.owner_enabled) << "the owner waits while the pane runs";
    EXPECT_TRUE(IsWindowEnabled(owner_));
    // The resource itself is untouched: the next run starts from a child template again.
    const auto parsed = platform::window::parse_dialog_template(
        reinterpret_cast<const BYTE*>(shell_test::template_bytes(GetParam()).data()), shell_test::template_bytes(GetParam()).size());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->style & WS_CHILD);
    EXPECT_FALSE(parsed->style & WS_POPUP);
}

// A standard template begins with its style, while an extended one keeps it at byte 12, after the
// version, signature, help id and extended style. The change from child to pop-up therefore has to
// be tried on both.
INSTANTIATE_TEST_SUITE_P(BothLayouts, RunPaneModal, ::testing::Values(TEST_IDD_STANDARD_PANE, TEST_IDD_EXTENDED_PANE));

TEST_F(RunPaneModal, AMissingTemplateRunsNothing) {
    EXPECT_EQ(run_pane_modal(9799, owner_, modal_pane_proc, 0), -1);
    EXPECT_EQ(seen.param, 0);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

// A pane run modally the way the calculators open one another: full screen under its title line,
// with the soft keys of the running language.
struct FullScreenCase {
    const char* name;
    int language;
    // The English id also for the Russian case: 2201 is expected to give the keys of whichever
    // language is running.
    int menu_bar;
    std::vector<QString> keys;
    INT_PTR ended_with;  // the last key's command
};

struct FullScreenSeen {
    RECT rect{};
    std::vector<QString> keys;
    QImage pane;
    // look_at_title only ever ORs into this, so it must be false before each case.
    bool title_drawn = false;
    bool rule_drawn = false;
};
FullScreenSeen full_screen;
std::string shots_folder;
int full_screen_menu_bar = 0;
const char* shot_language = "en";

constexpr wchar_t kPaneTitle[] = L"Days calculation";
constexpr int kRuleY = 25;

// The grab is in device pixels; the title and its rule are placed in logical ones.
void look_at_title(const QImage& grabbed) {
    // On a screen with a pixel ratio of 2, a pane 240 wide is grabbed 480 wide; scaling it back
    // lets kRuleY and the widths below be used as they stand.
    const QImage pane = grabbed.scaled(grabbed.deviceIndependentSize().toSize());
    const QColor highlight = platform::gdi::to_qcolor(GetSysColor(COLOR_HIGHLIGHT));
    // Searches rows 0 to 22 of the left half, short of the rule. One pixel of the exact highlight
    // colour is enough, since smoothed edges of letters may be blended.
    for (int y = 0; y < kRuleY - 2; ++y)
        for (int x = 0; x < pane.width() / 2; ++x) full_screen.title_drawn |= pane.pixelColor(x, y) == highlight;
    int dark = 0;
    for (int x = 0; x < pane.width(); ++x) dark += pane.pixelColor(x, kRuleY).lightness() < 80;
    // One pixel may miss: in a pane 240 wide, 239 dark ones still count as a full rule.
    full_screen.rule_drawn = dark >= pane.width() - 1;
}

// The menu bar and language keep the cases apart, as in modal_pane_edit_menu_2201_ru.png, which
// the test looks for at its end.
void save_shot(const char* what) {
    window_test_hooks::save_screen_png(shots_folder + "/modal_pane_" + what + "_" + std::to_string(full_screen_menu_bar) + "_" +
                                       shot_language + ".png");
}

// With the pane up: look at it, open the field's popup, then press the last soft key.
void drive_full_screen_pane(HWND dlg) {
    GetWindowRect(dlg, &full_screen.rect);
    const QList<QPushButton*> keys = shell_test::soft_keys_of(dlg);
    for (QPushButton* key : keys) full_screen.keys.push_back(key->text());
    full_screen.pane = platform::window::widget_of(dlg)->grab().toImage();
    look_at_title(full_screen.pane);
    save_shot("title");
    // Queued before the right click because the open menu is expected to hold that click in its
    // own event loop. This runs inside that loop, and closing the menu lets the steps after the
    // click go on.
    QTimer::singleShot(0, [] {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed ASSERT returns from this lambda alone; the picture is then not taken, and the
        // rest of the drive continues.
        ASSERT_NE(menu, nullptr);
        save_shot("edit_menu");
        menu->close();
    });
    SetWindowTextW(GetDlgItem(dlg, 9801), L"125,50");
    // Selects 125 out of 125,50, so the menu opens over a field with a selection.
    SendDlgItemMessageW(dlg, 9801, EM_SETSEL, 0, 3);
    QTest::mouseClick(platform::window::widget_of(GetDlgItem(dlg, 9801)), Qt::RightButton, {}, QPoint(5, 5));
    if (!keys.isEmpty()) QTest::mouseClick(keys.back(), Qt::LeftButton);
    QTimer::singleShot(0, [dlg] {
        if (IsWindow(dlg)) EndDialog(dlg, kNotEndedByTheUser);
    });
}

INT_PTR full_screen_pane_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            init_fullscreen_dialog(dlg, full_screen_menu_bar);
            attach_edit_menu(GetDlgItem(dlg, 9801));
            // The drive waits for the loop, by which time the soft keys and the edit menu set up
            // above are in place.
            QTimer::singleShot(0, [dlg] { drive_full_screen_pane(dlg); });
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            // BeginPaint and EndPaint must stay paired: they validate the update region, without
            // which WM_PAINT would keep coming.
            HDC dc = BeginPaint(dlg, &ps);
            paint_pane_title(dlg, dc, kPaneTitle, true);
            EndPaint(dlg, &ps);
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, LOWORD(wp));
            return TRUE;
    }
    return FALSE;
}

class FullScreenPane : public RunPaneModal {};

TEST_F(FullScreenPane, ShowsItsTitleAndTheSoftKeysOfTheRunningLanguage) {
    const FullScreenCase cases[] = {
        {"english, OK and Cancel", 0, 2201, {"OK", "Cancel"}, IDCANCEL},
        {"russian, OK and Cancel", 1, 2201, {"ОK", "Отмена"}, IDCANCEL},
        {"english, OK alone", 0, 2200, {"OK"}, IDOK},
    };
    shots_folder = window_test_hooks::pictures_folder(folder_.path().toStdString());
    for (const FullScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or a title found in an earlier one would pass for this one and
        // the keys would pile up.
        full_screen = {};
        full_screen_menu_bar = c.menu_bar;
        shot_language = c.language == 0 ? "en" : "ru";
        // The language and the globals above must be set before the run, since the pane reads them
        // while it is initialised.
        set_current_language(c.language);

        EXPECT_EQ(run_pane_modal(TEST_IDD_EXTENDED_PANE, owner_, full_screen_pane_proc, 0), c.ended_with);

        EXPECT_EQ(full_screen.keys, c.keys);
        EXPECT_EQ(full_screen.rect.left, 0);
        EXPECT_EQ(full_screen.rect.right, 240);
        EXPECT_EQ(full_screen.rect.top, 26) << "below the title strip";
        // On the 240 by 320 screen this is 294, which leaves the pane 268 rows between two strips
        // of 26.
        EXPECT_EQ(full_screen.rect.bottom, 320 - 26) << "above the soft keys";
        EXPECT_TRUE(full_screen.title_drawn) << "the title in the highlight colour";
        EXPECT_TRUE(full_screen.rule_drawn) << "the rule below the title across the pane";
    }
    // The picture is saved only once the popup menu was found, so a readable file also shows that
    // the menu opened in the Russian case.
    EXPECT_FALSE(QImage(QString::fromStdString(shots_folder + "/modal_pane_edit_menu_2201_ru.png")).isNull());
}

}  // namespace
