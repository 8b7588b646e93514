// IDC_ control ids of the VAT pane (2003), 1000-1999 (the ids the
// program gives them). Read by the resource compiler too: plain #defines only.
#pragma once

#define IDC_VAT_DEBT_AMOUNT 1003       // the amount with VAT
#define IDC_VAT_SUM 1004               // the VAT part
#define IDC_VAT_DEBT_WITHOUT_VAT 1005  // the amount without VAT
#define IDC_VAT_CALCULATE 1024
#define IDC_VAT_RATE 1027              // the rate, typed or chosen from the rates file's list
