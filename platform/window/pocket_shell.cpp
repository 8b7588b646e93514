// The Pocket PC shell calls: the soft-key bar (a window of its own at the foot of the screen,
// owned by the window it was made for), full-screen dialogs, the input panel and the context
// gesture.
#include "platform/window/pocket_shell.h"
#include "platform/resources/menu.h"
#include "platform/resources/menu_host.h"
#include "platform/window/device_screen.h"
#include "platform/window/window_internal.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <optional>

namespace platform::window {
namespace {

const wchar_t kMenuBarClass[] = L"menu_worker";
constexpr int kHoldMilliseconds = 600;
constexpr int kHoldSlop = 5;
bool hold_gesture = true;

// The handheld's two soft-key buttons are F1 (the left key) and F2 (the right one).
std::optional<std::size_t> soft_key_of(int qt_key) {
    if (qt_key == Qt::Key_F1) return 0;
    if (qt_key == Qt::Key_F2) return 1;
    return std::nullopt;
}

class SoftKeyBar : public QWidget {
public:
    SoftKeyBar(QWidget* parent, MenuBarResource bar) : QWidget(parent), resource(std::move(bar)) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        for (std::size_t i = 0; i < resource.buttons.size(); ++i) {
            const MenuBarButton& b = resource.buttons[i];
            auto* button = new QPushButton(QString::fromStdWString(b.label), this);
            button->setFlat(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setEnabled(b.state & TBSTATE_ENABLED);
            button->setVisible(!(b.state & TBSTATE_HIDDEN));
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            button->setStyleSheet("QPushButton { color: white; font-weight: bold; border: none; }"
                                  "QPushButton:pressed { background: #4f73b0; }"
                                  "QPushButton:disabled { color: #8fa3c4; }");
            QObject::connect(button, &QPushButton::clicked, this, [this, i] { press(i); });
            layout->addWidget(button);
            buttons.push_back(button);
        }
    }
    ~SoftKeyBar() override {
        if (resource.menu) DestroyMenu(resource.menu);
    }

    // A tap on a soft key. With the keyboard (F1, F2, F10, the Menu key) the menu opens with its
    // first item lit, and Left and Right go on to the neighbouring soft key's menu.
    void press(std::size_t index, bool by_keyboard = false) {
        QPointer<SoftKeyBar> alive(this);
        std::optional<std::size_t> next = index;
        while (next && alive) next = press_once(*next, by_keyboard);
    }

    // The soft key that drops a menu first, for F10 and the Menu key.
    std::optional<std::size_t> first_menu_key() const {
        for (std::size_t i = 0; i < resource.buttons.size(); ++i)
            if (usable(i) && resource.buttons[i].drops_menu()) return i;
        return std::nullopt;
    }

    bool usable(std::size_t index) const { return index < buttons.size() && buttons[index]->isVisibleTo(this) && buttons[index]->isEnabled(); }

