#include "platform/XmlElementReader.h"

#include <wx/strconv.h>
#include <wx/xml/xml.h>

#include <expat.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace
{

// Larger documents go to the parser in pieces this big: its length argument
// is an int. Only a token longer than this is scanned more than once.
constexpr std::size_t kMaxPiece = std::size_t(1) << 30;

struct ParseState
{
    XML_Parser parser = nullptr;
    int maxDepth = 0;
    // Toolkit trees (Read) or XmlElements (ReadElements): one pair is set.
    const XmlElementReader::RootHandler* onRoot = nullptr;
    const XmlElementReader::ElementHandler* onElement = nullptr;
    const XmlElementReader::RootElementHandler* onRootElement = nullptr;
    const XmlElementReader::ChildElementHandler* onChildElement = nullptr;

    int depth = 0;
    bool sawRoot = false;
    bool tooDeep = false;
    // The child of the root being read, and the open elements inside it with
    // the last child each one has so far (appending after it costs nothing).
    std::unique_ptr<wxXmlNode> element;
    struct Open
    {
        wxXmlNode* node;
        wxXmlNode* lastChild;
    };
    std::vector<Open> open;
    // ReadElements: the root, then the child of the root being read.
    XmlElementTree tree;

    // Text::Kept: the run of text (or the CDATA section) being read inside
    // the innermost open element, gathered here and made a node when it ends.
    bool inRun = false;
    wxXmlNodeType runType = wxXML_TEXT_NODE;
    int runLine = 0;
    std::string run;
};

// Adds node as the last child of the innermost open element.
void Append(ParseState& state, wxXmlNode* pNode)
{
    ParseState::Open& parent = state.open.back();
    if (parent.lastChild)
        parent.node->InsertChildAfter(pNode, parent.lastChild);
    else
        parent.node->AddChild(pNode);
    parent.lastChild = pNode;
}

// Ends the run of text being read, if any, making it a node.
void EndRun(ParseState& state)
{
    if (!state.inRun)
        return;
    state.inRun = false;
    if (state.open.empty())
        return;
    Append(state,
           new wxXmlNode(state.runType, state.runType == wxXML_TEXT_NODE ? "text" : "cdata",
                         wxString::FromUTF8(state.run.data(), state.run.size()), state.runLine));
    state.run.clear();
}

bool IsBlank(const XML_Char* s, int len)
{
    for (int i = 0; i < len; ++i)
        if (s[i] != ' ' && s[i] != '\t' && s[i] != '\n' && s[i] != '\r')
            return false;
    return true;
}

wxXmlNode* MakeNode(const XML_Char* name, const XML_Char** attributes, int line)
{
    auto* pNode = new wxXmlNode(wxXML_ELEMENT_NODE, XmlElement::ToString(name), wxString(), line);
    wxXmlAttribute* pLast = nullptr;
    for (const XML_Char** a = attributes; a && a[0]; a += 2)
    {
        auto* pAttribute =
            new wxXmlAttribute(XmlElement::ToString(a[0]), XmlElement::ToString(a[1]), nullptr);
        // Appended after the last one: the node's own call walks the list.
        if (pLast)
            pLast->SetNext(pAttribute);
        else
            pNode->SetAttributes(pAttribute);
        pLast = pAttribute;
    }
    return pNode;
}

// ReadElements: the element starting at the depth the parse is at.
void StartElement(ParseState& state, const XML_Char* name, const XML_Char** attributes)
{
    if (state.depth <= 2)
        state.tree.Clear();
    state.tree.Open(name);
    for (const XML_Char** a = attributes; a && a[0]; a += 2)
        state.tree.AddAttribute(a[0], a[1]);
    if (state.depth == 1)
    {
        state.sawRoot = true;
        state.tree.Close();
        if (*state.onRootElement)
            (*state.onRootElement)(state.tree.Root());
    }
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* state = static_cast<ParseState*>(data);
    EndRun(*state);
    ++state->depth;
    if (state->depth > state->maxDepth)
    {
        state->tooDeep = true;
        XML_StopParser(state->parser, XML_FALSE);
        return;
    }
    if (state->onChildElement)
    {
        StartElement(*state, name, attributes);
        return;
    }
    if (state->depth == 1)
    {
        state->sawRoot = true;
        const std::unique_ptr<wxXmlNode> root(MakeNode(name, attributes, 1));
        if (*state->onRoot)
            (*state->onRoot)(*root);
        return;
    }
    wxXmlNode* pNode =
        MakeNode(name, attributes, static_cast<int>(XML_GetCurrentLineNumber(state->parser)));
    if (state->depth == 2)
    {
        state->element.reset(pNode);
    }
    else
    {
        Append(*state, pNode);
    }
    state->open.push_back({pNode, nullptr});
}

void XMLCALL OnEnd(void* data, const XML_Char*)
{
    auto* state = static_cast<ParseState*>(data);
    if (state->tooDeep)
        return;
    if (state->onChildElement)
    {
        if (state->depth >= 2)
            state->tree.Close();
        if (state->depth == 2 && *state->onChildElement)
            (*state->onChildElement)(state->tree.Root());
        --state->depth;
        return;
    }
    EndRun(*state);
    if (state->depth >= 2 && !state->open.empty())
        state->open.pop_back();
    if (state->depth == 2 && state->element)
    {
        if (*state->onElement)
            (*state->onElement)(state->element);
        state->element.reset();
    }
    --state->depth;
}

// Starts a run of text or a CDATA section where the parser is.
void StartRun(ParseState& state, wxXmlNodeType type, const XML_Char* s, int len)
{
    state.inRun = true;
    state.runType = type;
    state.runLine = static_cast<int>(XML_GetCurrentLineNumber(state.parser));
    state.run.assign(s, static_cast<std::size_t>(len));
}

// Character data, in pieces as the parser finds them (a line end is a piece
// of its own).
void XMLCALL OnText(void* data, const XML_Char* s, int len)
{
    auto* state = static_cast<ParseState*>(data);
    if (state->open.empty())
        return; // the root's own text
    if (state->inRun)
        state->run.append(s, static_cast<std::size_t>(len));
    else if (!IsBlank(s, len))
        StartRun(*state, wxXML_TEXT_NODE, s, len);
}

void XMLCALL OnCdataStart(void* data)
{
    auto* state = static_cast<ParseState*>(data);
    EndRun(*state);
    if (state->open.empty())
        return;
    // A CDATA section is a node even when it is empty.
    StartRun(*state, wxXML_CDATA_SECTION_NODE, "", 0);
}

// The end of a CDATA section, a comment or a processing instruction ends the
// run of text before it: the text after it starts a node of its own.
void XMLCALL OnCdataEnd(void* data)
{
    EndRun(*static_cast<ParseState*>(data));
}

void XMLCALL OnComment(void* data, const XML_Char*)
{
    EndRun(*static_cast<ParseState*>(data));
}

void XMLCALL OnInstruction(void* data, const XML_Char*, const XML_Char*)
{
    EndRun(*static_cast<ParseState*>(data));
}

// Whatever has no handler of its own; being set, it keeps references to the
// document's own entities out of the text, as the toolkit's reader does.
void XMLCALL OnOther(void*, const XML_Char*, int) {}

// Single-byte encodings that the toolkit converts, as its own reader takes
// them: a table of the character of each byte.
int XMLCALL OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    wxCSConv conv(wxString::FromUTF8(name));
    if (!conv.IsOk())
        return XML_STATUS_ERROR;
    for (int i = 0; i < 256; ++i)
    {
        const char byte = static_cast<char>(i);
        wchar_t wide[2] = {0, 0};
        info->map[i] = conv.ToWChar(wide, 2, &byte, 1) == 1 ? static_cast<int>(wide[0]) : -1;
    }
    info->map[0] = 0;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

} // namespace

