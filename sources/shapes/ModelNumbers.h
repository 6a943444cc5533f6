// Numbers as model files and preferences hold them, read into the ranges the
// program works in. A file may say anything; every number taken from one is
// brought into a range in which the geometry's sums and products cannot
// overflow (a corner plus a size, a centre, a rectangle grown for an expanded
// cluster, moves, text origins), and font sizes into what the font engine
// draws, at any zoom.
#pragma once

#include <wx/string.h>

#include <algorithm>

namespace ModelNumbers
{

// Any x or y of an object's rectangle, and any width or height, in model
// pixels; points that follow from them (corners of hexagons, ends of lines
// and arrows) reach as far as a corner plus a size.
constexpr int kMaxCoordinate = 10000000;
constexpr int kMaxExtent = 10000000;
constexpr int kMaxPoint = kMaxCoordinate + kMaxExtent;
// Font sizes in points at zoom 1, and at the page's zoom (up to ten times).
// At the largest zoom the font engine fails from some 500 points on, and for
// good: no text of that font draws again until the program restarts.
constexpr int kMaxFontSize = 300;
constexpr int kMaxZoomedFontSize = 3000;
// Widths of lines, in pixels.
constexpr int kMaxLineWidth = 100;
// Numbers of shapes, and the page's last number, with room to count on.
constexpr int kMaxNumber = 1000000000;

// The integer a text starts with, as C's strtol reads it in base 10: leading
// blanks, a sign, then digits; reading stops at the first other character.
// False when there are no digits. Values beyond a long long saturate.
bool ParseInteger(const wxString& text, long long* value);

// A decimal number from the start of the text: blanks, a sign, digits with an
// optional fraction and exponent, a point as the decimal separator whatever
// the locale. No hexadecimal, infinities or NaN. False when there is none.
bool ParseDecimal(const wxString& text, double* value);

// The integer a text starts with, within [lo, hi]; fallback when there is none.
int ReadInteger(const wxString& text, int lo, int hi, int fallback = 0);
// A decimal number truncated toward zero, within [lo, hi]; 0 when there is
// none (0 is brought into the range too).
int ReadTruncated(const wxString& text, int lo, int hi);

inline int ClampInt(long long value, int lo, int hi)
{
    return static_cast<int>(std::clamp<long long>(value, lo, hi));
}

// Positions and sizes of objects: integers (decimal numbers for the kinds that
// store them so) kept within the model's range.
inline int ReadCoordinate(const wxString& text)
{
    return ReadInteger(text, -kMaxCoordinate, kMaxCoordinate);
}
inline int ReadCoordinateTruncated(const wxString& text)
{
    return ReadTruncated(text, -kMaxCoordinate, kMaxCoordinate);
}
inline int ReadPoint(const wxString& text)
{
    return ReadInteger(text, -kMaxPoint, kMaxPoint);
}
inline int ReadPointTruncated(const wxString& text)
{
    return ReadTruncated(text, -kMaxPoint, kMaxPoint);
}
inline int ReadExtent(const wxString& text)
{
    return ReadInteger(text, -kMaxExtent, kMaxExtent);
}
inline int ClampCoordinate(long long value)
{
    return ClampInt(value, -kMaxCoordinate, kMaxCoordinate);
}

// A font size that is not positive gives the fallback, a larger one than
// the font engine serves gives the largest.
int FontSize(long long size, int fallback);
int ReadFontSize(const wxString& text, int fallback);
// The point size at which text of pointSize shows at a zoom, bounded.
int ZoomedFontSize(double pointSize);

// A line width that is not positive gives the fallback.
int LineWidth(long long width, int fallback);
int ReadLineWidth(const wxString& text, int fallback);

} // namespace ModelNumbers
