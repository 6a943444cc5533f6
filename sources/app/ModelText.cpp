/*
 * Converts between text files and page shapes without any window. Reading goes ReadLines, Decode,
 * SplitLines: the whole file is loaded as bytes, decoded by byte-order mark or by trying strict
 * UTF-8 and then ISO 8859-1, and cut into lines. Import drops the empty lines and hands the rest
 * to the page in one call. Writing goes Outline, then WriteOutline: texts become tab-indented
 * UTF-8 lines that are passed to AtomicFile, whose failure details turn into a WriteResult and an
 * optional reason.
 */
#include "app/ModelText.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cstring>

#include "canvas/HexlumeCanvas.h"
#include "platform/AtomicFile.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace
{

struct ByteOrderMark
{
    const char* bytes;
    size_t size;
    // A reference to one of the converter objects below, which live for the whole program.
    const wxMBConv& conv;
};

const wxMBConvUTF32LE kUtf32LE;
const wxMBConvUTF32BE kUtf32BE;
// Strict, so malformed UTF-8 makes the conversion fail, which lets Decode fall back to ISO 8859-1.
const wxMBConvStrictUTF8 kUtf8;
const wxMBConvUTF16LE kUtf16LE;
const wxMBConvUTF16BE kUtf16BE;

// The UTF-32 marks first: the little-endian one begins like UTF-16's.
const ByteOrderMark kMarks[] = {
    {"\xFF\xFE\x00\x00", 4, kUtf32LE}, {"\x00\x00\xFE\xFF", 4, kUtf32BE},
    {"\xEF\xBB\xBF", 3, kUtf8},        {"\xFF\xFE", 2, kUtf16LE},
    {"\xFE\xFF", 2, kUtf16BE},
};

bool IsUnicodeScalar(wxUint32 code)
{
    // Excludes the surrogate range and anything past U+10FFFF.
    return code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

bool DecodeWith(const wxMBConv& conv, const char* data, size_t size, wxString& text)
{
    if (size == 0)
    {
        text.clear();
        return true;
    }
    // The first call only measures: with a null buffer, the converter returns how many wide
    // characters are needed, or wxCONV_FAILED.
    const size_t length = conv.ToWChar(nullptr, 0, data, size);
    if (length == wxCONV_FAILED)
        return false;
    wxWCharBuffer buffer(length);
    if (conv.ToWChar(buffer.data(), length, data, size) == wxCONV_FAILED)
        return false;
    // The toolkit's converters let through codes that are no characters
    // (halves of surrogate pairs, codes beyond Unicode): such bytes are no
    // text in that encoding.
    const wchar_t* const begin = buffer.data();
    const wchar_t* const end = begin + length;
    if (std::find_if(begin, end,
                     [](wchar_t c) { return !IsUnicodeScalar(static_cast<wxUint32>(c)); }) != end)
        return false;
    // The buffer has no terminating nul (none was in the input): its length
    // is what was converted.
    text.assign(buffer.data(), length);
    return true;
}

void AppendLine(std::string& out, int tabs, const wxString& text)
{
    // Example: 2 tabs and the text "x" append "\t\tx\n".
    out.append(static_cast<size_t>(tabs), '\t');
    const wxScopedCharBuffer utf8 = text.utf8_str();
    out.append(utf8.data(), utf8.length());
    out += '\n';
}

} // namespace

bool ModelText::Decode(const std::string& bytes, wxString& text)
{
    const char* data = bytes.data();
    const size_t size = bytes.size();
    // Marks are checked in table order and the first match decides the encoding; the mark's own
    // bytes are cut off before decoding.
    for (const ByteOrderMark& mark : kMarks)
    {
        if (size < mark.size || std::memcmp(data, mark.bytes, mark.size) != 0)
            continue;
        return DecodeWith(mark.conv, data + mark.size, size - mark.size, text);
    }
    // Without a mark, bytes that are not valid UTF-8 are read as ISO 8859-1. In that encoding
    // every byte is a character, so this last step fails for no byte.
    if (DecodeWith(kUtf8, data, size, text))
        return true;
    return DecodeWith(wxConvISO8859_1, data, size, text);
}

wxArrayString ModelText::SplitLines(const wxString& text)
{
    wxArrayString lines;
    const std::wstring wide = text.ToStdWstring();
    const size_t size = wide.size();
    size_t start = 0;
    // Example: "a\r\nb\n\nc" gives "a", "b", "" and "c"; "\r\r" gives two empty lines.
    for (size_t i = 0; i < size; ++i)
    {
        const wchar_t c = wide[i];
        if (c != L'\n' && c != L'\r')
            continue;
        lines.Add(wxString(wide.data() + start, i - start));
        // A CR followed by an LF is one line end, so the LF is skipped and makes no empty line.
        if (c == L'\r' && i + 1 < size && wide[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
    // Adds the text after the last line end, if any; nothing is added when the text ends exactly
    // at a line end.
    if (start < size)
        lines.Add(wxString(wide.data() + start, size - start));
    return lines;
}

bool ModelText::ReadLines(const wxString& path, wxArrayString& lines)
{
    std::string bytes;
    {
        // The caller tells the user; the toolkit's own record would repeat it.
        wxLogNull quiet;
        // A missing file gives false before any attempt to open it.
        if (!wxFileName::FileExists(path))
            return false;
        wxFFile file(path, "rb");
        if (!file.IsOpened())
            return false;
        char chunk[65536];
        // Reads in 64 KiB chunks until end of file; a read of zero bytes also stops the loop.
        while (!file.Eof())
        {
            const size_t got = file.Read(chunk, sizeof chunk);
            if (file.Error())
                return false;
            bytes.append(chunk, got);
            if (got == 0)
                break;
        }
    }
    wxString text;
    if (!Decode(bytes, text))
        return false;
    lines = SplitLines(text);
    return true;
}

bool ModelText::Import(HexlumeCanvas& page, const wxString& path, int kind)
{
    wxArrayString lines;
    if (!ReadLines(path, lines))
        return false;
    // Empty lines make no shape: leaving them out spares a page that gets
    // nothing an undo step that would change nothing.
    wxArrayString texts;
    texts.reserve(lines.size());
    for (const wxString& line : lines)
        if (!line.empty())
            texts.Add(line);
    // True with nothing added, since the file was read.
    if (texts.empty())
        return true;
    page.AddShapes(texts, kind, false);
    page.Refresh();
    return true;
}

std::string ModelText::Outline(const std::vector<Cluster*>& clusters,
                               const std::vector<Shape*>& shapes)
{
    std::string out;
    // Clusters come first, then free shapes; null clusters, members and shapes are skipped.
    // Example: cluster "A" with members "x" and "y", and a free shape "z", give
    // "\tA\n\t\tx\n\t\ty\n\tz\n".
    for (const Cluster* pCluster : clusters)
    {
        if (!pCluster)
            continue;
        AppendLine(out, 1, pCluster->m_text);
        for (const Shape* pMember : pCluster->m_members)
            if (pMember)
                AppendLine(out, 2, pMember->m_text);
    }
    for (const Shape* pShape : shapes)
        if (pShape)
            AppendLine(out, 1, pShape->m_text);
    return out;
}

ModelText::WriteResult ModelText::WriteOutline(const wxString& path,
                                               const std::vector<Cluster*>& clusters,
                                               const std::vector<Shape*>& shapes, wxString* reason)
{
    AtomicFile::Failure failure;
    if (AtomicFile::Write(path, Outline(clusters, shapes), &failure))
        return WriteResult::Written;
    if (reason)
        *reason = failure.reason;
    // The failure's details reach the caller only through reason, when one is given.
    return failure.notCreated ? WriteResult::NotCreated : WriteResult::NotWritten;
}
