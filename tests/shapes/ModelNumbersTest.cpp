// Reading numbers from model files and preferences: what counts as a number,
// and the ranges every number is brought into.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "shapes/ModelNumbers.h"

using namespace ModelNumbers;

// ParseInteger succeeds when the text, after leading whitespace and an optional sign, starts with
// a digit, and it reads only up to the first non-digit: "3.9" gives 3, "1e+06" gives 1 and "0x10"
// gives 0. A lone sign, a sign followed by a blank, or no digits at all fail. Values past the
// range of long long saturate at its maximum or minimum instead of failing.
TEST(ModelNumbers, IntegersAreReadFromTheirLeadingDigits)
{
    const struct
    {
        const char* text;
        bool ok;
        long long value;
    } cases[] = {
        {"12abc", true, 12},
        {"  -7", true, -7},
        {"\t+5", true, 5},
        {"3.9", true, 3},
        {"1e+06", true, 1},
        {"-0", true, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+ 5", false, 0},
        {"0x10", true, 0},
        {"9223372036854775807", true, std::numeric_limits<long long>::max()},
        {"99999999999999999999999", true, std::numeric_limits<long long>::max()},
        {"-9223372036854775808", true, std::numeric_limits<long long>::min()},
        {"-99999999999999999999999", true, std::numeric_limits<long long>::min()},
    };
    for (const auto& c : cases)
    {
        long long value = 0;
        EXPECT_EQ(ParseInteger(c.text, &value), c.ok) << c.text;
        // The value is compared only on success; nothing here fixes what a failed parse leaves in
        // it.
        if (c.ok)
        {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// ParseDecimal takes digits on either side of the point and an exponent, but ignores an incomplete
// exponent, so "1e" and "1e+" give 1. It stops at a comma, so "12,5" gives 12, and hexadecimal
// gives only its leading 0. "nan", "inf" and "-." fail, and an exponent too large yields HUGE_VAL
// with success.
TEST(ModelNumbers, DecimalsTakeFractionsAndExponentsButNoHexOrNan)
{
    const struct
    {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1e+06", true, 1e6}, {" -2.5E3x", true, -2500}, {".5", true, 0.5},
        {"7.", true, 7},      {"1e", true, 1},           {"1e+", true, 1},
        {"0x10", true, 0},    {"nan", false, 0},         {"inf", false, 0},
        {"-.", false, 0},     {"1e999", true, HUGE_VAL}, {"12,5", true, 12},
    };
    for (const auto& c : cases)
    {
        double value = 0;
        EXPECT_EQ(ParseDecimal(c.text, &value), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ModelNumbers, ValuesAreBroughtIntoTheirRanges)
{
    // ReadCoordinate clamps to plus or minus kMaxCoordinate and gives 0 when the text holds no
    // number.
    EXPECT_EQ(ReadCoordinate("99999999999"), kMaxCoordinate);
    EXPECT_EQ(ReadCoordinate("-4294967296"), -kMaxCoordinate);
    EXPECT_EQ(ReadCoordinate("-123"), -123);
    EXPECT_EQ(ReadCoordinate("none"), 0);
    EXPECT_EQ(ReadExtent("-20000000"), -kMaxExtent);
    // The truncated readers parse a decimal, clamp it and cut the fraction toward zero, so -12.9
    // gives -12; nan gives 0.
    EXPECT_EQ(ReadCoordinateTruncated("1e300"), kMaxCoordinate);
    EXPECT_EQ(ReadCoordinateTruncated("-1e300"), -kMaxCoordinate);
    EXPECT_EQ(ReadCoordinateTruncated("-12.9"), -12);
    EXPECT_EQ(ReadCoordinateTruncated("nan"), 0);
    // ReadInteger clamps into the given bounds, so 5 is raised to the lower bound 10.
    EXPECT_EQ(ReadInteger("5", 10, 20), 10) << "below the range";
    EXPECT_EQ(ReadTruncated("", 10, 20), 10) << "no number is 0, then the range";

    // Font sizes: what is not a size at all gives the fallback, what the font
    // engine cannot draw gives the largest size.
    EXPECT_EQ(ReadFontSize("0", 12), 12);
    // A size of zero or below counts as no size and yields the fallback, while a size above the
    // limit is cut to kMaxFontSize.
    EXPECT_EQ(ReadFontSize("-5", 16), 16);
    EXPECT_EQ(ReadFontSize("x", 18), 18);
    EXPECT_EQ(ReadFontSize("60000", 12), kMaxFontSize);
    EXPECT_EQ(ReadFontSize("14", 12), 14);
    // ZoomedFontSize never goes below 1: 12 at zoom 0.05 is 0.6, giving 1, and NaN also gives 1.
    // 12 at zoom 1.5 gives 18, and huge values stop at kMaxZoomedFontSize.
    EXPECT_EQ(ZoomedFontSize(12 * 0.05), 1);
    EXPECT_EQ(ZoomedFontSize(12 * 1.5), 18);
    EXPECT_EQ(ZoomedFontSize(50000.0 * 10), kMaxZoomedFontSize);
    EXPECT_EQ(ZoomedFontSize(std::nan("")), 1);
    EXPECT_GE(kMaxZoomedFontSize, kMaxFontSize * 10) << "the largest size at the largest zoom";

    // Line widths follow the font-size rule: zero or negative gives the fallback, and too large
    // gives kMaxLineWidth.
    EXPECT_EQ(ReadLineWidth("0", 1), 1);
    EXPECT_EQ(ReadLineWidth("-3", 2), 2);
    EXPECT_EQ(ReadLineWidth("5", 2), 5);
    EXPECT_EQ(ReadLineWidth("100000", 2), kMaxLineWidth);

    // Sums and products the geometry makes of the largest values stay in an int.
    const long long far = 2LL * kMaxCoordinate + 2LL * kMaxExtent + 1000;
    // Twice the largest coordinate plus twice the largest extent, with slack, must stay under a
    // quarter of INT_MAX, which leaves room to add a few such values in an int.
    EXPECT_LT(far, std::numeric_limits<int>::max() / 4);
}

namespace
{

// Feeds the same text to the std::string_view overloads as UTF-8 and to the wxString overloads,
// and requires every reader to agree in both success and value.
void ExpectSameReadings(const char* text)
{
    const wxString wide = wxString::FromUTF8(text);
    const std::string_view utf8(text);
    long long wideInteger = 0, utf8Integer = 0;
    EXPECT_EQ(ParseInteger(utf8, &utf8Integer), ParseInteger(wide, &wideInteger)) << text;
    EXPECT_EQ(utf8Integer, wideInteger) << text;
    double wideDecimal = 0, utf8Decimal = 0;
    EXPECT_EQ(ParseDecimal(utf8, &utf8Decimal), ParseDecimal(wide, &wideDecimal)) << text;
    EXPECT_EQ(utf8Decimal, wideDecimal) << text;
    EXPECT_EQ(ReadInteger(utf8, -100, 100, 7), ReadInteger(wide, -100, 100, 7)) << text;
    EXPECT_EQ(ReadTruncated(utf8, -100, 100), ReadTruncated(wide, -100, 100)) << text;
    EXPECT_EQ(ReadCoordinate(utf8), ReadCoordinate(wide)) << text;
    EXPECT_EQ(ReadPointTruncated(utf8), ReadPointTruncated(wide)) << text;
    EXPECT_EQ(ReadFontSize(utf8, 12), ReadFontSize(wide, 12)) << text;
    EXPECT_EQ(ReadLineWidth(utf8, 2), ReadLineWidth(wide, 2)) << text;
}

} // namespace

// Model files are read from their UTF-8 text: every reading gives what the
// same text as a wxString gives, blanks beyond ASCII (as the locale has them)
// and characters after the number included.
TEST(ModelNumbers, Utf8TextReadsAsItsWxString)
{
    // The list repeats the earlier parse cases and adds control blanks, multibyte UTF-8 characters
    // before, inside and after numbers, and values at or past the int and font-size limits.
    const char* const texts[] = {
        "12abc",
        "  -7",
        "\t+5",
        "\n\r\v\f 8",
        "3.9",
        "1e+06",
        "-0",
        "abc",
        "",
        "-",
        "+ 5",
        "0x10",
        "9223372036854775807",
        "99999999999999999999999",
        "-9223372036854775808",
        " -2.5E3x",
        ".5",
        "7.",
        "1e",
        "1e+",
        "-.",
        "1e999",
        "12,5",
        "nan",
        "inf",
        "1234567",
        "-1.5e-3",
        "42\xC3\xA9",
        "\xC2\xA0"
        "12",
        "\xE2\x80\x83-3.5",
        "\xC3\xA9"
        "5",
        "1\xC2\xA0"
        "2",
        "60000",
        "0",
        "-4",
        "2147483648",
        "1e300",
    };
    // In the test's locale and in one that has blanks beyond ASCII.
    const std::string locale = setlocale(LC_CTYPE, nullptr);
    // Each text is checked in the current locale and in C.UTF-8; a locale that setlocale cannot
    // set is skipped rather than failing the test. The current name was copied into a string
    // because the next setlocale call may overwrite the buffer it points to.
    for (const char* ctype : {locale.c_str(), "C.UTF-8"})
    {
        if (!setlocale(LC_CTYPE, ctype))
            continue;
        for (const char* text : texts)
            ExpectSameReadings(text);
    }
    // Restores the saved LC_CTYPE, so later tests run in the locale they started with.
    setlocale(LC_CTYPE, locale.c_str());
}
