#include "platform/base/path_parts.h"

#include <gtest/gtest.h>

namespace {

// Names in any script keep every character: Cyrillic, spaces, "№", emoji and combining marks.
TEST(PathParts, NamesAndStemsOfPathsInAnyScript) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* stem;
    };
    const Case cases[] = {
        {L"/дела/иск.kbx", L"иск.kbx", L"иск"},
        {L"/home/u/папка с делами/иск № 1.kbx", L"иск № 1.kbx", L"иск № 1"},
        {L"/tmp/😀 claim.v2.kbx", L"😀 claim.v2.kbx", L"😀 claim.v2"},
        {L"C:\\Дела\\й.kbx", L"й.kbx", L"й"},  // и with a combining breve
        {L"ß.kbx", L"ß.kbx", L"ß"},
        {L"/tmp/no extension", L"no extension", L"no extension"},
        {L"/tmp/.kbx", L".kbx", L".kbx"},
        {L"/tmp/name.", L"name.", L"name"},
        {L"/tmp/..", L"..", L".."},
        {L"/tmp/", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_name_of(c.path), c.name);
        EXPECT_EQ(file_stem_of(c.path), c.stem);
    }
}

}  // namespace
