// The law setting that chooses between the general data files and the Russian-law ones.
#pragma once

// True when "RussianLaw" under HKEY_CURRENT_USER\Software\Brenmar\Velk is 1; any other value, or
// none, is the general law.
bool russian_law_selected();
