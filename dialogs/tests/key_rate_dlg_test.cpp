// The key rate periods dialog with real taps: what it offers, what it hands back, what it refuses.
#include "dialogs/key_rate_dlg.h"

#include "platform/base/test_hooks.h"
#include "platform/window/window_system.h"
#include "dialogs/tests/rates_ui_support.h"
#include "resources/resource.h"
#include "texts/localization.h"

#include <QTest>

#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace rates_ui;

// Each test registers what to do through when_dialog_is_up before it calls run_key_rate_dialog,
// because the call returns only once the dialog has closed. The registered steps must therefore
// close it themselves: soft key 0 is OK and soft key 1 is Cancel.
class KeyRateDialog : public RatesUiTest {
protected:
    void SetUp() override {
        RatesUiTest::SetUp();
        // Dates are written day, month, year. The moratorium below is the one that
        // HandsBackTheChoiceOnOk expects to get back.
        rates.key_rates = {{{13, 9, 2013}, 5.5}, {{27, 7, 2026}, 14.0}};
        rates.moratorium = DateSpan{{1, 4, 2022}, {1, 10, 2022}};
    }
    void TearDown() override {
        // Runs even when an assertion ends a test early, so an automatic answer left on, as in
        // AShareThatIsNoNumberIsRefused, does not reach the next test.
        test_hooks::stop_answering_message_boxes();
        RatesUiTest::TearDown();
    }

    // Empties the field first, so the typed text replaces what was there instead of joining it.
    // The tap comes before the keys, as it would for a user, and an empty text simply leaves the
    // field blank.
    static void type(HWND dialog, int id, const char* text) {
        HWND field = GetDlgItem(dialog, id);
        SetWindowTextW(field, L"");
        tap(field);
        QTest::keyClicks(platform::window::widget_of(field), text);
    }

    RateTables rates;
};

TEST_F(KeyRateDialog, HandsBackTheChoiceOnOk) {
    struct Case {
        const char* what;
        std::vector<int> taps;
        const char* share;  // typed into the share field after the taps, or null
        KeyRateFillOptions::Kind kind;
        double fraction;
        bool by_year;
        bool moratorium;
    };
    // The first case taps no fraction and still expects 1/300, the value handed back beside the
    // key rate kind. A typed share is a denominator, so 130 comes back as 1/130.
    const Case cases[] = {
        {"the key rate by the year", {IDC_KEY_RATE_DENOM_YEAR}, nullptr, KeyRateFillOptions::Kind::KeyRate, 1.0 / 300, true, false},
        {"1/150 with the moratorium", {IDC_KEY_RATE_150, IDC_KEY_RATE_MORATORIUM}, nullptr,
         KeyRateFillOptions::Kind::DailyFraction, 1.0 / 150, false, true},
        {"a share the user types", {IDC_KEY_RATE_SHARE}, "130", KeyRateFillOptions::Kind::DailyFraction, 1.0 / 130, false, false},
    };
    for (const Case& c : cases) {
        KeyRateFillOptions options;
        // The share flag starts as the opposite of what is expected, so the test fails if the
        // steps never run.
        bool share_enabled_before = true, denominators_enabled = true;
        when_dialog_is_up([&](HWND dialog) {
            // Read before the taps: the share field must stay disabled until its own choice is
            // tapped.
            share_enabled_before = enabled(dialog, IDC_KEY_RATE_SHARE_DENOM);
            for (const int id : c.taps)
                tap(GetDlgItem(dialog, id));
            if (c.share)
                type(dialog, IDC_KEY_RATE_SHARE_DENOM, c.share);
            // Read after the taps but before OK, while the dialog's controls still exist.
            denominators_enabled = enabled(dialog, IDC_KEY_RATE_DENOM_YEAR);
            tap_soft_key(dialog, 0);
        });
        ASSERT_TRUE(run_key_rate_dialog(main_, options, rates)) << c.what;
        EXPECT_FALSE(share_enabled_before) << c.what;
        // The year or 365 denominator applies to the key rate alone, so a daily fraction such as
        // 1/150 must disable it.
        EXPECT_EQ(denominators_enabled, c.kind == KeyRateFillOptions::Kind::KeyRate) << c.what;
        EXPECT_EQ(options.kind, c.kind) << c.what;
        EXPECT_DOUBLE_EQ(options.fraction, c.fraction) << c.what;
        EXPECT_EQ(options.denominator_by_year, c.by_year) << c.what;
        // Stops the test on a mismatch, since the lines below read through the optional and need
        // it to hold a value.
        ASSERT_EQ(options.moratorium.has_value(), c.moratorium) << c.what;
        if (c.moratorium) {
            EXPECT_EQ(compare_dates(options.moratorium->first, {1, 4, 2022}), 0) << "the rates file's moratorium";
            EXPECT_EQ(compare_dates(options.moratorium->last, {1, 10, 2022}), 0);
        }
    }
}

TEST_F(KeyRateDialog, CancelHandsBackNothing) {
    KeyRateFillOptions options;
    // Set away from what the 365 tap asks for, so a Cancel that wrote the choices back would show.
    options.denominator_by_year = true;
    when_dialog_is_up([](HWND dialog) {
        tap(GetDlgItem(dialog, IDC_KEY_RATE_300));
        tap(GetDlgItem(dialog, IDC_KEY_RATE_DENOM_365));
        tap_soft_key(dialog, 1);
    });
    EXPECT_FALSE(run_key_rate_dialog(main_, options, rates));
    EXPECT_EQ(options.kind, KeyRateFillOptions::Kind::KeyRate);
    EXPECT_TRUE(options.denominator_by_year);
}

