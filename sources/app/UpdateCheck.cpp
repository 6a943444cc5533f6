#include "app/UpdateCheck.h"

#include <wx/arrstr.h>
#include <wx/xml/xml.h>

#include <climits>
#include <cstdlib>

#include "platform/WebSession.h"

namespace
{

// A component read as the C library reads a number: leading blanks and a
// sign accepted, reading stops at the first non-digit, no digits give 0.
long Component(const wxArrayString& parts, size_t index)
{
    if (index >= parts.size())
        return 0;
    const wxCharBuffer text = parts[index].mb_str();
    if (!text.data())
        return 0;
    const long value = std::strtol(text.data(), nullptr, 10);
    // Kept to what a 32-bit integer holds, as a version number must.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return value;
}

} // namespace

namespace UpdateCheck
{

wxString ManifestUrl(const wxString& siteUrl)
{
    wxString base = siteUrl;
    while (base.EndsWith("/"))
        base.RemoveLast();
    return base + "/hexlumeproupdatedebian.xml";
}

bool IsPlaceholderSite(const wxString& siteUrl)
{
    const wxString host = WebSession::UrlHost(siteUrl);
    return host == "example" || host.EndsWith(".example");
}

std::optional<Manifest> ReadManifest(wxInputStream& stream)
{
    wxXmlDocument doc;
    if (!doc.Load(stream, "UTF-8") || !doc.GetRoot())
        return std::nullopt;
    Manifest manifest;
    for (const wxXmlNode* child = doc.GetRoot()->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName().IsSameAs("latest_version", false))
            manifest.latestVersion = child->GetNodeContent();
        else if (child->GetName().IsSameAs("download_url", false))
            manifest.downloadUrl = child->GetNodeContent();
    }
    return manifest;
}

bool IsNewerVersion(const wxString& current, const wxString& latest)
{
    const wxArrayString now = wxSplit(current, '.');
    const wxArrayString next = wxSplit(latest, '.');
    for (size_t i = 0; i < 3; ++i)
    {
        const long a = Component(now, i);
        const long b = Component(next, i);
        if (b > a)
            return true;
        if (b < a)
            return false;
    }
    return false;
}

} // namespace UpdateCheck
