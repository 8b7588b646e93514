// IDC_ control ids of the key rate periods dialog (2016), 1000-1999. Read by the resource
// compiler too: plain #defines only.
#pragma once

#define IDC_KEY_RATE_YEARLY 1701
#define IDC_KEY_RATE_300 1702
#define IDC_KEY_RATE_150 1703
#define IDC_KEY_RATE_SHARE 1704
#define IDC_KEY_RATE_SHARE_DENOM 1705
#define IDC_KEY_RATE_DENOM_365 1706
#define IDC_KEY_RATE_DENOM_YEAR 1707
#define IDC_KEY_RATE_MORATORIUM 1708
#define IDC_KEY_RATE_MORATORIUM_FROM 1709
#define IDC_KEY_RATE_MORATORIUM_TO 1710
#define IDC_KEY_RATE_TABLE 1711
