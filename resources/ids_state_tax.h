// IDC_ control ids of the state-tax pane (2004), 1000-1999 (the ids the
// program gives them). Read by the resource compiler too: plain #defines only.
#pragma once

#define IDC_STATE_TAX_PRICE 1003
#define IDC_STATE_TAX_ARBITRATION_FIRST 1020   // arbitration court, first instance
#define IDC_STATE_TAX_INDIVIDUAL 1021          // payer: individual person
#define IDC_STATE_TAX_CORPORATE 1022           // payer: corporate person
#define IDC_STATE_TAX_ARBITRATION_APPEAL 1023  // arbitration court, cassation or appeal
#define IDC_STATE_TAX_CALCULATE 1024
#define IDC_STATE_TAX_GENERAL_FIRST 1025       // court of general jurisdiction, first instance
#define IDC_STATE_TAX_GENERAL_APPEAL 1026      // court of general jurisdiction, cassation or appeal
#define IDC_STATE_TAX_MISPRINT_MARK 1066       // the "*" beside the arbitration first-instance fee
#define IDC_STATE_TAX_MISPRINT_NOTE 1067       // what that fee is without the misprint
#define IDC_STATE_TAX_FILING_DATE 1100         // the day the claim or complaint is filed
// The earlier scale's labels, hidden with its figures under the fees of 2024.
#define IDC_STATE_TAX_ARBITRATION_HEADING 1110
#define IDC_STATE_TAX_ARBITRATION_FIRST_LABEL 1111
#define IDC_STATE_TAX_ARBITRATION_APPEAL_LABEL 1112
#define IDC_STATE_TAX_GENERAL_HEADING 1113
#define IDC_STATE_TAX_GENERAL_FIRST_LABEL 1114
#define IDC_STATE_TAX_GENERAL_APPEAL_LABEL 1115
// The fees of claims filed since 9 September 2024: a table of the fees by court.
#define IDC_STATE_TAX_2024_FEE_HEADING 1120
#define IDC_STATE_TAX_2024_ARBITRATION_HEADING 1121
#define IDC_STATE_TAX_2024_GENERAL_HEADING 1122
#define IDC_STATE_TAX_2024_FIRST_LABEL 1123
#define IDC_STATE_TAX_2024_APPEAL_LABEL 1124
#define IDC_STATE_TAX_2024_CASSATION_LABEL 1125
#define IDC_STATE_TAX_2024_COURT_ORDER_LABEL 1126
#define IDC_STATE_TAX_2024_ARBITRATION_FIRST 1130
#define IDC_STATE_TAX_2024_ARBITRATION_APPEAL 1131
#define IDC_STATE_TAX_2024_ARBITRATION_CASSATION 1132
#define IDC_STATE_TAX_2024_ARBITRATION_COURT_ORDER 1133
#define IDC_STATE_TAX_2024_GENERAL_FIRST 1134
#define IDC_STATE_TAX_2024_GENERAL_APPEAL 1135
#define IDC_STATE_TAX_2024_GENERAL_CASSATION 1136
#define IDC_STATE_TAX_2024_GENERAL_COURT_ORDER 1137
