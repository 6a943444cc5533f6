/*
 * Keeps one process-wide copy of the arguments as bytes. Record fills and may rearrange it;
 * Arguments and Positional read it, so both need Record to have run first. DecodeFileName turns a
 * positional argument's bytes into a file name.
 */
#include "platform/CommandLine.h"

#include <wx/strconv.h>

#include <algorithm>
#include <iterator>
#include <sys/stat.h>
#include <vector>

namespace
{

std::vector<std::string>& Recorded()
{
    static std::vector<std::string> arguments;
    return arguments;
}

bool IsOption(const std::string& argument)
{
    // A lone "-" is a single character, so it counts as positional rather than as an option.
    return argument.size() > 1 && argument[0] == '-';
}

// A model named by a relative name such as "-notes.hxm".
bool NamesExistingFile(const std::string& argument)
{
    struct stat st;
    return ::stat(argument.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

namespace CommandLine
{

void Record(int argc, char** argv)
{
    std::vector<std::string> given;
    // Copying stops at the first null entry, so a null argv records nothing.
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        given.emplace_back(argv[i]);
    std::vector<std::string>& arguments = Recorded();
    arguments = given;
    if (given.empty())
        return;
    // argv[0] is the program and is never moved.
    const auto first = given.begin() + 1;
    const auto end = std::find(first, given.end(), "--");
    const auto namesFile = [](const std::string& argument)
    { return IsOption(argument) && NamesExistingFile(argument); };
    // The arguments stay as given unless a dash argument before "--" names an existing regular
    // file.
    if (std::none_of(first, end, namesFile))
        return;
    const auto isOption = [&](const std::string& argument)
    { return IsOption(argument) && !namesFile(argument); };
    // Options first, then "--" and the files in their order, then whatever
    // followed a "--" of the caller's.
    arguments.resize(1);
    // For example, "app -v -notes.hxm plan.hxm" becomes "app -v -- -notes.hxm plan.hxm".
    std::copy_if(first, end, std::back_inserter(arguments), isOption);
    arguments.emplace_back("--");
    std::remove_copy_if(first, end, std::back_inserter(arguments), isOption);
    if (end != given.end())
        arguments.insert(arguments.end(), end + 1, given.end());
}

std::vector<char*> Arguments()
{
    std::vector<char*> argv;
    for (std::string& argument : Recorded())
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

bool Positional(size_t index, std::string* bytes)
{
    const std::vector<std::string>& arguments = Recorded();
    bool options = true;
    for (size_t i = 1; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (options && argument == "--")
        {
            options = false;
            continue;
        }
        if (options && IsOption(argument))
            continue;
        // index counts down over positional arguments only, so index 0 is the first non-option.
        if (index-- == 0)
        {
            *bytes = argument;
            return true;
        }
    }
    return false;
}

wxString DecodeFileName(const std::string& bytes)
{
    const wxString name(bytes.c_str(), *wxConvFileName);
    // An empty result from non-empty bytes means the file-name conversion rejected them.
    if (!name.empty() || bytes.empty())
        return name;
    // Bytes no conversion takes: one character each, as the toolkit does.
    return wxString(bytes.c_str(), wxConvISO8859_1);
}

} // namespace CommandLine
