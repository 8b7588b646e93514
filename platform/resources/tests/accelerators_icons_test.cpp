#include "platform/resources/accelerators.h"
#include "platform/resources/icons.h"

#include "platform/resources/resource_image.h"
#include "platform/resources/tests/test_resource_ids.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <tuple>
#include <vector>

namespace {

using Row = std::tuple<int, int, int>;  // flags, key, command

std::vector<Row> rows(const std::vector<ACCEL>& entries) {
    std::vector<Row> out;
    for (const ACCEL& e : entries) out.emplace_back(e.fVirt, e.key, e.cmd);
    return out;
}

TEST(Accelerators, TablesListTheirKeysInOrder) {
    static const char c_unknown[] = "not a table";
    struct Case {
        const char* name;
        UINT id;
        std::vector<Row> entries;
    };
    const Case cases[] = {
        {"test table: Ctrl+A, Shift+F5 and the character x", TEST_IDR_ACCEL,
         {{FVIRTKEY | FCONTROL | FNOINVERT, 'A', TEST_CMD_NEW}, {FVIRTKEY | FSHIFT, 0x74, TEST_CMD_OPEN}, {0, 'x', TEST_CMD_EXIT}}},
        {"program table: Ctrl+Q for Exit", IDR_ACCELERATORS, {{FVIRTKEY | FCONTROL | FNOINVERT, 'Q', IDM_EXIT}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.id));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(rows(accelerator_entries(table)), c.entries);
        EXPECT_EQ(LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(c.id)), table);
    }
    EXPECT_EQ(LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(7999)), nullptr);
    EXPECT_TRUE(accelerator_entries(reinterpret_cast<HACCEL>(const_cast<char*>(c_unknown))).empty());
}

TEST(Icons, AnIconGroupGivesOneIconWithAllItsSizes) {
    for (UINT id : {TEST_IDI_ICON, IDI_APP}) {
        SCOPED_TRACE(id);
        HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(id));
        ASSERT_NE(icon, nullptr);
        const QIcon image = icon_image(icon);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        // The mask leaves the corner clear; the body is the drawn dark blue; the display pale.
        const QImage big = image.pixmap(QSize(32, 32)).toImage();
        EXPECT_EQ(big.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(big.pixelColor(3, 31), QColor(0x1f, 0x4a, 0x8a));
        EXPECT_EQ(big.pixelColor(16, 6), QColor(0xe0, 0xf0, 0xd8));
    }
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(7999)), nullptr);
    EXPECT_TRUE(icon_image(nullptr).isNull());
}

}  // namespace
