// A pane's template measured in both layouts as the resource compiler writes them, and run as a
// modal pop-up over another window.
#include "shell/pane_modal.h"

#include "platform/window/dialog_template.h"
#include "platform/window/window_system.h"
#include "shell/tests/test_templates.h"

#include <QTest>
#include <QTimer>

#include <vector>

namespace {

using shell_test::ShellTest;

class TemplateSize : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(TemplateSize, MeasuresTheWholeTemplateAndNothingBeyondIt) {
    const std::span<const std::byte> bytes = shell_test::template_bytes(GetParam());
    ASSERT_FALSE(bytes.empty());
    const auto parsed = platform::window::parse_dialog_template(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    ASSERT_TRUE(parsed.has_value());

    const std::size_t size = template_size(bytes.data(), bytes.size());
    EXPECT_EQ(size, parsed->size) << "the dialog manager reads the same bytes";
    EXPECT_GE(bytes.size(), size);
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
        EXPECT_EQ(parsed->menu.ordinal, 2203);
        EXPECT_EQ(parsed->window_class.name, L"TESTPANECLASS") << "the resource compiler writes class names in capitals";
        EXPECT_FALSE(parsed->title.empty());
        EXPECT_TRUE(parsed->has_font);
        EXPECT_EQ(parsed->items.size(), id == TEST_IDD_EXTENDED_FULL ? 6u : 5u);
    }
    const std::span<const std::byte> bytes = shell_test::template_bytes(TEST_IDD_EXTENDED_FULL);
    const auto parsed = platform::window::parse_dialog_template(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    ASSERT_TRUE(parsed.has_value() && parsed->items.size() == 6u);
    EXPECT_EQ(parsed->items[4].creation_data.size(), 6u);
    EXPECT_EQ(parsed->items[5].creation_data.size(), 2u) << "the last control ends with its creation data";
}

TEST_F(TemplateSize, NothingToMeasureIsNoTemplate) { EXPECT_EQ(template_size(nullptr, 100), 0u); }

// What the modal pane saw of itself while it ran.
struct ModalSeen {
    DWORD style = 0;
    HWND parent = nullptr;
    HWND owner = nullptr;
    bool owner_enabled = true;
    LPARAM param = 0;
};
ModalSeen seen;

// The pane's own procedure: it looks at itself once it is up, then the user taps OK.
INT_PTR modal_pane_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG:
            seen.style = static_cast<DWORD>(GetWindowLongW(dlg, GWL_STYLE));
            seen.parent = GetParent(dlg);
            seen.owner = GetWindow(dlg, GW_OWNER);
            seen.param = lp;
            QTimer::singleShot(0, [dlg] {
                seen.owner_enabled = IsWindowEnabled(GetWindow(dlg, GW_OWNER));
                QTest::mouseClick(platform::window::widget_of(GetDlgItem(dlg, TEST_IDC_PANE_OK)), Qt::LeftButton);
            });
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wp) == IDOK) EndDialog(dlg, 42);
            return TRUE;
    }
    return FALSE;
}

INT_PTR owner_proc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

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
    const INT_PTR result = run_pane_modal(GetParam(), owner_, modal_pane_proc, 1234);

    EXPECT_EQ(result, 42) << "what the pane ended with";
    EXPECT_EQ(seen.param, 1234);
    EXPECT_TRUE(seen.style & WS_POPUP);
    EXPECT_FALSE(seen.style & WS_CHILD);
    EXPECT_TRUE(seen.style & WS_CLIPCHILDREN) << "the other style bits stay";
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

INSTANTIATE_TEST_SUITE_P(BothLayouts, RunPaneModal, ::testing::Values(TEST_IDD_STANDARD_PANE, TEST_IDD_EXTENDED_PANE));

TEST_F(RunPaneModal, AMissingTemplateRunsNothing) {
    EXPECT_EQ(run_pane_modal(9799, owner_, modal_pane_proc, 0), -1);
    EXPECT_EQ(seen.param, 0);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

}  // namespace