    MenuBarResource resource;
    std::vector<QPushButton*> buttons;
    HWND target = nullptr;

private:
    // Presses one soft key; the key to go on to when the user moved out of its menu sideways.
    std::optional<std::size_t> press_once(std::size_t index, bool by_keyboard) {
        if (!usable(index)) return std::nullopt;
        const MenuBarButton b = resource.buttons[index];
        HWND bar = window_of(this);
        HWND owner = target;  // the window the bar was made for gets its commands
        if (!bar || !IsWindow(owner)) return std::nullopt;
        ProcedureScope scope;  // posted messages go on while the menu is up
        if (!b.drops_menu()) {
            PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b.command), 0), 0);
            return std::nullopt;
        }
        SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(b.popup), static_cast<LPARAM>(b.popup_index));
        // The menu belongs to the screen, not to the bar: a message handled while it is up may
        // destroy the bar.
        std::unique_ptr<QMenu> menu(build_qt_menu(b.popup, device_screen_widget()));
        if (!menu || !IsWindow(bar)) return std::nullopt;
        QPushButton* button = buttons[index];
        menu->setWindowTitle(button->text());  // a screen reader calls the menu by its soft key
        // The menu opens upwards from its soft key, as on the handheld.
        const QSize size = menu->sizeHint();
        QPoint at = button->mapToGlobal(QPoint(0, 0)) - QPoint(0, size.height());
        if (button->geometry().center().x() > width() / 2) at.rx() += button->width() - size.width();
        MenuKeys keys(*this, menu.get(), index);
        if (by_keyboard) QTimer::singleShot(0, menu.get(), [m = menu.get()] { light_first_item(m); });
        QAction* chosen = menu->exec(at);
        if (chosen && IsWindow(owner))
            PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen->data().toUInt()), 0), 0);
        return chosen ? std::nullopt : keys.go_on_to;
    }

    static void light_first_item(QMenu* menu) {
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isEnabled() && a->isVisible()) {
                menu->setActiveAction(a);
                return;
            }
    }

    // The neighbour of a soft key on its left (-1) or right (+1) that can be pressed, round the
    // bar's ends.
    std::optional<std::size_t> neighbour(std::size_t index, int step) const {
        const int n = static_cast<int>(resource.buttons.size());
        for (int k = 1; k < n; ++k) {
            const auto i = static_cast<std::size_t>(((static_cast<int>(index) + step * k) % n + n) % n);
            if (usable(i)) return i;
        }
        return std::nullopt;
    }

    // The keys of an open soft-key menu and its submenus: Left in the menu itself and Right on an
    // item without a submenu leave for the neighbouring soft key; a soft key's own key closes its
    // menu, another's opens that one instead; F10 and the Menu key close; Alt with an underlined
    // letter chooses the item (Alt alone leaves the menu open).
    class MenuKeys : public QObject {
    public:
        MenuKeys(const SoftKeyBar& bar, QMenu* top, std::size_t index) : bar_(bar), top_(top), index_(index) {
            top->installEventFilter(this);
            for (QMenu* sub : top->findChildren<QMenu*>()) sub->installEventFilter(this);
        }
        std::optional<std::size_t> go_on_to;

        bool eventFilter(QObject* object, QEvent* event) override {
            auto* menu = qobject_cast<QMenu*>(object);
            if (!menu || event->type() != QEvent::KeyPress) return false;
            const auto* e = static_cast<QKeyEvent*>(event);
            const QAction* lit = menu->activeAction();
            switch (e->key()) {
                case Qt::Key_Left:
                    return menu == top_ && leave(menu, bar_.neighbour(index_, -1));
                case Qt::Key_Right:
                    return !(lit && lit->menu() && lit->isEnabled()) && leave(menu, bar_.neighbour(index_, +1));
                case Qt::Key_F10:
                case Qt::Key_Menu:
                    return leave(menu, std::nullopt);
                case Qt::Key_Alt:  // held for the underlined letter that follows; the menu stays
                    return true;
                default:
                    break;
            }
            if (const std::optional<std::size_t> key = soft_key_of(e->key()))
                return leave(menu, *key == index_ || !bar_.usable(*key) ? std::nullopt : key);
            // The letter of a submenu opens it with its first item lit: the item is reached and
            // opened by Down and Right, the way the keyboard does it by hand.
            if (QAction* sub = submenu_of_letter(menu, *e)) {
                for (qsizetype n = menu->actions().size(); n > 0 && menu->activeAction() != sub; --n) {
                    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                    QCoreApplication::sendEvent(menu, &down);
                }
                QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
                QCoreApplication::sendEvent(menu, &right);
                return true;
            }
            return false;
        }

    private:
        // The enabled submenu item whose underlined letter the key types, when no other item of
        // the menu has that letter.
        static QAction* submenu_of_letter(QMenu* menu, const QKeyEvent& e) {
            const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
            if (e.text().size() != 1 || (mods != Qt::NoModifier && mods != Qt::AltModifier && mods != Qt::ShiftModifier))
                return nullptr;
            const int letter = e.text().at(0).toUpper().unicode();
            QAction* found = nullptr;
            for (QAction* a : menu->actions()) {
                const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
                if (mnemonic.isEmpty() || (mnemonic[0].toCombined() & 0xffff) != letter) continue;
                if (found) return nullptr;
                found = a;
            }
            return found && found->menu() && found->isEnabled() ? found : nullptr;
        }

        // Closes the menus from the one with the keyboard down to the soft key's own.
        bool leave(QMenu* from, std::optional<std::size_t> to) {
            if (to == index_) return false;
            go_on_to = to;
            for (QWidget* m = from; m; m = m == top_ ? nullptr : m->parentWidget())
                if (qobject_cast<QMenu*>(m)) m->hide();
            return true;
        }

        const SoftKeyBar& bar_;
        QMenu* top_;
        std::size_t index_;
    };

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x3d, 0x5f, 0x9c));
        g.setColorAt(1, QColor(0x22, 0x3f, 0x73));
        p.fillRect(rect(), g);
        p.setPen(QColor(0x8f, 0xa3, 0xc4));
        for (std::size_t i = 1; i < buttons.size(); ++i) {
            const int x = buttons[i]->geometry().left() - 1;
            p.drawLine(x, 4, x, height() - 5);
        }
    }
};

