// The program's resource ids, shared by the .rc files and the code. Every localized resource
// (dialog templates, menus, menu bars and the strings of the menu-bar buttons) has its English id
// here; its Russian copy lives at the English id + RUSSIAN_ID_OFFSET. An id that is retired stays
// here as a comment, so its number is never given to something else.
//
// The resource compiler reads this file too (through the C preprocessor, with RC_INVOKED
// defined): plain #defines only outside the checks at the end.
#pragma once

#define RUSSIAN_ID_OFFSET 1000

// IDS_ strings not localized: the window title, the window class name and "Help".
#define IDS_APP_TITLE 1
#define IDS_WINDOW_CLASS 3
#define IDS_HELP 104

// IDS_ labels of the menu-bar buttons, 2100-2199 (Russian 3100-3199).
#define IDS_CALCULATION 2100
#define IDS_SERVICE 2101
#define IDS_OK_OF_TWO 2102    // "OK" beside "Cancel" on bar 2201
#define IDS_OK 2103           // the one "OK" of bar 2200
#define IDS_ONE 2104
#define IDS_CANCEL 2105
#define IDS_EXIT 2106
#define IDS_MENU 2107

// IDI_ icons (not localized).
#define IDI_APP 101

// IDR_ accelerator table (not localized).
#define IDR_ACCELERATORS 3

// IDD_ dialog templates, 2001-2016 (Russian 3001-3016).
#define IDD_ABOUT 2001
#define IDD_SIMPLE_CALC 2002
#define IDD_VAT 2003
#define IDD_STATE_TAX 2004
#define IDD_FORMULA_EDITOR 2005
#define IDD_REPORT 2006         // how a report is made: saved as PDF, HTML or CSV, or printed
#define IDD_RECORD_PAGE_1 2007
#define IDD_DAYS 2008
#define IDD_SETTINGS_SUMMARY 2009
#define IDD_SUMMARY_CALC 2012
#define IDD_RECORD_PAGE_2 2013
#define IDD_CALC_SETTINGS 2014
#define IDD_CALC_RESULT 2015
#define IDD_KEY_RATE 2016       // filling key rate periods in

// IDD_ dialog templates of the penalty calculation, 2020-2029 (Russian 3020-3029).
#define IDD_PENALTY_CALC 2020
#define IDD_PENALTY_ENTRY 2021      // the entry editor's page: a debt or a payment
#define IDD_PENALTY_SETTINGS 2022
#define IDD_PENALTY_BREAKDOWN 2023  // a debt's stretches

// IDR_ menus, 2017-2018 and 2203 (Russian 3017-3018, 3203).
#define IDR_MAIN_MENU 2017    // popup 0 the File menu, popup 1 the Calculation menu
#define IDR_RECORD_MENU 2018  // the record list's context menu
#define IDR_EDIT_MENU 2203    // Copy / Paste of an edit field

// IDR_ soft-key menu bars, 2200-2202 (Russian 3200-3202).
#define IDR_MENUBAR_OK 2200
#define IDR_MENUBAR_OK_CANCEL 2201
#define IDR_MAIN_MENUBAR 2202

// IDC_ controls, 1000-1999, unique within their dialog.
#define IDC_RECORD_ADD 1001     // also the record menu's "Add"
#define IDC_RECORD_DELETE 1002  // also the record menu's "Delete"
#define IDC_RECORD_EDIT 1003    // also the record menu's "Edit"

// The controls of each pane and its dialogs, one header a pane. An id may repeat in another
// dialog; within a dialog every id is unique.
#include "ids_about.h"
#include "ids_summary.h"
#include "ids_simple.h"
#include "ids_state_tax.h"
#include "ids_days.h"
#include "ids_vat.h"
#include "ids_key_rate.h"
#include "ids_report.h"
#include "ids_penalty.h"

