// The moment a window's first picture has reached the screen: its first expose has been painted
// and handed over, and the display server has handled every request made until then (a round trip
// on X; at once where there is no server). A start-up is measured to this moment, the program's
// and its baseline's alike. Qt alone, so that a bare Qt program can wait the same way.
#pragma once

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

namespace platform::window {

class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWindow* window, std::function<void()> then) : QObject(window), window_(window), then_(std::move(then)) {
        window->installEventFilter(this);
        if (window->isExposed()) shown();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_->isExposed()) shown();
        return false;
    }

private:
    // The expose is painted and its picture handed to the server while it is handled, after this
    // filter; the round trip then waits until the server has taken it.
    void shown() {
        if (waiting_) return;
        waiting_ = true;
        QTimer::singleShot(0, this, [this] {
            QGuiApplication::sync();
            const std::function<void()> then = std::move(then_);
            window_->removeEventFilter(this);
            deleteLater();
            then();
        });
    }

    QWindow* window_;
    std::function<void()> then_;
    bool waiting_ = false;
};

// Calls `then` once, when the window's first picture has reached the screen.
inline void when_first_frame_shown(QWindow* window, std::function<void()> then) { new FirstFrameWatch(window, std::move(then)); }

}  // namespace platform::window
