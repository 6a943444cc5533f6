#include "app/UpdateCheck.h"

#include <wx/arrstr.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <climits>
#include <cstdlib>

#include "platform/WebSession.h"
#include "platform/XmlElementReader.h"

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

std::optional<Manifest> ReadManifest(const std::string& bytes)
{
    // Read as a model file is, never into a tree of the whole document: the
    // manifest comes from the network, and a tree nested deeply enough frees
    // itself with more recursion than the stack holds.
    Manifest manifest;
    wxString error;
    const char* tooLong = nullptr;
    const auto take = [&](const wxXmlNode& field, const char* name, size_t limit, wxString& value)
    {
        value = field.GetNodeContent();
        if (value.length() > limit)
            tooLong = name;
    };
    const bool ok = XmlElementReader::Read(
        bytes.data(), bytes.size(), kMaxManifestDepth, nullptr,
        [&](std::unique_ptr<wxXmlNode>& child)
        {
            if (child->GetName().IsSameAs("latest_version", false))
                take(*child, "latest_version", kMaxVersionLength, manifest.latestVersion);
            else if (child->GetName().IsSameAs("download_url", false))
                take(*child, "download_url", kMaxDownloadUrlLength, manifest.downloadUrl);
        },
        &error, XmlElementReader::Text::Kept);
    if (!ok)
    {
        // The parser's own reason, as the toolkit's reader gave it.
        wxLogError("XML parsing error: %s", error);
        return std::nullopt;
    }
    if (tooLong)
    {
        wxLogWarning("The manifest's %s is longer than it can be.", tooLong);
        return std::nullopt;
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
