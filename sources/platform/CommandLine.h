// The program's arguments as the process received them, in bytes. The
// toolkit decodes its arguments in the locale's character set, and byte by
// byte where that cannot hold them: started under the C locale, an accented
// file name would become a path that names no file. The entry point records
// the bytes here before the toolkit starts, so that a file argument can be
// decoded the way the toolkit encodes file names (as GLib does: UTF-8 where
// the locale's character set cannot hold them), and names the file itself.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

namespace CommandLine
{

// Keeps a copy of the arguments (argv[0] included), arranged for the
// toolkit's parser: an argument before "--" that starts with '-' but names an
// existing file is a file, not an option, so when there is one the files go
// after a "--" that follows the options.
void Record(int argc, char** argv);

// The recorded arguments as an argument vector for the toolkit (null at the
// end); they stay valid until the next Record.
std::vector<char*> Arguments();

// The bytes of positional argument number index of the recorded arguments,
// counted as the toolkit's parser counts them: arguments that start with '-'
// are options, "--" ends the options. False when nothing was recorded or
// there is no such argument.
bool Positional(size_t index, std::string* bytes);

// A file name's bytes read back by the toolkit's own file-name conversion,
// the inverse of the one it opens files with.
wxString DecodeFileName(const std::string& bytes);

} // namespace CommandLine
