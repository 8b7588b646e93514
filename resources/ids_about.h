// IDC_ control ids of the About box (2001), 1000-1999. Read by the resource compiler too: plain
// #defines only.
#pragma once

#define IDC_ABOUT_WEB 1050      // link: the folder of the user's data files
#define IDC_ABOUT_MAIL 1051     // link: the help file
#define IDC_ABOUT_ICON 1061
#define IDC_ABOUT_PRODUCT 1062  // "Tallimo" and the version
#define IDC_ABOUT_LINE 1063
#define IDC_ABOUT_NOTICE 1064
