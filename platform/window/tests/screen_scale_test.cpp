// The device screen's scale and place on the desktop: the scale chosen from the desktop screen's
// size and density, the user's own scale (Qt's setting) honoured and remembered, and the place
// the screen was left at restored while it is still on a screen; the starts are real processes.
#include "platform/base/test_hooks.h"
#include "platform/platform.h"
#include "platform/window/device_screen.h"
#include "platform/window/screen_scale.h"
#include "platform/window/screen_settings.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::window::ScaleChoice;
using platform::window::ScreenMeasures;
using platform::window::scale_for_screen;
using platform::window::users_scale;

namespace {

struct Monitor {
    const char* name;
    ScreenMeasures measures;
    double scale;
};

void PrintTo(const Monitor& c, std::ostream* out) { *out << c.name; }

class MonitorTest : public ::testing::TestWithParam<Monitor> {};

TEST_P(MonitorTest, TheScreenIsDrawnReadablyAndFitsTheFreeArea) {
    EXPECT_EQ(scale_for_screen(GetParam().measures), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, MonitorTest,
    ::testing::Values(
        // 140 mm at 92 dpi is 507 pixels, 1.58 times 320: down to the quarter step.
        Monitor{"full_hd_24_inch", {{1920, 1050}, 1, 92}, 1.5},
        Monitor{"four_k_27_inch", {{3840, 2100}, 1, 163}, 2.75},
        // Qt scales a high-density screen by itself already; ours comes on top of it.
        Monitor{"four_k_27_inch_scaled_by_qt", {{1920, 1050}, 2, 163}, 1.25},
        Monitor{"laptop_14_inch", {{1366, 740}, 1, 112}, 1.75},
        // Dense but short: the room decides, 90% of 570 over 360.
        Monitor{"small_netbook", {{1024, 570}, 1, 135}, 1.25},
        Monitor{"no_size_reported", {{1920, 1050}, 1, 0}, 1.5},
        Monitor{"absurd_size_reported", {{1920, 1050}, 1, 5000}, 1.5},
        Monitor{"too_small_for_any_scale", {{320, 240}, 1, 96}, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Choice {
    const char* name;
    const char* qt_scale_factor;
    std::optional<unsigned> remembered;
    std::optional<double> scale;
    bool forget, remember;
};

void PrintTo(const Choice& c, std::ostream* out) { *out << c.name; }

class ChoiceTest : public ::testing::TestWithParam<Choice> {};

TEST_P(ChoiceTest, QtsSettingWinsAndIsRememberedAndAnEmptyOneForgets) {
    const Choice& c = GetParam();
    const ScaleChoice choice = users_scale(c.qt_scale_factor, c.remembered);
    EXPECT_EQ(choice.scale, c.scale);
    EXPECT_EQ(choice.forget, c.forget);
    EXPECT_EQ(choice.remember, c.remember);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ChoiceTest,
    ::testing::Values(Choice{"nothing_chosen", nullptr, std::nullopt, std::nullopt, false, false},
                      Choice{"qt_s_setting", "1.75", std::nullopt, 1.75, false, true},
                      Choice{"qt_s_setting_over_the_remembered", "3", 150u, 3.0, false, true},
                      Choice{"the_remembered", nullptr, 150u, 1.5, false, false},
                      Choice{"an_empty_setting_forgets", "", 150u, std::nullopt, true, false},
                      Choice{"a_setting_that_is_no_number_is_not_kept", "big", 150u, std::nullopt, false, false},
                      Choice{"a_setting_out_of_bounds_is_not_kept", "40", std::nullopt, std::nullopt, false, false},
                      Choice{"a_remembered_value_out_of_bounds", nullptr, 5u, std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr const wchar_t* kKey = L"Software\\Brenmar\\Velk";

// Starts the layer in a process of its own with the test's registry file; what it printed.
class ScreenStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        registry_ = folder_.filePath("registry.reg").toStdString();
        test_hooks::set_registry_file(registry_);
    }
    void TearDown() override { test_hooks::set_registry_file(""); }

    // On the offscreen platform, or on the X server of the display given.
    std::string start(const std::optional<QString>& qt_scale_factor, const QString& display = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TALLIMO_REGISTRY_FILE", QString::fromStdString(registry_));
        env.insert("QT_QPA_PLATFORM", display.isEmpty() ? "offscreen" : "xcb");
        if (!display.isEmpty()) env.insert("DISPLAY", display);
        env.remove("QT_SCALE_FACTOR");
        env.remove("QT_SCREEN_SCALE_FACTORS");
        if (qt_scale_factor) env.insert("QT_SCALE_FACTOR", *qt_scale_factor);
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(SCREEN_PROBE_PATH, {QString::fromStdWString(kKey)});
        if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
            return "failed: " + probe.readAllStandardError().toStdString();
        return probe.readAllStandardOutput().trimmed().toStdString();
    }

    std::optional<DWORD> stored(LPCWSTR name) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
        DWORD type = 0, value = 0, size = sizeof value;
        const LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
        RegCloseKey(key);
        return result == ERROR_SUCCESS ? std::optional<DWORD>(value) : std::nullopt;
    }

    void store(LPCWSTR name, DWORD value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }

    QTemporaryDir folder_;
    std::string registry_;
};

// An X server of the test's own with one screen of the size given; its display is the one the
// server found free (-displayfd), empty when none could be started.
class XServer {
public:
    explicit XServer(const QString& size) {
        // -noreset: a server that resets as its last client leaves refuses the next for a moment.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"});
        if (server_.waitForStarted(10000) && server_.waitForReadyRead(10000))
            display_ = ":" + QString::fromUtf8(server_.readLine()).trimmed();
    }
    ~XServer() {
        server_.terminate();
        server_.waitForFinished(10000);
    }
    const QString& display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};

// The measurement of an X screen (a Qt application of its own, the dearer part of a start on X)
// is kept with the screen's stamp: the next start on that screen takes it as it was kept, and a
// start on another screen measures again.
TEST_F(ScreenStartTest, AScaleMeasuredOnAnXScreenIsKeptForThatScreenOnly) {
    const XServer desktop("1280x1024"), small("640x480");
    ASSERT_FALSE(desktop.display().isEmpty()) << "no X server";
    ASSERT_FALSE(small.display().isEmpty()) << "no X server";
    EXPECT_EQ(start(std::nullopt, desktop.display()).substr(0, 4), "1.5 ");
    EXPECT_EQ(stored(L"ScreenScaleMeasured"), 150u);
    const std::optional<DWORD> desktop_stamp = stored(L"ScreenScaleMeasuredFor");
    ASSERT_TRUE(desktop_stamp.has_value());
    EXPECT_EQ(stored(L"ScreenScale"), std::nullopt) << "a measurement is not the user's choice";
    // What is kept is taken without measuring: a kept 300 shows.
    store(L"ScreenScaleMeasured", 300);
    EXPECT_EQ(start(std::nullopt, desktop.display()).substr(0, 2), "3 ");
    EXPECT_EQ(start(std::nullopt, small.display()).substr(0, 2), "1 ");
    EXPECT_EQ(stored(L"ScreenScaleMeasured"), 100u);
    EXPECT_NE(stored(L"ScreenScaleMeasuredFor"), desktop_stamp);
}

TEST_F(ScreenStartTest, TheUsersScaleIsUsedAndRememberedUntilAnEmptySettingDropsIt) {
    // Without a monitor (the tests, the pictures) the screen is drawn at twice its pixels.
    EXPECT_EQ(start(std::nullopt), "2 0 0");
    EXPECT_EQ(stored(L"ScreenScale"), std::nullopt);
    EXPECT_EQ(start(QString("1.75")), "1.75 0 0");
    EXPECT_EQ(stored(L"ScreenScale"), 175u);
    EXPECT_EQ(start(std::nullopt), "1.75 0 0");
    EXPECT_EQ(start(QString("")), "2 0 0");
    EXPECT_EQ(stored(L"ScreenScale"), std::nullopt);
    EXPECT_EQ(start(std::nullopt), "2 0 0");
}

TEST_F(ScreenStartTest, TheScreenReturnsToItsPlaceWhileThatIsOnADesktopScreen) {
    store(L"ScreenLeft", 120);
    store(L"ScreenTop", 45);
    EXPECT_EQ(start(std::nullopt), "2 120 45");
    // Left of the main screen: a screen that is no longer there.
    store(L"ScreenLeft", static_cast<DWORD>(-2000));
    EXPECT_EQ(start(std::nullopt), "2 0 0");
    store(L"ScreenLeft", 60000);
    EXPECT_EQ(start(std::nullopt), "2 0 0");
}

// The user drags the screen elsewhere: its place is kept once it stops (every move of a drag
// would otherwise rewrite the store).
TEST_F(ScreenStartTest, TheScreenKeepsThePlaceTheUserMovedItTo) {
    platform::window::set_screen_settings_key(kKey);
    QWidget* screen = platform::window::device_screen_widget();
    const QPoint before = screen->pos();
    screen->move(77, 33);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored(L"ScreenTop").has_value(); }, 10000));
    EXPECT_EQ(stored(L"ScreenLeft"), 77u);
    EXPECT_EQ(stored(L"ScreenTop"), 33u);
    platform::window::set_screen_settings_key(L"");
    screen->move(before);
}

}  // namespace
