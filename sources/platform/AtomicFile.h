// The one way this program writes a file: the new content goes into a
// temporary file beside the target, and only once all of it is written,
// flushed to the disk and closed without error does it replace the target
// with a rename. A write that fails anywhere leaves the target exactly as it
// was and removes the temporary file. A file whose permissions keep the user
// from writing it (a read-only model) is refused and left alone, as a plain
// write would be. A replaced file keeps its permissions;
// a symbolic link is followed, so that the file it names is replaced rather
// than the link.
//
// Every writer of the program (model files, text exports, pictures) goes
// through here: serialise into memory first (a wxMemoryOutputStream), then
// hand the bytes over.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

class AtomicFile
{
public:
    // Writes size bytes to path as described above. On failure returns false
    // and, when error is given, says why in a short sentence.
    static bool Write(const wxString& path, const void* data, size_t size,
                      wxString* error = nullptr);
    static bool Write(const wxString& path, const std::string& bytes, wxString* error = nullptr)
    {
        return Write(path, bytes.data(), bytes.size(), error);
    }
};
