#include <gtest/gtest.h>

#include <wx/gdicmn.h>

#include <string>
#include <string_view>
#include <vector>

#include "shapes/ColourText.h"

namespace
{
// The names the toolkit documents for its colour database.
const char* const kDatabaseNames[] = {
    "AQUAMARINE",
    "BLACK",
    "BLUE",
    "BLUE VIOLET",
    "BROWN",
    "CADET BLUE",
    "CORAL",
    "CORNFLOWER BLUE",
    "CYAN",
    "DARK GREY",
    "DARK GREEN",
    "DARK OLIVE GREEN",
    "DARK ORCHID",
    "DARK SLATE BLUE",
    "DARK SLATE GREY",
    "DARK TURQUOISE",
    "DIM GREY",
    "FIREBRICK",
    "FOREST GREEN",
    "GOLD",
    "GOLDENROD",
    "GREY",
    "GREEN",
    "GREEN YELLOW",
    "INDIAN RED",
    "KHAKI",
    "LIGHT BLUE",
    "LIGHT GREY",
    "LIGHT STEEL BLUE",
    "LIME GREEN",
    "MAGENTA",
    "MAROON",
    "MEDIUM AQUAMARINE",
    "MEDIUM BLUE",
    "MEDIUM FOREST GREEN",
    "MEDIUM GOLDENROD",
    "MEDIUM ORCHID",
    "MEDIUM SEA GREEN",
    "MEDIUM SLATE BLUE",
    "MEDIUM SPRING GREEN",
    "MEDIUM TURQUOISE",
    "MEDIUM VIOLET RED",
    "MIDNIGHT BLUE",
    "NAVY",
    "ORANGE",
    "ORANGE RED",
    "ORCHID",
    "PALE GREEN",
    "PINK",
    "PLUM",
    "PURPLE",
    "RED",
    "SALMON",
    "SEA GREEN",
    "SIENNA",
    "SKY BLUE",
    "SLATE BLUE",
    "SPRING GREEN",
    "STEEL BLUE",
    "TAN",
    "THISTLE",
    "TURQUOISE",
    "VIOLET",
    "VIOLET RED",
    "WHEAT",
    "WHITE",
    "YELLOW",
    "YELLOW GREEN",
};
} // namespace

TEST(ColourText, EveryDatabaseColourComesBackAsItWasWritten)
{
    for (const char* name : kDatabaseNames)
    {
        const wxColour colour = wxTheColourDatabase->Find(name);
        ASSERT_TRUE(colour.IsOk()) << name;
        const wxString text = ColourToText(colour);
        EXPECT_EQ(ColourFromText(text), colour) << name << " written as " << text;
    }
}

TEST(ColourText, KnownValues)
{
    // The default cluster fill is written by name; the platform parser would
    // read that name as another purple.
    EXPECT_EQ(ColourToText(wxColour(147, 112, 219)), "medium orchid");
    EXPECT_EQ(ColourFromText("medium orchid"), wxColour(147, 112, 219));
    EXPECT_EQ(ColourFromText("green"), wxColour(0, 255, 0));
    EXPECT_EQ(ColourFromText("CYAN"), wxColour(0, 255, 255));
    EXPECT_EQ(ColourToText(wxColour(0, 255, 255)), "cyan");
    EXPECT_EQ(ColourFromText("#FF8000"), wxColour(255, 128, 0));
    EXPECT_EQ(ColourToText(wxColour(255, 128, 0)), "rgb(255, 128, 0)");
    EXPECT_EQ(ColourFromText("rgb(255, 128, 0)"), wxColour(255, 128, 0));
    EXPECT_EQ(ColourFromText(ColourToText(wxColour(10, 20, 30, 128))), wxColour(10, 20, 30, 128));
}

TEST(ColourText, UnsetAndUnreadable)
{
    EXPECT_EQ(ColourToText(wxColour()), "");
    EXPECT_FALSE(ColourFromText("").IsOk());
    EXPECT_FALSE(ColourFromText("not a colour").IsOk());
}

// A model file's colours are read from its UTF-8 text, mostly the same few
// again and again: each reads as its wxString does, however often and in
// whatever order.
TEST(ColourText, Utf8TextReadsAsItsWxString)
{
    std::vector<std::string> texts = {
        "",        "not a colour",     "medium orchid",           "MEDIUM ORCHID", "#FF8000",
        "#ff8000", "rgb(255, 128, 0)", "rgba(10, 20, 30, 0.502)", " cyan",         "caf\xC3\xA9"};
    for (const char* name : kDatabaseNames)
        texts.push_back(std::string(ColourToText(wxTheColourDatabase->Find(name)).utf8_str()));
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < texts.size(); i += 1 + round)
        {
            const std::string& text = texts[i];
            const wxColour expected = ColourFromText(wxString::FromUTF8(text.c_str()));
            const wxColour read = ColourFromText(std::string_view(text));
            EXPECT_EQ(read.IsOk(), expected.IsOk()) << text;
            if (expected.IsOk())
            {
                EXPECT_EQ(read, expected) << text;
                EXPECT_EQ(read.Alpha(), expected.Alpha()) << text;
            }
        }
}

// A channel that is no finite number, in any of the forms a number reader
// takes for one, makes the text no colour; the toolkit would otherwise fail
// an assertion rounding it.
TEST(ColourText, AChannelThatIsNoFiniteNumberIsUnreadable)
{
    const char* const kNotFinite[] = {"NaN", "nan", "inf", "-inf", "1e999", "Infinity", "-NAN"};
    const std::string kChannels[] = {"10", "20", "30", "0.5"};
    for (const bool withAlpha : {false, true})
        for (size_t channel = 0; channel < (withAlpha ? 4u : 3u); ++channel)
            for (const char* number : kNotFinite)
            {
                std::string text = withAlpha ? "rgba(" : "rgb(";
                for (size_t i = 0; i < (withAlpha ? 4u : 3u); ++i)
                    text += (i ? ", " : "") + (i == channel ? std::string(number) : kChannels[i]);
                text += ")";
                for (const std::string& form : {text, " " + text, "RGB" + text.substr(3)})
                {
                    SCOPED_TRACE(form);
                    EXPECT_FALSE(ColourFromText(wxString::FromUTF8(form.c_str())).IsOk());
                    EXPECT_FALSE(ColourFromText(std::string_view(form)).IsOk());
                }
            }
    // Finite channels beyond the range still read, brought into it.
    EXPECT_EQ(ColourFromText("rgba(10, 20, 30, 1e10)"), wxColour(10, 20, 30, 255));
    EXPECT_EQ(ColourFromText("rgba(10, 20, 30, -2)"), wxColour(10, 20, 30, 0));
}
