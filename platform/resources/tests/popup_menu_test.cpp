#include "platform/resources/menu.h"
#include "platform/resources/menu_host.h"

#include "platform/resources/tests/test_resource_ids.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace {

QMenu* open_popup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

QAction* action_named(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text) return action;
    return nullptr;
}

void click(QMenu* menu, const QString& text) {
    QAction* action = action_named(menu, text);
    ASSERT_NE(action, nullptr) << text.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// What the user does once the pop-up is up, and what the pop-up showed.
struct Seen {
    bool open_checked = false;
    bool grayed_enabled = true;
    QPoint position;
};

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu_ = LoadMenuW(nullptr, MAKEINTRESOURCEW(TEST_IDR_MENU));
        ASSERT_NE(menu_, nullptr);
        MenuHost host;
        host.to_global = [](HWND, POINT p) { return QPoint(p.x + 100, p.y + 50); };
        host.post_command = [this](HWND owner, UINT command) { posted_.emplace_back(owner, command); };
        host.widget_of = [this](HWND) { return owner_widget_; };
        set_menu_host(std::move(host));
    }
    void TearDown() override {
        set_menu_host({});
        DestroyMenu(menu_);
    }

    // Tracks the File popup at (20, 30) and lets `act` drive it once it is on screen.
    BOOL track(UINT flags, std::function<void(QMenu*)> act) {
        QTimer::singleShot(0, [this, act] {
            QMenu* shown = open_popup();
            if (shown == nullptr) return;
            seen_.open_checked = action_named(shown, "Open...")->isChecked();
            seen_.grayed_enabled = action_named(shown, "Grayed")->isEnabled();
            seen_.position = shown->geometry().topLeft();
            act(shown);
        });
        return TrackPopupMenuEx(GetSubMenu(menu_, 0), flags, 20, 30, owner(), nullptr);
    }

    static HWND owner() { return reinterpret_cast<HWND>(0x1234); }

    HMENU menu_ = nullptr;
    QWidget* owner_widget_ = nullptr;
    std::vector<std::pair<HWND, UINT>> posted_;
    Seen seen_;
};

TEST_F(PopupMenuTest, TheChosenCommandIsReturnedOrPostedToTheOwner) {
    struct Case {
        const char* name;
        UINT flags;
        std::function<void(QMenu*)> act;
        BOOL result;
        std::vector<std::pair<HWND, UINT>> posted;
    };
    const Case cases[] = {
        {"a tap on New returns its command", TPM_RETURNCMD, [](QMenu* m) { click(m, "New"); }, TEST_CMD_NEW, {}},
        {"without TPM_RETURNCMD the command goes to the owner", TPM_LEFTBUTTON, [](QMenu* m) { click(m, "Exit"); }, TRUE,
         {{owner(), TEST_CMD_EXIT}}},
        {"Escape dismisses the menu", TPM_RETURNCMD, [](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); }, 0, {}},
        {"a dismissed menu posts nothing", 0, [](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); }, TRUE, {}},
        {"a tap on a grayed item chooses nothing",
         TPM_RETURNCMD,
         [](QMenu* m) {
             click(m, "Grayed");
             if (open_popup() == m) QTest::keyClick(m, Qt::Key_Escape);
         },
         0, {}},
        {"keys reach a submenu's item",
         TPM_RETURNCMD,
         [](QMenu* m) {
             m->setActiveAction(action_named(m, "Language"));
             QTest::keyClick(m, Qt::Key_Right);
             QMenu* sub = open_popup();
             ASSERT_NE(sub, m);
             click(sub, "Russian");
         },
         TEST_CMD_RUSSIAN, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        posted_.clear();
        seen_ = {};
        EXPECT_EQ(track(c.flags, c.act), c.result);
        EXPECT_EQ(posted_, c.posted);
        // The pop-up showed the template's check mark and gray, at the owner's point.
        EXPECT_TRUE(seen_.open_checked);
        EXPECT_FALSE(seen_.grayed_enabled);
        EXPECT_EQ(seen_.position, QPoint(120, 80));
        EXPECT_EQ(open_popup(), nullptr);
    }
}

TEST_F(PopupMenuTest, ChangesMadeBeforeTrackingShowInThePopup) {
    CheckMenuItem(menu_, TEST_CMD_OPEN, MF_UNCHECKED);
    EnableMenuItem(menu_, TEST_CMD_GRAYED, MF_ENABLED);
    DeleteMenu(menu_, TEST_CMD_NEW, MF_BYCOMMAND);
    bool new_shown = true;
    const BOOL result = track(TPM_RETURNCMD, [&](QMenu* m) {
        new_shown = action_named(m, "New") != nullptr;
        click(m, "Grayed");
    });
    EXPECT_EQ(result, TEST_CMD_GRAYED);
    EXPECT_FALSE(seen_.open_checked);
    EXPECT_TRUE(seen_.grayed_enabled);
    EXPECT_FALSE(new_shown);
    EXPECT_FALSE(TrackPopupMenuEx(nullptr, TPM_RETURNCMD, 0, 0, owner(), nullptr));
}

