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
// A write that was killed (a crash, kill -9, a power cut) cannot remove its
// temporary file: the next write of the same file removes such leftovers,
// and only files it can prove its own: named ".", the file's name,
// ".hexlume-save-" and six letters or digits, in the file's folder, marked
// for that file (an extended attribute, where the file system keeps them),
// and held by no running write. Every other file stays, whatever its name.
//
// Every writer of the program (model files, text exports, pictures, the
// preferences file) goes through here: serialise into memory first (a
// wxMemoryOutputStream), then hand the bytes over.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

class AtomicFile
{
public:
    struct Failure
    {
        // What could not be done and the system's reason for it, in plain
        // words: "Cannot write the file: No space left on device".
        wxString reason;
        // Nothing could be made at the path at all (no name, a read-only file,
        // a folder of that name, a folder that is missing or takes no new
        // file), rather than a file begun and not finished.
        bool notCreated = false;
    };

    // Writes size bytes to path as described above. On failure returns false
    // and, when failure is given, says why.
    static bool Write(const wxString& path, const void* data, size_t size,
                      Failure* failure = nullptr);
    static bool Write(const wxString& path, const std::string& bytes, Failure* failure = nullptr)
    {
        return Write(path, bytes.data(), bytes.size(), failure);
    }
};
