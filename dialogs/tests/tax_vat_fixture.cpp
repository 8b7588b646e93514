#include "dialogs/tests/tax_vat_fixture.h"

#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"

#include <QApplication>
#include <QListWidget>

namespace pane_tests {

bool visible(HWND dlg, int id) { return IsWindowVisible(GetDlgItem(dlg, id)); }

// The tap lands 4 pixels inside the right edge, at x = 96 for a box 100 wide. Lists are looked up
// by object name across the whole window, where several boxes may have one, so only a visible list
// counts. `row` starts at 0 and must exist.
void choose_item(HWND dlg, int id, int row) {
    QWidget* combo = platform::window::widget_of(GetDlgItem(dlg, id));
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 4, combo->height() / 2));
    window_test_hooks::run_until_idle();
    for (QListWidget* list : combo->window()->findChildren<QListWidget*>(QStringLiteral("combo_list"))) {
        if (!list->isVisible()) continue;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        window_test_hooks::run_until_idle();
        return;
    }
    ADD_FAILURE() << "the list of " << id << " did not drop";
}

std::vector<std::wstring> items_of(HWND dlg, int id) {
    std::vector<std::wstring> all;
    const auto n = SendDlgItemMessageW(dlg, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        // The length excludes the closing null, so one more character is reserved, and the resize
        // below trims the text to the count actually copied.
        std::wstring item(static_cast<std::size_t>(SendDlgItemMessageW(dlg, id, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        item.resize(static_cast<std::size_t>(
            SendDlgItemMessageW(dlg, id, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        all.push_back(item);
    }
    return all;
}

HWND child_of_class(HWND dlg, const wchar_t* class_name) {
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(c, name, 64);
        if (std::wstring(name) == class_name) return c;
    }
    return nullptr;
}

void TaxVatTest::SetUp() {
    use_language(0);
    app_rate_tables().vat_rates = {18.0, 10.0, 0.0};
    host_ = make_frame(IDR_MAIN_MENUBAR);
    ASSERT_NE(host_, nullptr);
    RECT bar{};
    GetWindowRect(rates_ui::soft_key_bar(host_), &bar);
    set_main_menu_bar_height(bar.bottom - bar.top);
    set_main_window(host_);
    QApplication::setActiveWindow(platform::window::widget_of(host_)->window());
    window_test_hooks::run_until_idle();
}

void TaxVatTest::TearDown() {
    // The globals let go of the window before it is destroyed, so nothing run meanwhile can reach
    // a dead handle through them.
    set_main_window(nullptr);
    set_main_menu_bar_height(0);
    if (IsWindow(host_)) DestroyWindow(host_);
    window_test_hooks::run_until_idle();
    test_hooks::stop_answering_message_boxes();
    use_language(0);
}

void TaxVatTest::use_language(int language) {
    language_ = language;
    set_current_language(language);
    platform_set_language(language);
    // The stand-in main window's soft keys speak the same language, as the program's do.
    if (IsWindow(host_)) {
        DestroyWindow(rates_ui::soft_key_bar(host_));
        EXPECT_TRUE(create_soft_key_bar(host_, IDR_MAIN_MENUBAR));
        window_test_hooks::run_until_idle();
    }
}

void TaxVatTest::picture(const std::string& name) const {
    window_test_hooks::run_until_idle();
    EXPECT_FALSE(window_test_hooks::screen_picture().isNull());
    rates_ui::keep_screen_picture(name + (language_ ? "_ru" : "_en"));
}

void TaxVatTest::picture_next_modal(const std::string& name) const {
    // `name` is captured by value because the steps run later, inside the dialog's own loop. The
    // picture has to come before EndDialog.
    inside_next_modal([this, name](HWND dialog) {
        picture(name);
        EndDialog(dialog, IDOK);
    });
}

}  // namespace pane_tests
