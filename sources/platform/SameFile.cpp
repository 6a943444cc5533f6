#include "platform/SameFile.h"

#include <wx/filename.h>

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

bool StatFile(const wxString& path, struct stat* st)
{
    return !path.empty() && ::stat(path.fn_str(), st) == 0;
}

// The system's resolution of an existing path, or empty.
wxString RealPath(const wxString& path)
{
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.fn_str(), nullptr),
                                                     &std::free);
    return real ? wxString(real.get(), *wxConvFileName) : wxString();
}

} // namespace

wxString CanonicalPath(const wxString& path)
{
    if (path.empty())
        return path;
    wxFileName name(path);
    // Only made absolute here: "link/.." is resolved by the system below,
    // where it may not mean what its spelling says.
    name.Normalize(wxPATH_NORM_ABSOLUTE);
    // Out from the file's folder to the deepest folder that exists, which
    // the system resolves, so that its symbolic links count; what lies below
    // it does not exist and is taken as spelt.
    wxArrayString dirs = name.GetDirs();
    std::vector<wxString> rest;
    rest.push_back(name.GetFullName());
    while (true)
    {
        wxFileName folder = wxFileName::DirName("/");
        for (const wxString& dir : dirs)
            folder.AppendDir(dir);
        const wxString real = RealPath(folder.GetPath());
        if (!real.empty() || dirs.empty())
        {
            wxFileName result = wxFileName::DirName(real.empty() ? wxString("/") : real);
            for (auto it = rest.rbegin(); it + 1 != rest.rend(); ++it)
                result.AppendDir(*it);
            result.SetFullName(rest.front());
            result.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
            return result.GetFullPath();
        }
        rest.push_back(dirs.Last());
        dirs.RemoveAt(dirs.size() - 1);
    }
}

bool IsSameFile(const wxString& a, const wxString& b)
{
    if (a.empty() || b.empty())
        return false;
    struct stat sa;
    struct stat sb;
    const bool hasA = StatFile(a, &sa);
    const bool hasB = StatFile(b, &sb);
    if (hasA && hasB)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (hasA != hasB)
        return false;
    return CanonicalPath(a) == CanonicalPath(b);
}
