// Hooks for tests of the input area, off unless a test turns them on.
#pragma once

#include <string>

namespace input_test_hooks {

// The copies' sockets are kept in this folder from now on, and this process's service moves
// there; an empty path restores the user's runtime folder. A test gives each run its own folder,
// so copies started by other tests are never seen.
void set_instance_folder(const std::string& path);

// Where this process listens for other copies; empty when it does not listen.
std::string instance_socket_path();

}  // namespace input_test_hooks
