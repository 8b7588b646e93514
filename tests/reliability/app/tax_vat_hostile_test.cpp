// The VAT and state-tax panes' number fields typed and pasted with what a person may put there,
// then Calculation: the pane answers with its own message or computes, and no field it fills
// shows "inf" or "nan".
#include "dialogs/nds_dlg.h"
#include "dialogs/poshlina_dlg.h"
#include "dialogs/tests/tax_vat_fixture.h"
#include "resources/resource.h"
#include "tests/reliability/app/hostile_input_support.h"

#include "platform/base/test_hooks.h"

#include <functional>
#include <memory>

namespace {

using hostile_input::Entry;

struct PaneField {
    const char* name;
    std::function<std::unique_ptr<CalcWnd>()> make;
    int field;
    int calculate;
    std::vector<int> figures;  // what Calculation fills
};

std::unique_ptr<CalcWnd> filed_before_the_fees_of_2024() {
    auto pane = std::make_unique<PoshlinaDlg>();
    pane->filing_date = CalcDate{1, 9, 2024};
    return pane;
}

const PaneField kFields[] = {
    {"VAT amount", [] { return std::make_unique<NdsDlg>(); }, IDC_VAT_DEBT_AMOUNT, IDC_VAT_CALCULATE,
     {IDC_VAT_SUM, IDC_VAT_DEBT_WITHOUT_VAT}},
    {"VAT rate", [] { return std::make_unique<NdsDlg>(); }, IDC_VAT_RATE, IDC_VAT_CALCULATE,
     {IDC_VAT_SUM, IDC_VAT_DEBT_WITHOUT_VAT}},
    // The pane opens on today, under the fees since 9 September 2024, and on an earlier filing
    // date under the earlier scale, each with fields of its own.
    {"state-tax price", [] { return std::make_unique<PoshlinaDlg>(); }, IDC_STATE_TAX_PRICE, IDC_STATE_TAX_CALCULATE,
     {IDC_STATE_TAX_2024_ARBITRATION_FIRST, IDC_STATE_TAX_2024_ARBITRATION_APPEAL,
      IDC_STATE_TAX_2024_ARBITRATION_CASSATION, IDC_STATE_TAX_2024_ARBITRATION_COURT_ORDER,
      IDC_STATE_TAX_2024_GENERAL_FIRST, IDC_STATE_TAX_2024_GENERAL_APPEAL, IDC_STATE_TAX_2024_GENERAL_CASSATION,
      IDC_STATE_TAX_2024_GENERAL_COURT_ORDER}},
    {"state-tax price, earlier scale", [] { return filed_before_the_fees_of_2024(); }, IDC_STATE_TAX_PRICE,
     IDC_STATE_TAX_CALCULATE,
     {IDC_STATE_TAX_ARBITRATION_FIRST, IDC_STATE_TAX_ARBITRATION_APPEAL, IDC_STATE_TAX_GENERAL_FIRST,
      IDC_STATE_TAX_GENERAL_APPEAL}},
};

class TaxVatHostileInput : public pane_tests::TaxVatTest {};

TEST_F(TaxVatHostileInput, EveryNumberFieldTakesEveryHostileTextTypedOrPasted) {
    for (const PaneField& f : kFields) {
        for (const auto& hostile : hostile_input::hostile_texts()) {
            for (Entry entry : {Entry::Typed, Entry::Pasted}) {
                const std::string what = std::string(f.name) + ", " + hostile.name + ", " + hostile_input::entry_name(entry);
                std::unique_ptr<CalcWnd> pane = f.make();
                pane->show(host());
                window_test_hooks::run_until_idle();
                HWND dlg = pane->hwnd;
                ASSERT_NE(dlg, nullptr) << what;
                if (f.field != IDC_VAT_DEBT_AMOUNT && f.name[0] == 'V') pane_tests::type_into(dlg, IDC_VAT_DEBT_AMOUNT, QStringLiteral("1180"));
                hostile_input::enter_text(GetDlgItem(dlg, f.field), hostile.text, entry);
                test_hooks::answer_message_boxes(IDOK);
                pane_tests::click(dlg, f.calculate);
                std::vector<std::wstring> said = ui_input::message_box_texts();
                test_hooks::stop_answering_message_boxes();
                EXPECT_LE(said.size(), 1u) << what;
                if (said.empty()) {
                    for (int id : f.figures) EXPECT_FALSE(pane_tests::text_of(dlg, id).empty()) << what << ": no figure in " << id;
                } else {
                    EXPECT_EQ(said[0], L"Waiting real number") << what;
                }
                hostile_input::expect_no_impossible_figure(dlg, what, GetDlgItem(dlg, f.field));
                pane->destroy();
                window_test_hooks::run_until_idle();
            }
        }
    }
}

}  // namespace
