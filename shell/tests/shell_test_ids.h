// Ids of the shell tests' own templates (9700-9799), far from the program's.
#pragma once

#define TEST_IDD_STANDARD_FULL 9701  // menu, class, caption, font, controls with creation data
#define TEST_IDD_EXTENDED_FULL 9702
#define TEST_IDD_STANDARD_PANE 9703  // a child pane with an OK button, run modally
#define TEST_IDD_EXTENDED_PANE 9704
#define TEST_IDD_FIELDS 9705         // the fields the dialog utilities work on

#define TEST_IDC_AMOUNT 9751
#define TEST_IDC_READ_ONLY 9752
#define TEST_IDC_RATE 9753
#define TEST_IDC_LINK 9754
#define TEST_IDC_PLAIN_LINK 9755
#define TEST_IDC_DATE 9756
#define TEST_IDC_CHECK 9757
#define TEST_IDC_PANE_OK 1  // IDOK
