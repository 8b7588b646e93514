// Hooks that let tests fix what the platform's services see: the clock, the registry file, the
// executable's path and the answers of message boxes. All are off until a test turns them on.
#pragma once

#include "platform/base/win_types.h"

#include <string>
#include <vector>

namespace test_hooks {

// GetSystemTime reports this time (UTC), and GetLocalTime it in the local time zone, until the
// clock is cleared.
void set_system_time(const SYSTEMTIME& utc);
void clear_system_time();

// The registry store is kept in this file; an empty path restores the usual location.
void set_registry_file(const std::string& path);

// GetModuleFileNameW reports this path; an empty path restores the real executable.
void set_module_path(const std::wstring& path);

// One message box as the program asked for it.
struct MessageBoxCall {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
};

// Every MessageBoxW from now on is recorded and answered with `answer`, ahead of any presenter.
void answer_message_boxes(int answer);
// The message boxes recorded since answering was turned on.
std::vector<MessageBoxCall> message_box_calls();
// Stops answering and forgets the recorded calls.
void stop_answering_message_boxes();

}  // namespace test_hooks