SoftKeyBar* bar_of(HWND hwnd) { return dynamic_cast<SoftKeyBar*>(widget_of(hwnd)); }

// The soft keys by keyboard, wherever the focus is on the device screen: F1 and F2 press the
// active window's left and right soft keys, F10 and the Menu key open its first menu, and so does
// Alt pressed and released alone (Alt with a letter or another key stays the field's or the
// dialog's). The keys are the shell's, so the field with the focus never sees them.
class SoftKeyWatch : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                break;
            case QEvent::KeyRelease:
                return alt_released(object, static_cast<const QKeyEvent&>(*event));
            case QEvent::MouseButtonPress:
            case QEvent::ApplicationDeactivate:
                alt_alone_ = false;
                return false;
            default:
                return false;
        }
        const auto* e = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
        // Any other key pressed meanwhile, anywhere, makes the Alt key part of a combination.
        if (e->key() != Qt::Key_Alt) alt_alone_ = false;
        else if (!e->isAutoRepeat()) alt_alone_ = (mods & ~Qt::AltModifier) == Qt::NoModifier && on_screen(object);
        if (e->key() == Qt::Key_Alt) return on_screen(object);
        SoftKeyBar* bar = on_screen(object) ? active_bar() : nullptr;
        if (!bar || mods != Qt::NoModifier) return false;
        const bool opens_menu = e->key() == Qt::Key_F10 || e->key() == Qt::Key_Menu;
        const std::optional<std::size_t> key = opens_menu ? bar->first_menu_key() : soft_key_of(e->key());
        if (key && bar->usable(*key)) bar->press(*key, true);
        return key.has_value() || opens_menu;
    }

private:
    static bool on_screen(QObject* object) {
        auto* widget = qobject_cast<QWidget*>(object);
        return widget && widget->window() == device_screen_widget();
    }
    static SoftKeyBar* active_bar() {
        Window* active = find_window(active_window());
        return active && IsWindowVisible(active->menu_bar) ? bar_of(active->menu_bar) : nullptr;
    }

    bool alt_released(QObject* object, const QKeyEvent& e) {
        if (e.key() != Qt::Key_Alt || !on_screen(object)) return false;
        if (e.isAutoRepeat() || !alt_alone_) return true;
        alt_alone_ = false;
        SoftKeyBar* bar = active_bar();
        const std::optional<std::size_t> key = bar ? bar->first_menu_key() : std::nullopt;
        if (key && bar->usable(*key)) bar->press(*key, true);
        return true;
    }

    bool alt_alone_ = false;  // the Alt key is down and nothing else came since it went down
};

