/*
 * Checks that a ByteOutputStream writing into a string overwrites bytes after a seek back, and
 * fills with zeros a gap left by a seek past the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ByteOutputStream.h"

TEST(ByteOutputStream, WritesSeeksBackAndFillsGapsWithZeros)
{
    std::string bytes;
    {
        ByteOutputStream stream(bytes);
        EXPECT_TRUE(stream.IsSeekable());
        stream.Write("abcdef", 6);
        EXPECT_EQ(stream.TellO(), 6);
        EXPECT_EQ(stream.SeekO(2), 2);
        stream.Write("XY", 2);
        EXPECT_EQ(stream.TellO(), 4);
        EXPECT_EQ(stream.SeekO(0, wxFromEnd), 6);
        EXPECT_EQ(stream.SeekO(2, wxFromCurrent), 8);
        stream.Write("!", 1);
        EXPECT_EQ(stream.SeekO(-20, wxFromCurrent), wxInvalidOffset);
    }
    // Offsets 6 and 7 were skipped by the seek, so they hold zeros.
    EXPECT_EQ(bytes, std::string("abXYef\0\0!", 9));
}
