#include "shapes/ModelNumbers.h"

#include <wx/crt.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace ModelNumbers
{

namespace
{

// The characters of a text, as code points: a wxString's, or the bytes of
// UTF-8, whose characters beyond ASCII are no digit, sign, point or exponent.
unsigned Code(wxUniChar c)
{
    return c.GetValue();
}

unsigned Code(char c)
{
    return static_cast<unsigned char>(c);
}

template <class Char> bool IsDigit(Char c)
{
    return Code(c) >= '0' && Code(c) <= '9';
}

// Reads the integer at [it, end) after the blanks.
template <class Iterator> bool ParseIntegerAt(Iterator it, Iterator end, long long* value)
{
    bool negative = false;
    if (it != end && (Code(*it) == '+' || Code(*it) == '-'))
    {
        negative = Code(*it) == '-';
        ++it;
    }
    if (it == end || !IsDigit(*it))
        return false;
    // Accumulated as a negative number, which reaches LLONG_MIN as well.
    long long result = 0;
    for (; it != end && IsDigit(*it); ++it)
    {
        const int digit = static_cast<int>(Code(*it) - '0');
        if (result < (LLONG_MIN + digit) / 10)
            result = LLONG_MIN;
        else
            result = result * 10 - digit;
    }
    if (negative)
        *value = result;
    else
        *value = result == LLONG_MIN ? LLONG_MAX : -result;
    return true;
}

// Reads the decimal number at [it, end) after the blanks.
template <class Iterator> bool ParseDecimalAt(Iterator it, Iterator end, double* value)
{
    std::string number;
    if (it != end && (Code(*it) == '+' || Code(*it) == '-'))
        number += static_cast<char>(Code(*it++));
    bool digits = false;
    for (; it != end && IsDigit(*it); ++it, digits = true)
        number += static_cast<char>(Code(*it));
    if (it != end && Code(*it) == '.')
    {
        number += '.';
        for (++it; it != end && IsDigit(*it); ++it, digits = true)
            number += static_cast<char>(Code(*it));
    }
    if (!digits)
        return false;
    if (it != end && (Code(*it) == 'e' || Code(*it) == 'E'))
    {
        std::string exponent = "e";
        Iterator e = it;
        ++e;
        if (e != end && (Code(*e) == '+' || Code(*e) == '-'))
            exponent += static_cast<char>(Code(*e++));
        if (e != end && IsDigit(*e))
        {
            for (; e != end && IsDigit(*e); ++e)
                exponent += static_cast<char>(Code(*e));
            number += exponent;
        }
    }
    // What is left is plain ASCII that strtod reads whole; in the C locale,
    // so that a comma locale does not stop it at the point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    *value =
        cLocale ? strtod_l(number.c_str(), nullptr, cLocale) : std::strtod(number.c_str(), nullptr);
    return true;
}

// Where the number starts: after the blanks that strtol and strtod skip.
wxString::const_iterator SkipBlanks(const wxString& text)
{
    wxString::const_iterator it = text.begin();
    while (it != text.end() && wxIsspace(*it))
        ++it;
    return it;
}

// The same in UTF-8; false when a character beyond ASCII comes first, which
// may be a blank (as the locale says): the wxString form decides then.
bool SkipBlanks(std::string_view utf8, std::string_view::const_iterator* start)
{
    std::string_view::const_iterator it = utf8.begin();
    while (it != utf8.end() && Code(*it) < 0x80 && wxIsspace(wxUniChar(Code(*it))))
        ++it;
    *start = it;
    return it == utf8.end() || Code(*it) < 0x80;
}

} // namespace

bool ParseInteger(const wxString& text, long long* value)
{
    return ParseIntegerAt(SkipBlanks(text), text.end(), value);
}

bool ParseInteger(std::string_view utf8, long long* value)
{
    std::string_view::const_iterator start;
    if (!SkipBlanks(utf8, &start))
        return ParseInteger(wxString::FromUTF8(utf8.data(), utf8.size()), value);
    return ParseIntegerAt(start, utf8.end(), value);
}

bool ParseDecimal(const wxString& text, double* value)
{
    return ParseDecimalAt(SkipBlanks(text), text.end(), value);
}

bool ParseDecimal(std::string_view utf8, double* value)
{
    std::string_view::const_iterator start;
    if (!SkipBlanks(utf8, &start))
        return ParseDecimal(wxString::FromUTF8(utf8.data(), utf8.size()), value);
    return ParseDecimalAt(start, utf8.end(), value);
}

namespace
{

template <class Text> int ReadIntegerOf(const Text& text, int lo, int hi, int fallback)
{
    long long value = 0;
    if (!ParseInteger(text, &value))
        return fallback;
    return ClampInt(value, lo, hi);
}

template <class Text> int ReadTruncatedOf(const Text& text, int lo, int hi)
{
    double value = 0.0;
    if (!ParseDecimal(text, &value))
        value = 0.0;
    // Compared as doubles: converting one beyond the int range is undefined.
    if (value <= lo)
        return lo;
    if (value >= hi)
        return hi;
    return static_cast<int>(value);
}

template <class Text> int ReadFontSizeOf(const Text& text, int fallback)
{
    long long value = 0;
    if (!ParseInteger(text, &value))
        return fallback;
    return FontSize(value, fallback);
}

template <class Text> int ReadLineWidthOf(const Text& text, int fallback)
{
    long long value = 0;
    if (!ParseInteger(text, &value))
        return fallback;
    return LineWidth(value, fallback);
}

} // namespace

int ReadInteger(const wxString& text, int lo, int hi, int fallback)
{
    return ReadIntegerOf(text, lo, hi, fallback);
}

int ReadInteger(std::string_view utf8, int lo, int hi, int fallback)
{
    return ReadIntegerOf(utf8, lo, hi, fallback);
}

int ReadTruncated(const wxString& text, int lo, int hi)
{
    return ReadTruncatedOf(text, lo, hi);
}

int ReadTruncated(std::string_view utf8, int lo, int hi)
{
    return ReadTruncatedOf(utf8, lo, hi);
}

int FontSize(long long size, int fallback)
{
    if (size <= 0)
        return fallback;
    return ClampInt(size, 1, kMaxFontSize);
}

int ReadFontSize(const wxString& text, int fallback)
{
    return ReadFontSizeOf(text, fallback);
}

int ReadFontSize(std::string_view utf8, int fallback)
{
    return ReadFontSizeOf(utf8, fallback);
}

int ZoomedFontSize(double pointSize)
{
    if (!(pointSize >= 1.0))
        return 1;
    if (pointSize >= kMaxZoomedFontSize)
        return kMaxZoomedFontSize;
    return static_cast<int>(pointSize);
}

int LineWidth(long long width, int fallback)
{
    if (width <= 0)
        return fallback;
    return ClampInt(width, 1, kMaxLineWidth);
}

int ReadLineWidth(const wxString& text, int fallback)
{
    return ReadLineWidthOf(text, fallback);
}

int ReadLineWidth(std::string_view utf8, int fallback)
{
    return ReadLineWidthOf(utf8, fallback);
}

} // namespace ModelNumbers
