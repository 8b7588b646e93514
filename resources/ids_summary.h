// IDC_ control ids of the summary pane (2012), the record editor's pages (2007, 2013), the calculation settings (2014) and the result dialog (2015), 1000-1999 (the ids the
// program gives them). Read by the resource compiler too: plain #defines only.
#pragma once

// The summary pane (2012); Add, Edit and Delete are IDC_RECORD_ADD, _EDIT and _DELETE.
#define IDC_SUMMARY_SETTINGS 1065
#define IDC_SUMMARY_LIST 1047
#define IDC_SUMMARY_END_DATE 1049
#define IDC_SUMMARY_TOTAL 1048
#define IDC_SUMMARY_RESULT 1056

// The record editor's Debt page (2007).
#define IDC_DEBT_DIRECTION 1052
#define IDC_DEBT_DATE 1055
#define IDC_DEBT_AMOUNT 1051
#define IDC_DEBT_PER_YEAR 1005
#define IDC_DEBT_YEARLY_RATE 1007
#define IDC_DEBT_PER_MONTH 1009
#define IDC_DEBT_MONTHLY_RATE 1010
#define IDC_DEBT_PER_DAY 1012
#define IDC_DEBT_DAILY_RATE 1013
#define IDC_DEBT_FORMULA 1025

// The record editor's Document page (2013).
#define IDC_DOC_NAME 1053
#define IDC_DOC_NUMBER 1054
#define IDC_DOC_DATE 1055
#define IDC_DOC_NOTE 1052

// The calculation settings (2014).
#define IDC_SETTINGS_VAT_INCLUDED 1031
#define IDC_SETTINGS_VAT_RATE 1027
#define IDC_SETTINGS_CALENDAR_DAYS 1035
#define IDC_SETTINGS_AMERICAN_360 1036
#define IDC_SETTINGS_EUROPEAN_360 1028
#define IDC_SETTINGS_WORKING_DAYS 1037
#define IDC_SETTINGS_DAYS_OFF_AND_HOLIDAYS 1038
#define IDC_SETTINGS_SUNDAY 1039
#define IDC_SETTINGS_SATURDAY_SUNDAY 1032

// The result dialog (2015): each figure and its "State tax..." button.
#define IDC_RESULT_DEBT 1022
#define IDC_RESULT_INTEREST 1019
#define IDC_RESULT_DEBT_WITH_INTEREST 1059
#define IDC_RESULT_DEBT_TAX 1018
#define IDC_RESULT_INTEREST_TAX 1020
#define IDC_RESULT_DEBT_WITH_INTEREST_TAX 1058