LRESULT button_info(SoftKeyBar* bar, WPARAM command, TBBUTTONINFOW* info, bool set) {
    if (!bar || !info) return -1;
    for (std::size_t i = 0; i < bar->resource.buttons.size(); ++i) {
        MenuBarButton& b = bar->resource.buttons[i];
        if (b.command != command) continue;
        if (set) {
            if (info->dwMask & TBIF_STATE) {
                b.state = info->fsState;
                bar->buttons[i]->setEnabled(b.state & TBSTATE_ENABLED);
                bar->buttons[i]->setVisible(!(b.state & TBSTATE_HIDDEN));
            }
            if ((info->dwMask & TBIF_TEXT) && info->pszText) {
                b.label = info->pszText;
                bar->buttons[i]->setText(QString::fromStdWString(b.label));
            }
            if (info->dwMask & TBIF_LPARAM) b.popup = reinterpret_cast<HMENU>(info->lParam);
            return TRUE;
        }
        if (info->dwMask & TBIF_COMMAND) info->idCommand = static_cast<int>(b.command);
        if (info->dwMask & TBIF_IMAGE) info->iImage = b.image;
        if (info->dwMask & TBIF_STATE) info->fsState = b.state;
        if (info->dwMask & TBIF_STYLE) info->fsStyle = b.style;
        if (info->dwMask & TBIF_LPARAM) info->lParam = reinterpret_cast<DWORD_PTR>(b.popup);
        if ((info->dwMask & TBIF_TEXT) && info->pszText && info->cchText > 0) {
            const int n = std::min<int>(static_cast<int>(b.label.size()), info->cchText - 1);
            std::wmemcpy(info->pszText, b.label.data(), n);
            info->pszText[n] = L'\0';
        }
        return static_cast<LRESULT>(i);
    }
    return -1;
}

LRESULT menu_bar_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case TB_GETBUTTONINFOW:
            return button_info(bar_of(hwnd), wp, reinterpret_cast<TBBUTTONINFOW*>(lp), false);
        case TB_SETBUTTONINFOW:
            return button_info(bar_of(hwnd), wp, reinterpret_cast<TBBUTTONINFOW*>(lp), true);
        default:
            return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// The bar's contents travel to the factory through the creation parameter.
void register_menu_bar_class() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSW wc{};
    wc.lpfnWndProc = menu_bar_proc;
    wc.lpszClassName = kMenuBarClass;
    register_control_class(wc, [](HWND, const CREATESTRUCTW& cs, QWidget* parent) -> QWidget* {
        auto* resource = static_cast<MenuBarResource*>(cs.lpCreateParams);
        return new SoftKeyBar(parent, resource ? std::move(*resource) : MenuBarResource{});
    });
}

// Waits, inside the tap's own handling, for the pen to lift or to stay down long enough.
// The release that ends a short tap is held back and given to the window afterwards, so the
// window sees its tap in the usual order.
class HoldWatch : public QObject {
public:
    HoldWatch(QPoint start) : start_(start) {}
    bool released = false;
    bool moved = false;
    std::unique_ptr<QMouseEvent> held_release;
    QPointer<QObject> release_target;
    QEventLoop loop;

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton && !released) {
                released = true;
                held_release.reset(e->clone());
                release_target = object;
                loop.quit();
                return true;
            }
        } else if (event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            if ((e->globalPosition().toPoint() - start_).manhattanLength() > kHoldSlop) {
                moved = true;
                loop.quit();
            }
        }
        return false;
    }

private:
    QPoint start_;
};

}  // namespace

void register_shell_classes() {
    register_menu_bar_class();
    static SoftKeyWatch* soft_keys = nullptr;
    if (!soft_keys && QApplication::instance()) QApplication::instance()->installEventFilter(soft_keys = new SoftKeyWatch);
}

