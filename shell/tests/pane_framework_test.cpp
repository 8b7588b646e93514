// The pane framework on real child dialogs: one pane shown at a time, files offered to the
// document panes in turn, the pane windows destroyed at the end.
#include "shell/calc_manager.h"
#include "texts/localization.h"
#include "shell/pane_table.h"
#include "shell/tests/test_pane.h"

#include "platform/base/test_hooks.h"
#include "platform/base/tests/temp_folder.h"
#include "platform/base/text_convert.h"
#include "platform/platform.h"
#include "platform/window/window_test_hooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

LRESULT plain_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd, msg, wp, lp); }

// Five test panes of the program's kinds (summary, simple, no document, days, no document) in a
// top-level window of their own.
class PaneFramework : public ::testing::Test, protected TestPaneSet {
protected:
    void SetUp() override {
        test_hooks::set_registry_file((folder.path() / "registry.reg").string());
        set_current_language(0);
        WNDCLASSW wc{};
        wc.lpfnWndProc = plain_proc;
        wc.lpszClassName = L"PaneFrameworkTest";
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, L"PaneFrameworkTest", L"Panes", WS_VISIBLE, 0, 0, 240, 268, nullptr, nullptr,
                                 platform_instance(), nullptr);
        manager = std::make_unique<CalcManager>(panes, parent);
    }
    void TearDown() override {
        manager->destroy_all();
        DestroyWindow(parent);
        test_hooks::set_registry_file("");
    }

    std::wstring file(const char* name) { return from_utf8((folder.path() / name).string()); }
    std::wstring kind_file(const char* name, CalcKind kind) {
        const std::wstring path = file(name);
        EXPECT_TRUE(write_test_calc_file(path, kind));
        return path;
    }

    TempFolder folder{"pane-framework"};
    HWND parent = nullptr;
    std::unique_ptr<CalcManager> manager;
};

TEST_F(PaneFramework, ShowsOnePaneAtATimeAndIgnoresUnknownIds) {
    EXPECT_EQ(manager->current(), nullptr);
    manager->switch_to(1);
    ASSERT_TRUE(IsWindow(simple.hwnd));
    EXPECT_TRUE(IsWindowVisible(simple.hwnd));
    EXPECT_EQ(summary.hwnd, nullptr) << "a pane's window is made when it is first shown";

    manager->switch_to(3);
    EXPECT_FALSE(IsWindowVisible(simple.hwnd));
    EXPECT_TRUE(IsWindowVisible(days.hwnd));
    EXPECT_EQ(manager->current(), &days);
    EXPECT_EQ(manager->current_id(), 3);

    for (int outside : {-1, 6, 40045}) manager->switch_to(outside);
    EXPECT_EQ(manager->current(), &days);
    EXPECT_TRUE(IsWindowVisible(days.hwnd));

    // The current pane is shown again, on its existing window.
    const HWND days_window = days.hwnd;
    manager->switch_to(3);
    EXPECT_EQ(days.hwnd, days_window);
    EXPECT_EQ(shown, (std::vector<int>{1, 3, 3}));

    // Each pane fills its parent.
    RECT pane_rect{}, parent_rect{};
    GetWindowRect(days.hwnd, &pane_rect);
    GetWindowRect(parent, &parent_rect);
    EXPECT_EQ(pane_rect.right - pane_rect.left, parent_rect.right - parent_rect.left);
    EXPECT_EQ(pane_rect.bottom - pane_rect.top, parent_rect.bottom - parent_rect.top);
}

struct OfferCase {
    const char* name;
    std::string content;  // empty: no such file
    int code;
    std::vector<int> shown;  // the panes made current in turn
    int current;
};

class OfferInTurn : public PaneFramework, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferInTurn, OffersTheFileToTheDocumentPanesUntilOneKnowsIt) {
    const OfferCase& c = GetParam();
    const std::wstring path = file("offered.kbx");
    if (!c.content.empty()) {
        std::ofstream out(native_path(path));
        out << c.content;
    }
    EXPECT_EQ(manager->open(path), c.code);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(manager->current_id(), c.current);
    EXPECT_TRUE(state_tax.loads.empty() && vat.loads.empty()) << "panes that are no documents are never offered a file";
    CalcWnd* taker = c.code == 0 ? manager->current_calc() : nullptr;
    for (CalcWnd* pane : panes) EXPECT_EQ(pane->file_name, pane == taker ? path : L"") << pane->id;
}

INSTANTIATE_TEST_SUITE_P(
    Files, OfferInTurn,
    ::testing::Values(OfferCase{"Summary", "ver=1\nid_calc=ComplexCalc\n", 0, {0}, 0},
                      OfferCase{"Simple", "ver=1\nid_calc=SimpleCalc\n", 0, {0, 1}, 1},
                      OfferCase{"Days", "ver=1\nid_calc=DaysCalc\n", 0, {0, 1, 3}, 3},
                      OfferCase{"Penalty", "penalty_ver=1\nid_calc=PenaltyCalc\n", 0, {0, 1, 3, 5}, 5},
                      OfferCase{"UnknownKind", "ver=1\nid_calc=VatCalc\n", 5, {0, 1, 3, 5}, 5},
                      OfferCase{"WrongVersionEndsTheOffer", "ver=2\nid_calc=DaysCalc\n", 3, {0}, 0},
                      OfferCase{"MissingFile", "", 1, {0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaneFramework, OpenInOffersToOnePaneOnly) {
    const std::wstring path = kind_file("days.kbx", CalcKind::Days);
    EXPECT_EQ(manager->open_in(simple, path), 5);
    EXPECT_EQ(manager->open_in(days, path), 0);
    EXPECT_EQ(shown, (std::vector<int>{1, 3}));
    EXPECT_TRUE(summary.loads.empty());
}

TEST_F(PaneFramework, DestroyAllDestroysEveryPaneWindow) {
    for (const PaneEntry& row : pane_table) manager->switch_to(row.id);
    std::vector<HWND> windows;
    for (CalcWnd* pane : panes) windows.push_back(pane->hwnd);
    manager->destroy_all();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_FALSE(IsWindow(windows[i])) << i;
        EXPECT_EQ(panes[i]->hwnd, nullptr) << i;
    }
    // Hiding, destroying and activating a pane without a window do nothing.
    summary.hide();
    summary.destroy();
    EXPECT_FALSE(summary.activate());
}

// What a pane's window held as its pane when it heard of its own end.
WNDPROC pane_proc_before_watch = nullptr;
LONG_PTR pane_at_destroy = -1;
LRESULT watch_destroy(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) pane_at_destroy = GetWindowLongW(hwnd, DWL_USER);
    return CallWindowProcW(pane_proc_before_watch, hwnd, msg, wp, lp);
}

// A pane that goes while its window is up (a modal instance, a pane made for a while) takes its
// object out of the window first: the pane's own part is already gone when the base destroys the
// window, and the window's last messages must not reach it.
TEST_F(PaneFramework, APaneGoingWithItsWindowUpLeavesItNoPane) {
    auto pane = std::make_unique<TestPane>(0, Message::SummaryCalculation, CalcKind::Summary);
    pane->show(parent);
    const HWND window = pane->hwnd;
    ASSERT_EQ(GetWindowLongW(window, DWL_USER), reinterpret_cast<LONG_PTR>(pane.get()));
    pane_proc_before_watch = reinterpret_cast<WNDPROC>(
        SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(watch_destroy)));
    pane.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(pane_at_destroy, 0);
}

}  // namespace
