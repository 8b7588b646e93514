// IDC_ control ids of the days pane (2008) and the formula editor (2005), 1000-1999 (the ids the
// program gives them). Read by the resource compiler too: plain #defines only.
#pragma once

// The days pane: the period, the first-day option, the method and week-kind radios, the count.
#define IDC_DAYS_FIRST_DAY 1031
#define IDC_DAYS_START 1033
#define IDC_DAYS_END 1034
#define IDC_DAYS_CALENDAR 1035       // method 0, calendar days
#define IDC_DAYS_AMERICAN 1036       // method 1, 360/30 American
#define IDC_DAYS_EUROPEAN 1028       // method 2, 360/30 European
#define IDC_DAYS_OFF_AND_HOLIDAYS 1038  // method 3
#define IDC_DAYS_WORKING 1037        // method 4
#define IDC_DAYS_SUNDAY 1039         // one day off a week
#define IDC_DAYS_SATURDAY_SUNDAY 1032  // two days off a week
#define IDC_DAYS_RESULT 1015
#define IDC_DAYS_CALCULATE 1024

// The formula editor: the denominator list.
#define IDC_FORMULA_DENOMINATOR 1046
