#include "platform/CommandLine.h"

#include <wx/strconv.h>

#include <vector>

namespace
{

std::vector<std::string>& Recorded()
{
    static std::vector<std::string> arguments;
    return arguments;
}

} // namespace

namespace CommandLine
{

void Record(int argc, char** argv)
{
    std::vector<std::string>& arguments = Recorded();
    arguments.clear();
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        arguments.emplace_back(argv[i]);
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
        if (options && argument.size() > 1 && argument[0] == '-')
            continue;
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
    if (!name.empty() || bytes.empty())
        return name;
    // Bytes no conversion takes: one character each, as the toolkit does.
    return wxString(bytes.c_str(), wxConvISO8859_1);
}

} // namespace CommandLine