bool hold_gesture_enabled() { return hold_gesture; }
void set_hold_gesture_enabled(bool enabled) { hold_gesture = enabled; }

}  // namespace platform::window

using namespace platform::window;

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    if (!info || !IsWindow(info->hwndParent)) return FALSE;
    register_menu_bar_class();
    HWND owner = top_level_of(info->hwndParent);
    MenuBarResource resource;
    if (!(info->dwFlags & SHCMBF_EMPTYBAR)) {
        auto loaded = load_menu_bar(info->hInstRes, info->nToolBarId);
        if (!loaded) return FALSE;
        resource = std::move(*loaded);
    }
    Window* w = find_window(owner);
    if (w->menu_bar && IsWindow(w->menu_bar)) DestroyWindow(w->menu_bar);
    HWND bar = CreateWindowExW(0, kMenuBarClass, L"", 0, 0, kScreenHeight - kMenuBarHeight, kScreenWidth,
                               kMenuBarHeight, owner, nullptr, info->hInstRes, &resource);
    if (!bar) return FALSE;
    find_window(bar)->menu_bar_owner = owner;
    if (SoftKeyBar* keys = bar_of(bar)) keys->target = info->hwndParent;
    if ((w = find_window(owner))) w->menu_bar = bar;
    if (!(info->dwFlags & SHCMBF_HIDDEN)) ShowWindow(bar, SW_SHOWNA);
    info->hwndMB = bar;
    screen_window_changed();
    return TRUE;
}

BOOL SHInitDialog(SHINITDLGINFO* info) {
    if (!info || !(info->dwMask & SHIDIM_FLAGS)) return FALSE;
    Window* w = find_window(info->hDlg);
    if (!w) return FALSE;
    HWND dialog = w->handle;
    if (info->dwFlags & SHIDIF_DONEBUTTON) w->done_button = true;
    const RECT area = work_area();
    if (info->dwFlags & SHIDIF_FULLSCREENNOMENUBAR)
        MoveWindow(dialog, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
    else if (info->dwFlags & (SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIZEDLG))
        // The dialog leaves room for its soft-key bar.
        MoveWindow(dialog, area.left, area.top, area.right - area.left, area.bottom - area.top - kMenuBarHeight, FALSE);
    screen_window_changed();
    return TRUE;
}

BOOL SHSipPreference(HWND hwnd, SIPSTATE) { return IsWindow(hwnd) ? TRUE : FALSE; }

DWORD SHRecognizeGesture(SHRGINFO* info) {
    if (!info || !IsWindow(info->hwndClient)) return 0;
    // On the desktop the right mouse button is the context gesture at once.
    if (QApplication::mouseButtons() & Qt::RightButton) return GN_CONTEXTMENU;
    if (!hold_gesture_enabled() || !input_in_flight() || !(QApplication::mouseButtons() & Qt::LeftButton)) return 0;
    QWidget* widget = widget_of(info->hwndClient);
    if (!widget) return 0;
    HoldWatch watch(widget->mapToGlobal(QPoint(info->ptDown.x, info->ptDown.y)));
    qApp->installEventFilter(&watch);
    QTimer::singleShot(info->dwFlags & SHRG_LONGDELAY ? 2 * kHoldMilliseconds : kHoldMilliseconds, &watch.loop,
                       &QEventLoop::quit);
    {
        ProcedureScope scope;
        watch.loop.exec();
    }
    qApp->removeEventFilter(&watch);
    if (watch.released && watch.release_target)
        QCoreApplication::postEvent(watch.release_target, watch.held_release.release());
    if (watch.released || watch.moved) return 0;
    if (info->dwFlags & SHRG_NOTIFYPARENT) {
        NMHDR header{};
        notify_parent(info->hwndClient, GN_CONTEXTMENU, &header);
    }
    return GN_CONTEXTMENU;
}
