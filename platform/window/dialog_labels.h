// Screen readers say a field's name from the label that stands before it in its dialog's
// template, as the user reads the dialog.
#pragma once

#include "platform/window/window_api.h"

namespace platform::window {

// Names each field of the dialog (an edit, a combo box, a date picker, a list) after the nearest
// label with text, check box or radio button before it, unless another field stands between
// them; a field after a label of punctuation only takes the name of the field before it; the
// fields of a table (a row label with two fields or more, each under a column heading) are
// named by their row and column. Buttons, check boxes and radios say their own text; a field
// that has a name already keeps it.
void name_fields_after_labels(HWND dialog);

}  // namespace platform::window