// A recent file whose path has no backslash is an item without text: it keeps its row, and a tap
// on it chooses its command.
TEST_F(PopupMenuTest, AnItemWithoutTextKeepsItsRowAndItsCommand) {
    ASSERT_TRUE(AppendMenuW(GetSubMenu(menu_, 0), MF_STRING, 45000, L""));
    QRect row;
    const BOOL result = track(TPM_RETURNCMD, [&](QMenu* m) {
        for (QAction* action : m->actions())
            if (!action->isSeparator() && action->text().isEmpty()) row = m->actionGeometry(action);
        if (row.height() > 0)
            QTest::mouseClick(m, Qt::LeftButton, {}, row.center());
        else
            QTest::keyClick(m, Qt::Key_Escape);
    });
    EXPECT_GT(row.height(), 0);
    EXPECT_EQ(result, 45000);
}

// A message handled while the pop-up is up may destroy the owner's window and its widget, and the
// pop-up with it.
TEST_F(PopupMenuTest, AMenuWhoseOwnerGoesAwayWhileUpChoosesNothing) {
    owner_widget_ = new QWidget;
    const BOOL result = track(TPM_RETURNCMD, [this](QMenu*) {
        delete owner_widget_;
        owner_widget_ = nullptr;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(open_popup(), nullptr);
}

// A tap near the screen's right or bottom edge opens the pop-up to the left of or above the
// point, so that the whole menu stays on the device screen.
TEST_F(PopupMenuTest, APopupNearTheScreensEdgeStaysOnTheScreen) {
    const QRect screen(100, 50, 240, 320);  // where to_global puts the program's (0, 0)
    MenuHost host;
    host.to_global = [](HWND, POINT p) { return QPoint(p.x + 100, p.y + 50); };
    host.screen_area = [screen] { return screen; };
    set_menu_host(std::move(host));
    struct Case {
        const char* name;
        POINT tap;
    };
    const Case cases[] = {
        {"inside", {20, 30}},
        {"at the right edge", {235, 30}},
        {"at the bottom right corner", {239, 319}},
        {"left of and above the screen", {-50, -40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRect shown;
        QTimer::singleShot(0, [&shown] {
            if (QMenu* menu = open_popup()) {
                shown = menu->geometry();
                menu->close();
            }
        });
        TrackPopupMenuEx(GetSubMenu(menu_, 0), TPM_RETURNCMD, c.tap.x, c.tap.y, owner(), nullptr);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(screen.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        if (c.tap.x == 20) {
            EXPECT_EQ(shown.topLeft(), QPoint(120, 80)) << "a menu that fits opens at the point";
        }
    }
}

// A submenu that would reach past the device screen's right edge opens to the left of its menu
// when there is room, and in any case stays on the screen.
TEST_F(PopupMenuTest, ASubmenuThatWouldLeaveTheScreenStaysOnIt) {
    // The device screen at the desktop's left edge, so that the desktop has room on its right.
    const QRect screen(0, 50, 240, 320);
    MenuHost host;
    host.to_global = [](HWND, POINT p) { return QPoint(p.x, p.y + 50); };
    host.screen_area = [screen] { return screen; };
    set_menu_host(std::move(host));
    QRect menu_shown, submenu_shown;
    QTimer::singleShot(0, [&] {
        QMenu* menu = open_popup();
        if (!menu) return;
        menu_shown = menu->geometry();
        for (QAction* action : menu->actions())
            if (action->menu()) menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Right);
        QTimer::singleShot(0, [&, menu] {
            if (QMenu* submenu = open_popup(); submenu && submenu != menu) {
                submenu_shown = submenu->geometry();
                submenu->close();
            }
            menu->close();
        });
    });
    TrackPopupMenuEx(GetSubMenu(menu_, 0), TPM_RETURNCMD, 110, 30, owner(), nullptr);
    ASSERT_FALSE(submenu_shown.isEmpty());
    EXPECT_TRUE(screen.contains(submenu_shown))
        << submenu_shown.x() << "," << submenu_shown.y() << " " << submenu_shown.width() << "x" << submenu_shown.height();
    // No room beside its menu on either side: it lies over the menu's right part, leaving the
    // item it came from readable.
    EXPECT_GT(submenu_shown.left(), menu_shown.left());
}

}  // namespace
