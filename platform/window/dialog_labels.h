// Screen readers say a field's name from the label that stands before it in its dialog's
// template, as the user reads the dialog.
#pragma once

#include "platform/window/window_api.h"

namespace platform::window {

// Names each field of the dialog (an edit, a combo box, a date picker, a list) after the nearest
// label with text before it, unless another field stands between them. Buttons, check boxes and
// radios say their own text; a field that has a name already keeps it.
void name_fields_after_labels(HWND dialog);

}  // namespace platform::window
