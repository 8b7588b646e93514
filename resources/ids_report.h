// IDC_ control ids of the report dialog (2006), 1000-1999. Read by the resource compiler too:
// plain #defines only.
#pragma once

#define IDC_REPORT_PDF 1801
#define IDC_REPORT_HTML 1802
#define IDC_REPORT_CSV 1803
#define IDC_REPORT_PRINT 1804
// The summary result dialog's (2015) "Report..." button.
#define IDC_RESULT_REPORT 1805
// 1810-1819: the report dialog's later controls.
#define IDC_REPORT_ODT 1810
// The header written on the report, kept with the calculation.
#define IDC_REPORT_TITLE 1811
#define IDC_REPORT_COURT 1812
#define IDC_REPORT_CLAIMANT 1813
#define IDC_REPORT_RESPONDENT 1814
#define IDC_REPORT_CASE 1815
#define IDC_REPORT_SIGNED_BY 1816
