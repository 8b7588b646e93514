// The program's calendar read from the holidays file of the law setting, with the user told when
// the file could not be read whole.
#pragma once

// Loads the holidays file into the program's calendar; a failure is shown in an error box in the
// running language, over the active window.
void load_holidays_telling_the_user();
