// Whether two paths name one file. A page's file is compared with a file
// about to be opened or saved through this: "./a.hxm", "/x/../a.hxm", a path
// through a symbolic link or a hard link all name the same file, and two
// pages on one file would overwrite each other's saves.
#pragma once

#include <wx/string.h>

// When both files exist: the same file on disk (device and inode, symbolic
// links followed). When neither does: the same absolute path, with the
// symbolic links of its existing folders followed and "." and ".." resolved.
// A file that exists and one that does not are different files.
bool IsSameFile(const wxString& a, const wxString& b);

// The absolute form of path in which IsSameFile compares files that do not
// exist (yet): the deepest existing folder resolved by the system, the rest
// of the path normalised by its spelling.
wxString CanonicalPath(const wxString& path);
