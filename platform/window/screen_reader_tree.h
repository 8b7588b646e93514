// What a screen reader finds when it walks the program from its root: the device screen as the
// program's window, and beside it every menu while it is open (Qt leaves pop-ups out of the
// application's children, so a menu is otherwise heard of only by its events).
#pragma once

namespace platform::window {

// Installs the program's root and the screen's role for the accessibility bridges (at start,
// once the application exists).
void install_screen_reader_tree();

}  // namespace platform::window
