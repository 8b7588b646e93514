// IDC_ control ids of the simple calculation pane (2002) and the settings summary (2009), 1000-1999 (the ids the
// program gives them). Read by the resource compiler too: plain #defines only.
#pragma once

// The simple calculation pane. Its "Settings..." button sends IDM_CALC_SETTINGS, as the menu does.
#define IDC_SIMPLE_AMOUNT 1003
#define IDC_SIMPLE_PER_YEAR 1005
#define IDC_SIMPLE_YEAR_RATE 1007      // combo box: the refinancing rates, or a rate typed in
#define IDC_SIMPLE_PER_MONTH 1009
#define IDC_SIMPLE_MONTH_RATE 1010
#define IDC_SIMPLE_PER_DAY 1012
#define IDC_SIMPLE_DAY_RATE 1013
#define IDC_SIMPLE_DAYS 1015
#define IDC_SIMPLE_DAYS_DIALOG 1016
#define IDC_SIMPLE_INTEREST 1017
#define IDC_SIMPLE_INTEREST_TAX 1018   // the state tax on the interest
#define IDC_SIMPLE_TOTAL 1019
#define IDC_SIMPLE_TOTAL_TAX 1020      // the state tax on the debt with interest
#define IDC_SIMPLE_START_DATE 1021
#define IDC_SIMPLE_END_DATE 1022
#define IDC_SIMPLE_VAT_DIALOG 1023
#define IDC_SIMPLE_CALCULATE 1024
#define IDC_SIMPLE_FORMULA 1025
#define IDC_SIMPLE_VAT 1030            // check box: the VAT part bears no interest

// The settings summary: the label the text is drawn below.
#define IDC_SETTINGS_SUMMARY_LABEL 1043
