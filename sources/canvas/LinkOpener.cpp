#include "canvas/LinkOpener.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "canvas/CanvasHost.h"
#include "canvas/HexlumeCanvas.h"
#include "platform/Launcher.h"
#include "shapes/Geometry.h"

namespace
{

bool IsSchemeChar(wxUniChar c, bool first)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first)
        return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The scheme of an address ("http" of "http://x"), or empty when it has none.
wxString SchemeOf(const wxString& address)
{
    const size_t colon = address.find(':');
    if (colon == wxString::npos || colon == 0)
        return wxString();
    for (size_t i = 0; i < colon; ++i)
        if (!IsSchemeChar(address[i], i == 0))
            return wxString();
    return address.substr(0, colon);
}

// "example.org:8080/x": a host and a port, not a scheme.
bool IsHostAndPort(const wxString& address, size_t colon)
{
    size_t i = colon + 1;
    size_t digits = 0;
    while (i < address.size() && address[i] >= '0' && address[i] <= '9')
    {
        ++i;
        ++digits;
    }
    return digits > 0 &&
           (i == address.size() || address[i] == '/' || address[i] == '?' || address[i] == '#');
}

} // namespace

std::optional<wxString> LinkOpener::BrowserAddress(const wxString& url)
{
    wxString address = url;
    address.Trim(true).Trim(false);
    if (address.empty() || address[0] == '-')
        return std::nullopt;
    for (wxUniChar c : address)
        if (c.GetValue() < 0x20 || c.GetValue() == 0x7f)
            return std::nullopt;

    const wxString scheme = SchemeOf(address).Lower();
    const bool allowed = scheme == "http" || scheme == "https" || scheme == "mailto";
    if (scheme.empty() || (!allowed && IsHostAndPort(address, scheme.size())))
        address = (address.StartsWith("//") ? "http:" : "http://") + address;
    else if (!allowed)
        return std::nullopt;
    address.Replace(" ", "%20");
    return address;
}

bool LinkOpener::IsTypedWebAddress(const wxString& text, bool replacingWeb)
{
    wxString typed = text;
    typed.Trim(true).Trim(false);
    const wxString scheme = SchemeOf(typed);
    // One letter before a colon is a drive, not a scheme.
    if (scheme.size() > 1)
    {
        const wxString lower = scheme.Lower();
        if (typed.Mid(scheme.size() + 1).StartsWith("//") || lower == "http" || lower == "https" ||
            lower == "mailto" || IsHostAndPort(typed, scheme.size()))
            return true;
    }
    if (typed.Lower().StartsWith("www."))
        return true;
    if (typed.StartsWith("/") || typed.StartsWith("~") || typed.StartsWith("."))
        return false;
    return replacingWeb;
}

bool LinkOpener::IsModelFile(const wxString& path)
{
    wxString ext;
    wxFileName::SplitPath(path, nullptr, nullptr, &ext);
    return ext.IsSameAs("hxm", false);
}

void LinkOpener::Open(const wxString& url, const wxString& fileName, CanvasHost* host)
{
    if (!url.empty())
    {
        const std::optional<wxString> address = BrowserAddress(url);
        if (!address)
            ReportCannotOpen();
        else
            Launcher::OpenUrlOrSay(*address);
        return;
    }
    if (IsModelFile(fileName))
    {
        if (host)
            OpenModel(host, fileName);
        return;
    }
    if (!OpenFile(fileName))
        ReportCannotOpen();
}

bool LinkOpener::OpenModel(CanvasHost* host, const wxString& path)
{
    if (!host)
        return false;
    // A model that a page holds already is shown there, not read again.
    auto showHolder = [host](const wxString& file)
    {
        HexlumeCanvas* pHolder = host->PageOfFile(file);
        if (pHolder)
            host->ShowPage(pHolder);
        return pHolder != nullptr;
    };
    if (showHolder(path))
        return true;
    HexlumeCanvas* pPage = host->CreateCanvas();
    if (!pPage)
        return false;
    bool loaded = false;
    bool shown = false;
    {
        // A file that is not where the link says is tried again below: the
        // loader's own complaints would only confuse.
        wxLogNull quiet;
        if (pPage->LoadModel(path, false))
            loaded = true;
        else if (showHolder(GetDefaultModelPath(path)))
            shown = true;
        else
            loaded = pPage->LoadModel(GetDefaultModelPath(path), false);
    }
    if (!loaded)
    {
        pPage->Destroy();
        if (!shown)
            ReportCannotOpen();
        return shown;
    }
    // The page took the path it was read from (none when the file was no
    // readable model: saving it must not replace that file).
    host->AddCanvasPage(pPage, wxFileName(path).GetName());
    return true;
}

bool LinkOpener::OpenFile(const wxString& path)
{
    return Launcher::Get().OpenFile(path,
                                    [](bool opened)
                                    {
                                        if (!opened)
                                            ReportCannotOpen();
                                    });
}

void LinkOpener::ReportCannotOpen()
{
    wxMessageBox("Impossible d'ouvrir le fichier ", "Erreur", wxOK | wxICON_ERROR);
}
