/*
 * Checks that each shape kind from 1 to kShapeKindCount has a valid 32 by 32 picture with a mask
 * or alpha, clear at the top-left corner and drawn at the centre, and that kinds 0 and 6 give no
 * valid picture.
 */
#include <gtest/gtest.h>

#include <wx/image.h>

#include "canvas/ShapeKindPictures.h"

TEST(ShapeKindPictures, EachKindHasA32PixelPictureFilledInTheMiddleAndClearInTheCorner)
{
    for (int kind = 1; kind <= kShapeKindCount; ++kind)
    {
        SCOPED_TRACE(kind);
        const wxBitmap picture = GetShapeKindPicture(kind);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), wxSize(32, 32));
        const wxImage image = picture.ConvertToImage();
        ASSERT_TRUE(image.HasMask() || image.HasAlpha());
        EXPECT_TRUE(image.IsTransparent(0, 0));
        EXPECT_FALSE(image.IsTransparent(16, 16));
    }
    EXPECT_FALSE(GetShapeKindPicture(0).IsOk());
    EXPECT_FALSE(GetShapeKindPicture(6).IsOk());
}