// IDM_ menu and soft-key commands, 40000-40099.
// 40003 retired: Ctrl+A gave it, and no window handled it; the fields keep Ctrl+A for select-all.
#define IDM_EXIT 40005
#define IDM_MENU_KEY 40008          // the "Menu" soft key (drops the File menu)
#define IDM_NEW 40011
#define IDM_SAVE 40012
#define IDM_SAVE_AS 40013
#define IDM_ABOUT 40014
#define IDM_HELP 40016
#define IDM_CALCULATION_KEY 40017   // the "Calculation" soft key (drops the Calculation menu)
#define IDM_SIMPLE_CALC 40020
#define IDM_STATE_TAX 40021
#define IDM_DAYS_CALC 40022
#define IDM_CALC_SETTINGS 40023
#define IDM_OPEN 40042
#define IDM_COPY 40042              // the edit menu's "Copy" shares its number with "Open"
#define IDM_PASTE 40043
#define IDM_SUMMARY_CALC 40045
#define IDM_VAT_CALC 40047
#define IDM_RECENT_PLACEHOLDER 40052  // the "1" that stands in the empty recent-files submenu
#define IDM_DAY_TRANSFER 40062
#define IDM_RATES 40063
#define IDM_LANG_ENGLISH 40064
#define IDM_LANG_RUSSIAN 40065
#define IDM_RUSSIAN_LAW 40067
#define IDM_KEY_RATE_PERIODS 40070  // also the record menu's "Key rate periods..."
#define IDM_REPORT 40071
// The penalty calculation's commands, 40080-40089.
#define IDM_PENALTY_CALC 40080

// IDM_ recent files, 45000-45008: the newest file is 45000, the next older 45001, ...
#define IDM_RECENT_FIRST 45000
#define IDM_RECENT_LAST 45008

#ifndef RC_INVOKED
namespace resource_ids {
constexpr bool in_band(int id, int first, int last) { return id >= first && id <= last; }
// A localized band and its Russian copy (the band moved by RUSSIAN_ID_OFFSET) must not overlap,
// so a Russian id never lands on an English one of the same kind.
constexpr bool in_localized_band(int id, int first, int last) {
    return in_band(id, first, last) && last < first + RUSSIAN_ID_OFFSET;
}
}  // namespace resource_ids

static_assert(resource_ids::in_band(IDS_APP_TITLE, 1, 199) && resource_ids::in_band(IDS_HELP, 1, 199));
static_assert(resource_ids::in_localized_band(IDS_CALCULATION, 2100, 2199) &&
              resource_ids::in_localized_band(IDS_MENU, 2100, 2199));
static_assert(resource_ids::in_localized_band(IDD_ABOUT, 2001, 2016) &&
              resource_ids::in_localized_band(IDD_CALC_RESULT, 2001, 2016));
static_assert(resource_ids::in_localized_band(IDD_PENALTY_CALC, 2020, 2029) &&
              resource_ids::in_localized_band(IDD_PENALTY_BREAKDOWN, 2020, 2029));
static_assert(resource_ids::in_localized_band(IDR_MAIN_MENU, 2017, 2018) &&
              resource_ids::in_localized_band(IDR_RECORD_MENU, 2017, 2018) &&
              resource_ids::in_localized_band(IDR_EDIT_MENU, 2203, 2299));
static_assert(resource_ids::in_localized_band(IDR_MENUBAR_OK, 2200, 2202) &&
              resource_ids::in_localized_band(IDR_MAIN_MENUBAR, 2200, 2202));
// The lowest Russian copy (the About box's) lies above the highest English localized id.
static_assert(IDD_ABOUT + RUSSIAN_ID_OFFSET > IDR_EDIT_MENU);
static_assert(resource_ids::in_band(IDC_RECORD_ADD, 1000, 1999) && resource_ids::in_band(IDC_ABOUT_NOTICE, 1000, 1999));
static_assert(resource_ids::in_band(IDM_EXIT, 40000, 40099) && resource_ids::in_band(IDM_RUSSIAN_LAW, 40000, 40099) &&
              resource_ids::in_band(IDM_REPORT, 40000, 40099) && resource_ids::in_band(IDM_PENALTY_CALC, 40080, 40089));
// The recent-file commands follow the menu commands, one per remembered file (eight) and more.
static_assert(IDM_RECENT_FIRST > IDM_PENALTY_CALC && IDM_RECENT_LAST - IDM_RECENT_FIRST + 1 >= 8);
#endif
