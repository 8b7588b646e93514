// Every number field of the simple calculation typed and pasted with what a person may put there,
// then Calculate: the pane answers with its own message or computes, and never shows "inf", "nan"
// or a wrapped figure. A result too large for a number is refused with a message of its own.
#include "dialogs/tests/simple_pane_fixture.h"
#include "tests/reliability/app/hostile_input_support.h"

namespace {

using hostile_input::Entry;
using simple_pane_tests::SimplePaneTest;
using pane_tests::click;
using pane_tests::type_over;

class SimplePaneHostileInput : public SimplePaneTest {};

TEST_F(SimplePaneHostileInput, EveryNumberFieldTakesEveryHostileTextTypedOrPasted) {
    struct Field {
        const char* name;
        int id;
        int kind_radio;
    };
    const Field fields[] = {
        {"amount", IDC_SIMPLE_AMOUNT, IDC_SIMPLE_PER_YEAR},
        {"yearly rate", IDC_SIMPLE_YEAR_RATE, IDC_SIMPLE_PER_YEAR},
        {"monthly rate", IDC_SIMPLE_MONTH_RATE, IDC_SIMPLE_PER_MONTH},
        {"daily rate", IDC_SIMPLE_DAY_RATE, IDC_SIMPLE_PER_DAY},
    };
    for (const Field& field : fields) {
        for (const auto& hostile : hostile_input::hostile_texts()) {
            for (Entry entry : {Entry::Typed, Entry::Pasted}) {
                const std::string what = std::string(field.name) + ", " + hostile.name + ", " + hostile_input::entry_name(entry);
                enter_example();
                click(item(field.kind_radio));
                if (field.id != IDC_SIMPLE_AMOUNT) type_over(item(field.id), QStringLiteral("12"));
                test_hooks::answer_message_boxes(IDOK);
                hostile_input::enter_text(item(field.id), hostile.text, entry);
                hostile_input::expect_no_impossible_figure(dlg(), what + ", as entered", item(field.id));
                click(item(IDC_SIMPLE_CALCULATE));
                const auto said = messages();
                EXPECT_LE(said.size(), 1u) << what;
                if (said.empty()) {
                    EXPECT_FALSE(text(IDC_SIMPLE_INTEREST).empty()) << what << ": neither a message nor a figure";
                } else {
                    EXPECT_TRUE(said[0] == L"Waiting real number" || said[0] == L"The result is too large to be computed")
                        << what << ": " << QString::fromStdWString(said[0]).toStdString();
                }
                hostile_input::expect_no_impossible_figure(dlg(), what, item(field.id));
                for (int id : {IDC_SIMPLE_DAYS, IDC_SIMPLE_INTEREST, IDC_SIMPLE_TOTAL})
                    if (hostile.text != QStringLiteral("-1e308")) hostile_input::expect_sound_figure(text(id), what);
                test_hooks::stop_answering_message_boxes();
            }
        }
    }
}

// An amount and a rate whose interest is too large for a number: a message in the running
// language instead of a figure.
TEST_F(SimplePaneHostileInput, AnInterestTooLargeForANumberIsRefusedWithAMessage) {
    for (int language : {0, 1}) {
        close_pane();
        open_pane(language);
        enter_example();
        type_over(item(IDC_SIMPLE_AMOUNT), QStringLiteral("1e308"));
        type_over(item(IDC_SIMPLE_YEAR_RATE), QStringLiteral("1e300"));
        test_hooks::answer_message_boxes(IDOK);
        click(item(IDC_SIMPLE_CALCULATE));
        const auto said = messages();
        ASSERT_EQ(said.size(), 1u) << language;
        EXPECT_EQ(said[0], language ? L"Результат слишком велик, чтобы его вычислить"
                                    : L"The result is too large to be computed");
        EXPECT_EQ(text(IDC_SIMPLE_INTEREST), L"—");
        EXPECT_EQ(text(IDC_SIMPLE_TOTAL), L"—");
        hostile_input::expect_no_impossible_figure(dlg(), "overflow");
        test_hooks::stop_answering_message_boxes();
    }
}

}  // namespace
