// Finding the main window of another running copy of the program and posting it a message, as
// FindWindowW and PostMessageW do across processes on the handheld. Every copy that runs the
// layer listens on a local socket of its own in a folder only its user can enter; a second copy
// asks each of them in turn. Both ends check that the other side belongs to the same user, and
// the listening copy acts only on well-formed requests for messages the program posts, and on
// blocks of data only for a window that asked for them.
#pragma once

#include "platform/window/window_api.h"

namespace platform::input {

// Starts listening for other copies (again, in the current folder, when it runs already).
// Without a private folder for the sockets it listens nowhere and finds nothing.
void start_instance_service();

// A top-level window of another copy of the same user with this class and title (null matches
// any), or null. The handle names the window for post_to_other_instance only.
HWND find_other_instance_window(LPCWSTR class_name, LPCWSTR title);

// Whether the handle came from find_other_instance_window. Such handles have bit 1 set, which no
// window of this process has.
bool is_other_instance_window(HWND hwnd);

// Posts the message to that window's queue in the other copy; FALSE when the copy is gone, the
// window is gone, or the message is not one that may cross.
BOOL post_to_other_instance(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Sends WM_COPYDATA's bytes to that window in the other copy; FALSE as above, and for any other
// message, for a block over the limit, and when the window has not asked for such messages.
LRESULT send_to_other_instance(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace platform::input
