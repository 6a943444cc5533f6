#include "shapes/ColourText.h"

#include <wx/gdicmn.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "platform/XmlElement.h"

wxString ColourToText(const wxColour& colour)
{
    if (!colour.IsOk())
        return wxString();
    return colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
}

wxString ColourToHtml(const wxColour& colour)
{
    if (!colour.IsOk())
        return wxString();
    return wxString::Format("#%02X%02X%02X", colour.Red(), colour.Green(), colour.Blue());
}

namespace
{

// Whether text is the functional form "rgb(...)" or "rgba(...)" with a
// channel that reads as no finite number ("nan", "inf", "1e999"): the
// toolkit takes such an alpha as it is and fails an assertion rounding it.
bool HasChannelThatIsNoFiniteNumber(const wxString& text)
{
    // Most colours are names: only a text that starts with "rgb" is looked into.
    size_t start = 0;
    while (start < text.length() && wxIsspace(text[start]))
        ++start;
    if (text.Mid(start, 3).Lower() != "rgb")
        return false;
    const size_t open = text.find('(', start);
    if (open == wxString::npos)
        return false;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // The buffer belongs to the string it was made from: that string is kept.
    const wxString rest = text.Mid(open + 1);
    const wxScopedCharBuffer channels = rest.utf8_str();
    const char* pChannel = channels.data();
    while (*pChannel && *pChannel != ')')
    {
        char* pEnd = nullptr;
        const double value =
            cLocale ? strtod_l(pChannel, &pEnd, cLocale) : std::strtod(pChannel, &pEnd);
        if (pEnd != pChannel && !std::isfinite(value))
            return true;
        // On to the next channel.
        pChannel += std::strcspn(pChannel, ",)");
        if (*pChannel == ',')
            ++pChannel;
    }
    return false;
}

} // namespace

wxColour ColourFromText(const wxString& text)
{
    if (text.empty() || HasChannelThatIsNoFiniteNumber(text))
        return wxColour();
    const wxColour named = wxTheColourDatabase->Find(text.Upper());
    if (named.IsOk())
        return named;
    wxColour parsed;
    if (parsed.Set(text))
        return parsed;
    return wxColour();
}

namespace
{

// The last few texts read and what they gave: a model's objects share a few
// colours, and looking a name up costs a copy in upper case and a search of
// the toolkit's database. Values only, so that nothing here outlives the
// toolkit; one cache per thread.
class RecentColours
{
public:
    wxColour Find(std::string_view utf8)
    {
        for (const Entry& entry : m_entries)
            if (entry.used && entry.text == utf8)
                return entry.ok ? wxColour(entry.red, entry.green, entry.blue, entry.alpha)
                                : wxColour();
        const wxColour colour = ColourFromText(XmlElement::ToString(utf8));
        Entry& entry = m_entries[m_next];
        m_next = (m_next + 1) % kSize;
        entry.used = true;
        entry.text.assign(utf8.data(), utf8.size());
        entry.ok = colour.IsOk();
        if (entry.ok)
        {
            entry.red = colour.Red();
            entry.green = colour.Green();
            entry.blue = colour.Blue();
            entry.alpha = colour.Alpha();
        }
        return colour;
    }

private:
    static constexpr std::size_t kSize = 8;
    struct Entry
    {
        bool used = false;
        std::string text;
        bool ok = false;
        unsigned char red = 0, green = 0, blue = 0, alpha = 0;
    };
    Entry m_entries[kSize];
    std::size_t m_next = 0;
};

} // namespace

wxColour ColourFromText(std::string_view utf8)
{
    if (utf8.empty())
        return wxColour();
    thread_local RecentColours recent;
    return recent.Find(utf8);
}
