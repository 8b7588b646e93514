// The device screen: one desktop window that stands for the handheld's 240 x 320 screen, with the
// title strip on top (the active window's title, and "ok" for a dialog made with the Done
// button), the work area in which the program's top-level windows live, and the soft-key bar of
// the active window at the bottom.
#include "platform/window/device_screen.h"
#include "platform/window/screen_settings.h"
#include "platform/window/window_internal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace platform::window {
namespace {

constexpr int kTitleHeight = 26;

class TitleStrip : public QWidget {
public:
    explicit TitleStrip(QWidget* parent) : QWidget(parent) {
        setGeometry(0, 0, kScreenWidth, kTitleHeight);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 0, 4, 0);
        title = new QLabel(this);
        QFont f = title->font();
        f.setBold(true);
        f.setPixelSize(13);
        title->setFont(f);
        QPalette white_text = title->palette();
        white_text.setColor(QPalette::WindowText, Qt::white);
        title->setPalette(white_text);
        ok = new QToolButton(this);
        ok->setText("ok");
        ok->setFocusPolicy(Qt::NoFocus);
        ok->setAutoRaise(true);
        layout->addWidget(title, 1);
        layout->addWidget(ok);
        ok->hide();
        QObject::connect(ok, &QToolButton::clicked, [] {
            if (HWND active = active_window()) {
                ProcedureScope scope;
                SendMessageW(active, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
            }
        });
    }

    // The "ok" of a dialog made with the Done button. Its style sheet is set when it first shows:
    // a sheet brings in Qt's style-sheet machinery, which a start without such a dialog is spared.
    void show_ok(bool shown) {
        if (shown && ok->styleSheet().isEmpty())
            ok->setStyleSheet("QToolButton { color: white; font-weight: bold; border: 1px solid #9fb7e0;"
                              " border-radius: 10px; padding: 0 6px; }"
                              "QToolButton:pressed { background: #6f8fc8; }");
        ok->setVisible(shown);
    }

    QLabel* title;
    QToolButton* ok;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x3a, 0x6e, 0xc6));
        g.setColorAt(1, QColor(0x14, 0x3c, 0x8c));
        p.fillRect(rect(), g);
    }
};

class Desktop : public QWidget {
public:
    explicit Desktop(QWidget* parent) : QWidget(parent) { setGeometry(0, 0, kScreenWidth, kScreenHeight); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xf0, 0xf0, 0xf0));
        // The soft-key bar's place, empty while the active window has no bar.
        p.fillRect(QRect(0, kScreenHeight - kMenuBarHeight, kScreenWidth, kMenuBarHeight), QColor(0x2c, 0x4a, 0x7e));
    }
};

class DeviceScreen : public QWidget {
public:
    DeviceScreen() {
        setFixedSize(kScreenWidth, kScreenHeight);
        setWindowTitle("Tallimo");
        setObjectName(kDeviceScreenName);
        desktop = new Desktop(this);
        strip = new TitleStrip(this);
    }

    Desktop* desktop;
    TitleStrip* strip;

protected:
    // The desktop's close box stands for the handheld's: the active window is asked to close
    // (WM_CLOSE, as the program's Exit does) and decides itself, so a calculation with unsaved
    // changes is never lost by closing the screen. A disabled window (the owner of a running modal
    // dialog) is not asked; the screen stays in every case while the program has a window.
    void closeEvent(QCloseEvent* event) override {
        HWND asked = active_window();
        if (!IsWindow(asked)) {  // none is active: the program's first window
            for (HWND top : top_level_windows()) {
                if (!find_window(top)->menu_bar_owner) {
                    asked = top;
                    break;
                }
            }
        }
        if (!IsWindow(asked)) return;  // nothing of the program's is left to ask
        event->ignore();
        if (IsWindowEnabled(asked)) PostMessageW(asked, WM_CLOSE, 0, 0);
    }
};

DeviceScreen* screen_if_made = nullptr;

std::wstring& document_title() {
    static std::wstring name;
    return name;
}

// Watches for menus, lists and boxes closing anywhere in the program (the layer's, the other
// areas', Qt's own), so that the screen gets its activation back after each.
class ClosingWatch : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Hide) return false;
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && widget != screen_if_made && widget->isWindow() &&
            (widget->windowType() == Qt::Popup || widget->windowType() == Qt::Dialog)) {
            keep_screen_active();
            // The platform may report the closed window's deactivation only afterwards.
            QTimer::singleShot(0, screen_if_made, [] { keep_screen_active(); });
        }
        return false;
    }
};

DeviceScreen* screen() {
    if (!screen_if_made && QApplication::instance()) {
        screen_if_made = new DeviceScreen;
        QApplication::instance()->installEventFilter(new ClosingWatch);
        restore_and_keep_screen_place(screen_if_made);
        screen_if_made->show();
        screen_if_made->activateWindow();
        QApplication::setActiveWindow(screen_if_made);
    }
    return screen_if_made;
}

}  // namespace

QWidget* screen_desktop() {
    DeviceScreen* s = screen();
    return s ? s->desktop : nullptr;
}

QWidget* device_screen_widget() { return screen(); }

RECT work_area() { return RECT{0, kTitleHeight, kScreenWidth, kScreenHeight}; }

void screen_window_changed() {
    DeviceScreen* s = screen();
    if (!s) return;
    HWND active = active_window();
    Window* w = find_window(active);
    const QString title = w ? QString::fromStdWString(w->text) : QString();
    s->strip->title->setText(title);
    const QString program = title.isEmpty() ? QStringLiteral("Tallimo") : title;
    const QString document = QString::fromStdWString(document_title());
    s->setWindowTitle(document.isEmpty() ? program : document + QStringLiteral(" — ") + program);
    s->strip->show_ok(w && (w->done_button || (w->ex_style & WS_EX_CAPTIONOKBTN)));
    // Only the active window's soft-key bar shows.
    for (HWND top : top_level_windows()) {
        Window* bar = find_window(top);
        if (!bar || !bar->menu_bar_owner || !bar->widget) continue;
        const bool show = bar->menu_bar_owner == active && IsWindowVisible(active) && (bar->style & WS_VISIBLE);
        bar->widget->setVisible(show);
        if (show) bar->widget->raise();
    }
    s->strip->raise();
}

void set_document_title(const std::wstring& file_name) {
    if (document_title() == file_name) return;
    document_title() = file_name;
    screen_window_changed();
}

void keep_screen_active() {
    DeviceScreen* s = screen_if_made;
    if (!s || !s->isVisible()) return;
    // A closed menu or box may still count as the active window, or leave none active.
    QWidget* active = QApplication::activeWindow();
    if (active == s || (active && active->isVisible())) return;
    s->activateWindow();
    QApplication::setActiveWindow(s);
}

bool save_screen_png(const std::string& path) {
    QImage picture = screen_picture();
    return !picture.isNull() && picture.save(QString::fromStdString(path), "PNG");
}

QImage screen_picture() {
    DeviceScreen* s = screen();
    if (!s) return {};
    QPixmap shot = s->grab();
    // Boxes and menus are windows of their own over the screen: put them into the picture too.
    QPainter p(&shot);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == s || !top->isVisible()) continue;
        const QPoint at = top->geometry().topLeft() - s->geometry().topLeft();
        p.drawPixmap(at, top->grab());
    }
    p.end();
    return shot.toImage();
}

}  // namespace platform::window

using namespace platform::window;

BOOL SystemParametersInfoW(UINT action, UINT, LPVOID out, UINT) {
    if (action != SPI_GETWORKAREA || !out) return FALSE;
    *static_cast<RECT*>(out) = work_area();
    return TRUE;
}
