// The message-box entry point and the active window, both provided by the window layer once it
// is running; without it the program still reports and answers, so the engine runs headless.
#include "platform/base/base_api.h"
#include "platform/base/test_hooks.h"
#include "platform/base/text_convert.h"

#include <cstdio>
#include <mutex>
#include <optional>

namespace {

std::mutex box_mutex;
MessageBoxPresenter presenter;
ActiveWindowProvider active_window_provider;
std::optional<int> test_answer;
std::vector<test_hooks::MessageBoxCall> test_calls;

// The answer of the first button of each button set, as pressing Enter would give.
int first_button(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return IDYES;
        default:
            return IDOK;
    }
}

int report_on_stderr(LPCWSTR text, LPCWSTR caption, UINT type) {
    const std::string c = to_utf8(caption ? caption : L"");
    const std::string t = to_utf8(text ? text : L"");
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    std::fflush(stderr);
    return first_button(type);
}

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    MessageBoxPresenter show;
    {
        std::lock_guard lock(box_mutex);
        if (test_answer) {
            test_calls.push_back({owner, text ? text : L"", caption ? caption : L"", type});
            return *test_answer;
        }
        show = presenter;
    }
    // The presenter runs unlocked: a modal box may itself lead to another message box.
    if (show) return show(owner, text, caption, type);
    return report_on_stderr(text, caption, type);
}

void set_message_box_presenter(MessageBoxPresenter p) {
    std::lock_guard lock(box_mutex);
    presenter = std::move(p);
}

HWND GetActiveWindow() {
    ActiveWindowProvider provider;
    {
        std::lock_guard lock(box_mutex);
        provider = active_window_provider;
    }
    return provider ? provider() : nullptr;
}

void set_active_window_provider(ActiveWindowProvider p) {
    std::lock_guard lock(box_mutex);
    active_window_provider = std::move(p);
}

namespace test_hooks {

void answer_message_boxes(int answer) {
    std::lock_guard lock(box_mutex);
    test_answer = answer;
    test_calls.clear();
}

std::vector<MessageBoxCall> message_box_calls() {
    std::lock_guard lock(box_mutex);
    return test_calls;
}

void stop_answering_message_boxes() {
    std::lock_guard lock(box_mutex);
    test_answer.reset();
    test_calls.clear();
}

}  // namespace test_hooks