namespace
{

// Runs the parse that state is set up for over the document.
bool Parse(ParseState& state, const char* data, std::size_t size, wxString* error)
{
    XML_SetUserData(state.parser, &state);
    XML_SetElementHandler(state.parser, OnStart, OnEnd);
    XML_SetUnknownEncodingHandler(state.parser, OnUnknownEncoding, nullptr);

    bool ok = true;
    std::size_t at = 0;
    do
    {
        const std::size_t piece = std::min(size - at, kMaxPiece);
        const bool last = at + piece == size;
        if (XML_Parse(state.parser, data ? data + at : "", static_cast<int>(piece),
                      last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK)
        {
            ok = false;
            break;
        }
        at += piece;
    } while (at < size);

    if (error)
    {
        const unsigned long line = XML_GetCurrentLineNumber(state.parser);
        if (state.tooDeep)
            *error = wxString::Format("elements nested more than %d deep, line %lu", state.maxDepth,
                                      line);
        else if (!ok)
            *error = wxString::Format("%s, line %lu",
                                      XML_ErrorString(XML_GetErrorCode(state.parser)), line);
        else if (!state.sawRoot)
            *error = "no root element";
    }
    return ok && !state.tooDeep && state.sawRoot;
}

// A parser in state, or false (with why in error) when there is no memory.
bool CreateParser(ParseState& state, int maxDepth, wxString* error)
{
    state.parser = XML_ParserCreate(nullptr);
    if (!state.parser)
    {
        if (error)
            *error = "out of memory";
        return false;
    }
    state.maxDepth = maxDepth;
    return true;
}

} // namespace

bool XmlElementReader::Read(const char* data, std::size_t size, int maxDepth,
                            const RootHandler& onRoot, const ElementHandler& onElement,
                            wxString* error, Text text)
{
    ParseState state;
    if (!CreateParser(state, maxDepth, error))
        return false;
    state.onRoot = &onRoot;
    state.onElement = &onElement;
    if (text == Text::Kept)
    {
        XML_SetCharacterDataHandler(state.parser, OnText);
        XML_SetCdataSectionHandler(state.parser, OnCdataStart, OnCdataEnd);
        XML_SetCommentHandler(state.parser, OnComment);
        XML_SetProcessingInstructionHandler(state.parser, OnInstruction);
        XML_SetDefaultHandler(state.parser, OnOther);
    }
    const bool ok = Parse(state, data, size, error);
    XML_ParserFree(state.parser);
    return ok;
}

bool XmlElementReader::ReadElements(const char* data, std::size_t size, int maxDepth,
                                    const RootElementHandler& onRoot,
                                    const ChildElementHandler& onElement, wxString* error)
{
    ParseState state;
    if (!CreateParser(state, maxDepth, error))
        return false;
    state.onRootElement = &onRoot;
    state.onChildElement = &onElement;
    const bool ok = Parse(state, data, size, error);
    XML_ParserFree(state.parser);
    return ok;
}
