// Ids of the common controls tests' own resources, apart from the application's and the other
// platform tests' (9600-9699, a Russian copy at the English id + 1000 as in the application).
#pragma once

#define CC_RUSSIAN_OFFSET 1000

#define CC_IDD_DEBT_PAGE 9601
#define CC_IDD_DOCUMENT_PAGE 9602
#define CC_IDD_SAMPLE_PANE 9603

#define CC_IDC_AMOUNT 9611
#define CC_IDC_DATE 9612
#define CC_IDC_DOC_NAME 9613
#define CC_IDC_DOC_DATE 9614
#define CC_IDC_LIST 9621
#define CC_IDC_END_DATE 9622
#define CC_IDC_TOTAL 9623
#define CC_IDC_SETTINGS 9624
#define CC_IDC_RESULT 9625
#define CC_IDC_ADD 9626
#define CC_IDC_EDIT 9627
#define CC_IDC_DELETE 9628

// Styles, by their documented numbers.
#define CC_WS_POPUP_CAPTION 0x80C00000
#define CC_WS_CHILD 0x40000000
#define CC_WS_VISIBLE 0x10000000
#define CC_WS_TABSTOP 0x00010000
#define CC_WS_BORDER 0x00800000
#define CC_DS_SETFONT 0x00000040
#define CC_DS_CONTROL 0x00000400
#define CC_ES_AUTOHSCROLL 0x0080
#define CC_ES_READONLY 0x0800
#define CC_DTS_SHOWNONE 0x0002
#define CC_DTS_RIGHTALIGN 0x0020
#define CC_LVS_REPORT_SINGLE 0x000D  /* report view, single selection, selection always shown */
