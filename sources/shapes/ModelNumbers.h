// Numbers as model files and preferences hold them, read into the ranges the
// program works in. A file may say anything; every number taken from one is
// brought into a range in which the geometry's sums and products cannot
// overflow (a corner plus a size, a centre, a rectangle grown for an expanded
// cluster, moves, text origins), and font sizes into what the font engine
// draws, at any zoom.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <algorithm>
#include <string_view>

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

// Every reading below takes a text as a wxString or as UTF-8 (the file's own
// bytes, read without making a string of them); both give the same number.
// A C string is UTF-8.

// The integer a text starts with, as C's strtol reads it in base 10: leading
// blanks, a sign, then digits; reading stops at the first other character.
// False when there are no digits. Values beyond a long long saturate.
bool ParseInteger(const wxString& text, long long* value);
bool ParseInteger(std::string_view utf8, long long* value);
inline bool ParseInteger(const char* utf8, long long* value)
{
    return ParseInteger(std::string_view(utf8), value);
}

// A decimal number from the start of the text: blanks, a sign, digits with an
// optional fraction and exponent, a point as the decimal separator whatever
// the locale. No hexadecimal, infinities or NaN. False when there is none.
bool ParseDecimal(const wxString& text, double* value);
bool ParseDecimal(std::string_view utf8, double* value);
inline bool ParseDecimal(const char* utf8, double* value)
{
    return ParseDecimal(std::string_view(utf8), value);
}

// The integer a text starts with, within [lo, hi]; fallback when there is none.
int ReadInteger(const wxString& text, int lo, int hi, int fallback = 0);
int ReadInteger(std::string_view utf8, int lo, int hi, int fallback = 0);
inline int ReadInteger(const char* utf8, int lo, int hi, int fallback = 0)
{
    return ReadInteger(std::string_view(utf8), lo, hi, fallback);
}
// A decimal number truncated toward zero, within [lo, hi]; 0 when there is
// none (0 is brought into the range too).
int ReadTruncated(const wxString& text, int lo, int hi);
int ReadTruncated(std::string_view utf8, int lo, int hi);
inline int ReadTruncated(const char* utf8, int lo, int hi)
{
    return ReadTruncated(std::string_view(utf8), lo, hi);
}

inline int ClampInt(long long value, int lo, int hi)
{
    return static_cast<int>(std::clamp<long long>(value, lo, hi));
}

// Positions and sizes of objects: integers (decimal numbers for the kinds that
// store them so) kept within the model's range. Text is a wxString, UTF-8 or
// a C string.
template <class Text> int ReadCoordinate(const Text& text)
{
    return ReadInteger(text, -kMaxCoordinate, kMaxCoordinate);
}
template <class Text> int ReadCoordinateTruncated(const Text& text)
{
    return ReadTruncated(text, -kMaxCoordinate, kMaxCoordinate);
}
template <class Text> int ReadPoint(const Text& text)
{
    return ReadInteger(text, -kMaxPoint, kMaxPoint);
}
template <class Text> int ReadPointTruncated(const Text& text)
{
    return ReadTruncated(text, -kMaxPoint, kMaxPoint);
}
template <class Text> int ReadExtent(const Text& text)
{
    return ReadInteger(text, -kMaxExtent, kMaxExtent);
}
inline int ClampCoordinate(long long value)
{
    return ClampInt(value, -kMaxCoordinate, kMaxCoordinate);
}
inline int ClampExtent(long long value)
{
    return ClampInt(value, -kMaxExtent, kMaxExtent);
}
inline int ClampPoint(long long value)
{
    return ClampInt(value, -kMaxPoint, kMaxPoint);
}
// An object's rectangle as a model file holds it: corner and size within the
// ranges they are read into, so that what is written reads back the same.
inline wxRect RectInRange(const wxRect& rect)
{
    return wxRect(ClampCoordinate(rect.x), ClampCoordinate(rect.y), ClampExtent(rect.width),
                  ClampExtent(rect.height));
}
inline wxPoint PointInRange(const wxPoint& pt)
{
    return wxPoint(ClampPoint(pt.x), ClampPoint(pt.y));
}

// A font size that is not positive gives the fallback, a larger one than
// the font engine serves gives the largest.
int FontSize(long long size, int fallback);
int ReadFontSize(const wxString& text, int fallback);
int ReadFontSize(std::string_view utf8, int fallback);
inline int ReadFontSize(const char* utf8, int fallback)
{
    return ReadFontSize(std::string_view(utf8), fallback);
}
// The point size at which text of pointSize shows at a zoom, bounded.
int ZoomedFontSize(double pointSize);

// A line width that is not positive gives the fallback.
int LineWidth(long long width, int fallback);
int ReadLineWidth(const wxString& text, int fallback);
int ReadLineWidth(std::string_view utf8, int fallback);
inline int ReadLineWidth(const char* utf8, int fallback)
{
    return ReadLineWidth(std::string_view(utf8), fallback);
}

} // namespace ModelNumbers