// A share that is no positive number, or one so small that its daily rate is no number, keeps
// the dialog open with "Waiting real number".
// The share reads the whole of what is typed, or is refused.
TEST_F(KeyRateDialog, TheShareReadsTheWholeTypedNumber) {
    // An empty second value means refusal. Spaces may group the digits and either a comma or a dot
    // may mark the decimals, but "12abc" must not pass as 12, nor "1,2,3" as 1.2.
    for (const auto& [typed, read] : std::vector<std::pair<const char*, std::optional<double>>>{
             {"1 234 567,89", 1234567.89}, {"1234567,89", 1234567.89}, {"1 234 567.89", 1234567.89},
             {"12abc", std::nullopt}, {"1,2,3", std::nullopt}}) {
        test_hooks::answer_message_boxes(IDOK);
        KeyRateFillOptions options;
        const bool refused = !read.has_value();
        // The typed text gets a capture of its own because a lambda cannot portably take a
        // structured binding through a plain reference capture.
        when_dialog_is_up([&, typed = typed, refused](HWND dialog) {
            tap(GetDlgItem(dialog, IDC_KEY_RATE_SHARE));
            type(dialog, IDC_KEY_RATE_SHARE_DENOM, typed);
            tap_soft_key(dialog, 0);
            // A refused share leaves the dialog open, so Cancel has to end the run; an accepted
            // one has already closed it.
            if (refused) tap_soft_key(dialog, 1);
        });
        EXPECT_EQ(run_key_rate_dialog(main_, options, rates), read.has_value()) << typed;
        if (read) EXPECT_DOUBLE_EQ(options.fraction, 1.0 / *read) << typed;
        else EXPECT_EQ(test_hooks::message_box_calls().back().text, message_text(Message::WaitingReal)) << typed;
        test_hooks::stop_answering_message_boxes();
    }
}

// The share of the key rate is a number field like the others: a tap brings the keypad, which
// leaves the field in view.
TEST_F(KeyRateDialog, ATapOnTheShareBringsTheKeypad) {
    bool up = false, clear = false;
    when_dialog_is_up([&](HWND dialog) {
        tap(GetDlgItem(dialog, IDC_KEY_RATE_SHARE));
        HWND field = GetDlgItem(dialog, IDC_KEY_RATE_SHARE_DENOM);
        tap(field);
        // The keypad is looked for by class name among the dialog's direct children, and a hidden
        // one does not count.
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            wchar_t name[32] = {};
            GetClassNameW(c, name, 32);
            if (std::wstring(name) != L"QorKeyPad" || !IsWindowVisible(c)) continue;
            up = true;
            RECT pad{}, at{};
            GetWindowRect(c, &pad);
            GetWindowRect(field, &at);
            // Two rectangles are apart when one ends at or before the other's start on either
            // axis. Touching edges pass, because a RECT's right and bottom lie just outside it.
            clear = pad.right <= at.left || at.right <= pad.left || pad.bottom <= at.top || at.bottom <= pad.top;
        }
        tap_soft_key(dialog, 1);
    });
    KeyRateFillOptions options;
    run_key_rate_dialog(main_, options, rates);
    EXPECT_TRUE(up);
    EXPECT_TRUE(clear) << "the share stays in view";
}

TEST_F(KeyRateDialog, AShareThatIsNoNumberIsRefused) {
    // 1e999 is beyond the range of a double. 1e-320 can be stored and is positive, but 1 / 1e-320
    // would be about 1e320, over the largest double of about 1.8e308, so it is refused too.
    for (const char* typed : {"abc", "0", "-300", "nan", "inf", "1e999", "1e-320", ""}) {
        test_hooks::answer_message_boxes(IDOK);
        KeyRateFillOptions options;
        bool still_open = false;
        when_dialog_is_up([&](HWND dialog) {
            tap(GetDlgItem(dialog, IDC_KEY_RATE_SHARE));
            type(dialog, IDC_KEY_RATE_SHARE_DENOM, typed);
            tap_soft_key(dialog, 0);
            // Taken between OK and Cancel, the only moment that tells a refusal from a dialog that
            // accepted the share and closed.
            still_open = IsWindowVisible(dialog);
            tap_soft_key(dialog, 1);
        });
        EXPECT_FALSE(run_key_rate_dialog(main_, options, rates)) << typed;
        EXPECT_TRUE(still_open) << typed;
        // Guards the call to back() below, which needs at least one recorded message.
        ASSERT_FALSE(test_hooks::message_box_calls().empty()) << typed;
        EXPECT_EQ(test_hooks::message_box_calls().back().text, message_text(Message::WaitingReal)) << typed;
    }
}

TEST_F(KeyRateDialog, TextsInBothLanguagesFitTheScreen) {
    for (const int language : {0, 1}) {
        use_language(language);
        KeyRateFillOptions options;
        // The options already carry a moratorium when the dialog opens, unlike in the other tests,
        // where they start empty.
        options.moratorium = rates.moratorium;
        when_dialog_is_up([&](HWND dialog) {
            keep_screen_picture(language ? "key_rate_dialog_ru" : "key_rate_dialog_en");
            tap_soft_key(dialog, 1);
        });
        run_key_rate_dialog(main_, options, rates);
    }
}

} // namespace
