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

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Where the number starts: after the blanks that strtol and strtod skip.
wxString::const_iterator SkipBlanks(const wxString& text)
{
    wxString::const_iterator it = text.begin();
    while (it != text.end() && wxIsspace(*it))
        ++it;
    return it;
}

} // namespace

bool ParseInteger(const wxString& text, long long* value)
{
    wxString::const_iterator it = SkipBlanks(text);
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-'))
    {
        negative = *it == '-';
        ++it;
    }
    if (it == text.end() || !IsDigit(*it))
        return false;
    // Accumulated as a negative number, which reaches LLONG_MIN as well.
    long long result = 0;
    for (; it != text.end() && IsDigit(*it); ++it)
    {
        const int digit = static_cast<int>((*it).GetValue() - '0');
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

bool ParseDecimal(const wxString& text, double* value)
{
    wxString::const_iterator it = SkipBlanks(text);
    std::string number;
    if (it != text.end() && (*it == '+' || *it == '-'))
        number += static_cast<char>((*it++).GetValue());
    bool digits = false;
    for (; it != text.end() && IsDigit(*it); ++it, digits = true)
        number += static_cast<char>((*it).GetValue());
    if (it != text.end() && *it == '.')
    {
        number += '.';
        for (++it; it != text.end() && IsDigit(*it); ++it, digits = true)
            number += static_cast<char>((*it).GetValue());
    }
    if (!digits)
        return false;
    if (it != text.end() && (*it == 'e' || *it == 'E'))
    {
        std::string exponent = "e";
        wxString::const_iterator e = it + 1;
        if (e != text.end() && (*e == '+' || *e == '-'))
            exponent += static_cast<char>((*e++).GetValue());
        if (e != text.end() && IsDigit(*e))
        {
            for (; e != text.end() && IsDigit(*e); ++e)
                exponent += static_cast<char>((*e).GetValue());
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

int ReadInteger(const wxString& text, int lo, int hi, int fallback)
{
    long long value = 0;
    if (!ParseInteger(text, &value))
        return fallback;
    return ClampInt(value, lo, hi);
}

int ReadTruncated(const wxString& text, int lo, int hi)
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

int FontSize(long long size, int fallback)
{
    if (size <= 0)
        return fallback;
    return ClampInt(size, 1, kMaxFontSize);
}

int ReadFontSize(const wxString& text, int fallback)
{
    long long value = 0;
    if (!ParseInteger(text, &value))
        return fallback;
    return FontSize(value, fallback);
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
    long long value = 0;
    if (!ParseInteger(text, &value))
        return fallback;
    return LineWidth(value, fallback);
}

} // namespace ModelNumbers
