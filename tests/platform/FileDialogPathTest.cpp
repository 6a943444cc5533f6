#include <gtest/gtest.h>

#include "platform/FileDialogPath.h"

TEST(FileDialogPath, TheExtensionAFilterNames)
{
    struct Case
    {
        const char* wildcard;
        int index;
        const char* ext;
    };
    const Case cases[] = {
        {"PNG files (*.png)|*.png", 0, "png"},
        {"Hexlume Model (*.hxm)|*.hxm", 0, "hxm"},
        {"Text (*.txt)|*.txt|JPEG (*.jpg)|*.jpg;*.jpeg", 1, "jpg"},
        {"Text (*.txt)|*.txt", 1, ""},
        {"Text (*.txt)|*.txt", -1, ""},
        {"All files|*.*", 0, ""},
        {"All files|*", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FilterExtension(c.wildcard, c.index), c.ext) << c.wildcard << " " << c.index;
    }
}
