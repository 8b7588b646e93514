// What menus need from the windows around them: where a pop-up goes on screen, how a chosen
// command reaches its window, and how a window's bar is redrawn. The window layer fills these in;
// until it does, a pop-up opens at the point as given and a command is dropped.
#pragma once

#include "platform/base/win_types.h"

#include <QPoint>
#include <QRect>
#include <functional>

class QMenu;
class QWidget;

struct MenuHost {
    // Screen point of the program's coordinates to a Qt global position.
    std::function<QPoint(HWND owner, POINT screen)> to_global;
    // The widget a pop-up belongs to (for its screen and font); may give null.
    std::function<QWidget*(HWND owner)> widget_of;
    // Posts WM_COMMAND with the chosen command to the owner.
    std::function<void(HWND owner, UINT command)> post_command;
    // Redraws the menu bar of a window.
    std::function<void(HWND window)> draw_menu_bar;
    // The device screen as a Qt global rectangle: a pop-up is moved back inside it, as the
    // handheld keeps its menus on its screen. Unset or empty: the pop-up stays where it was asked.
    std::function<QRect()> screen_area;
};

// Replaces the host (the window layer calls this once, at start).
void set_menu_host(MenuHost host);

// Builds a Qt menu that shows `menu` as it stands now: texts, separators, submenus, check marks,
// grayed items; each command item's action carries its command in QAction::data() (a UINT).
// The caller owns the result. Null for an unknown handle.
QMenu* build_qt_menu(HMENU menu, QWidget* parent);

// Runs `menu` as a modal pop-up at a Qt global position and returns the chosen command, or 0
// when it was dismissed. The soft-key bar uses this for its drop-down buttons.
UINT run_popup_menu(HMENU menu, QPoint global_position, QWidget* parent);
