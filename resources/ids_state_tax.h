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
