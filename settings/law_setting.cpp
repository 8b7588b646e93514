/*
 * Reads one stored number two ways: 2 offers state tax under general law.
 */
#include "settings/law_setting.h"

#include "settings/registry_settings.h"

bool russian_law_selected() {
    return reg_get_int(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 0) == 1;
}

bool state_tax_offered() {
    return reg_get_int(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 0) != 0;
}
