// What the update check needs besides the request itself: the manifest's
// address on the maker's site, the reading of the manifest and the comparison
// of versions. The check itself is HexlumeApp::CheckForUpdates.
#pragma once

#include <wx/string.h>

#include <optional>
#include <string>

namespace UpdateCheck
{

// Limits of the manifest request.
constexpr long kConnectTimeoutMs = 15000;
constexpr long kTimeoutMs = 30000;
constexpr size_t kMaxManifestSize = 8 * 1024 * 1024;
// How deep the manifest's elements may be nested (the root counts as 1). Only
// the root's children are read, and the elements inside them are passed
// over; a document nested deeper is no manifest.
constexpr int kMaxManifestDepth = 16;
// The longest text of each field: a version is numbers and dots (a few dozen
// characters at most), a download page's address a line of a browser's
// address bar. A longer field makes the manifest unreadable.
constexpr size_t kMaxVersionLength = 64;
constexpr size_t kMaxDownloadUrlLength = 2048;

// The manifest's address under the site's base address.
wxString ManifestUrl(const wxString& siteUrl);

// Whether the site is the placeholder of a site nobody configured: a host
// under the reserved "example" domain, which can never answer.
bool IsPlaceholderSite(const wxString& siteUrl);

struct Manifest
{
    wxString latestVersion;
    wxString downloadUrl;
};

// The root's "latest_version" and "download_url" children (names compared
// ignoring case, the last of each kept, their text unchanged); empty values
// for missing ones. Nothing, after logging why, when the bytes hold no
// well-formed XML, nest deeper than kMaxManifestDepth or hold a field longer
// than its limit above.
std::optional<Manifest> ReadManifest(const std::string& bytes);

// Whether latest is higher than current, comparing the first three
// dot-separated components as numbers (missing ones count as 0).
bool IsNewerVersion(const wxString& current, const wxString& latest);

} // namespace UpdateCheck
