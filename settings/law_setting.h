// The law setting that chooses between the general data files and the Russian-law ones.
#pragma once

// True when "RussianLaw" under HKEY_CURRENT_USER\Software\Brenmar\Velk is 1; any other value, or
// none, is the general law.
bool russian_law_selected();
// True when "RussianLaw" holds anything but 0 (no value counts as 0): the state tax, a matter of
// Russian law only, is offered in the menu and beside the figures.
bool state_tax_offered();
