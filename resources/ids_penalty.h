// IDC_ control ids of the penalty calculation's pane (2020), its entry page (2021), settings
// (2022) and breakdown (2023), 1820-1849. Read by the resource compiler too: plain #defines only.
#pragma once

// The pane (2020); Add, Edit and Delete are IDC_RECORD_ADD, _EDIT and _DELETE.
#define IDC_PENALTY_SETTINGS 1820
#define IDC_PENALTY_RULES 1821       // the rule set's short title, or why nothing is computed
#define IDC_PENALTY_LIST 1822
#define IDC_PENALTY_END_DATE 1823
#define IDC_PENALTY_SUM_LABEL 1824   // what the rule set's sum is called
#define IDC_PENALTY_SUM 1825
#define IDC_PENALTY_BREAKDOWN 1826   // "..."
#define IDC_PENALTY_LEFT 1827

// The entry page (2021).
#define IDC_ENTRY_KIND 1828
#define IDC_ENTRY_DATE 1829
#define IDC_ENTRY_AMOUNT 1830
#define IDC_ENTRY_DOCUMENT 1831

// The settings (2022); the cap's id follows the breakdown's, added after them.
#define IDC_PENALTY_RULE_SET 1832
#define IDC_PENALTY_RULE_ACT 1833
#define IDC_PENALTY_MOVE_DUE 1834
#define IDC_PENALTY_NAMED_DEBT 1835
#define IDC_PENALTY_MORATORIUM 1836
#define IDC_PENALTY_PERCENT 1837
#define IDC_PENALTY_CAP 1841

// The breakdown (2023).
#define IDC_BREAKDOWN_DEBT 1838
#define IDC_BREAKDOWN_LIST 1839
#define IDC_BREAKDOWN_FORMULA 1840
