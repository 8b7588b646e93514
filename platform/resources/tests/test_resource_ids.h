// Ids of the resource layer's own test resources, kept apart from the application's (7000-8999,
// a Russian copy at the English id + 1000 as in the application).
#pragma once

#define TEST_RUSSIAN_OFFSET 1000

#define TEST_IDD_STANDARD 7001
#define TEST_IDD_EXTENDED 7002
#define TEST_IDR_ACCEL 7003
#define TEST_IDR_MENU 7017
#define TEST_IDR_MENUEX 7018
#define TEST_IDI_ICON 7101
#define TEST_IDR_BAR 7200
#define TEST_IDR_BAR_BAD_POPUP 7201
#define TEST_IDR_BAR_SHORT 7202

#define TEST_IDS_OK 7100
#define TEST_IDS_CANCEL 7101
#define TEST_IDS_LONG 7102
#define TEST_IDS_CLEF 7103
#define TEST_IDS_MENU 7104

#define TEST_CMD_NEW 7501
#define TEST_CMD_OPEN 7502
#define TEST_CMD_ENGLISH 7503
#define TEST_CMD_RUSSIAN 7504
#define TEST_CMD_GRAYED 7505
#define TEST_CMD_EXIT 7506
#define TEST_CMD_MENU_KEY 7507
#define TEST_CMD_PLAIN_KEY 7508
