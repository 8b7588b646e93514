// The dialog templates of the summary pane and its dialogs, in the running language.
#pragma once

#include "platform/platform.h"

// The template of an English dialog id in the running language; null when it is not there.
LPCDLGTEMPLATEW localized_template(int english_id);
