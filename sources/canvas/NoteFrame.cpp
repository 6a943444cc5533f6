#include "canvas/NoteFrame.h"

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <vector>

#include "canvas/ScreenPlacement.h"
#include "shapes/ModelNumbers.h"
#include "shapes/Shape.h"
#include "shapes/TextLayout.h"

namespace
{

const wxColour kNoteColour(241, 224, 139);
constexpr int kWrapWidth = 130;

// The usable area of the display holding pt.
wxRect DisplayArea(const wxPoint& pt)
{
    int index = wxDisplay::GetFromPoint(pt);
    if (index == wxNOT_FOUND)
        index = 0;
    return wxDisplay(static_cast<unsigned>(index)).GetClientArea();
}

// The note as the pop-up's size follows it: in the shape's font, wrapped to
// the shape's width. A line or an arrow is only as wide as the box of its
// path, a pixel when it is upright: its note is wrapped to the width the
// text takes in the smallest pop-up instead.
wxSize MeasureNote(Shape* shape, const wxString& note)
{
    if (shape->m_objName != "LINE" && shape->m_objName != "ARROW")
        return shape->MeasureText(note, shape->m_fontSize);
    // Wrapped in the context's default font, then measured in the shape's,
    // as a shape's own text is measured.
    wxMemoryDC dc;
    const wxString wrapped = TextLayout::Wrap(dc, note, kWrapWidth);
    dc.SetFont(wxFont(ModelNumbers::ZoomedFontSize(shape->m_fontSize), wxFONTFAMILY_SWISS,
                      wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    return TextLayout::Extent(dc, wrapped);
}

} // namespace

NoteFrame::NoteFrame(wxWindow* canvas, Shape* shape, const wxPoint& screenPos, ClickAction onClick)
    : wxFrame(canvas, wxID_ANY, wxEmptyString, screenPos, wxSize(150, 100),
              wxBORDER_SUNKEN | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR, "frame"),
      m_timer(this), m_shape(shape), m_onClick(std::move(onClick))
{
    SetBackgroundColour(kNoteColour);
    const wxString note = shape ? shape->m_note : wxString();

    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->AddStretchSpacer(1);
    // The note as typed: an ampersand is no mnemonic marker.
    auto* pText = new wxStaticText(this, wxID_ANY, wxControl::EscapeMnemonics(note),
                                   wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE, "staticText");
    pText->Wrap(kWrapWidth);
    pSizer->Add(pText, 0, wxALL | wxALIGN_CENTRE, 15);
    pSizer->AddStretchSpacer(1);
    SetSizer(pSizer);

    // As big as the note measured in the shape's font and wrapped to its
    // width, at least 150 x 100, never too small for the text shown and never
    // larger than the display (a long note is cut there rather than run off
    // it).
    wxSize size(150, 100);
    if (shape)
    {
        const wxSize measured = MeasureNote(shape, note);
        size.IncTo(wxSize(measured.x + 20, measured.y + 20));
    }
    size.IncTo(pSizer->GetMinSize());
    const wxRect area = DisplayArea(screenPos);
    size.DecTo(area.GetSize());
    SetSize(wxRect(KeepOnScreen(screenPos, size), size));
    Layout();

    Bind(wxEVT_TIMER, &NoteFrame::OnNoteTimer, this, m_timer.GetId());
    m_timer.StartOnce(kLifetimeMs);

    Bind(wxEVT_LEFT_DOWN, &NoteFrame::OnNoteClick, this);
    Bind(wxEVT_LEFT_DCLICK, &NoteFrame::OnNoteClick, this);
    pText->Bind(wxEVT_LEFT_DOWN, &NoteFrame::OnNoteClick, this);
}

NoteFrame::~NoteFrame()
{
    m_timer.Stop();
}

void NoteFrame::Dismiss()
{
    m_shape = nullptr;
    m_timer.Stop();
    if (m_dismissed)
        return;
    m_dismissed = true;
    Hide();
    Destroy();
}

void NoteFrame::OnNoteTimer(wxTimerEvent&)
{
    if (m_dismissed)
        return;
    if (m_shape)
        m_shape->m_noteShown = false;
    m_shape = nullptr;
    m_dismissed = true;
    Close();
}

void NoteFrame::OnNoteClick(wxMouseEvent&)
{
    // The pop-up goes first: its timer must not fire while the note is
    // edited, and the editor runs only after this handler has returned.
    Shape* pShape = m_shape;
    if (pShape)
        pShape->m_noteShown = false;
    ClickAction action = m_onClick;
    wxWindow* pParent = GetParent();
    Dismiss();
    if (action && pShape && pParent)
        pParent->CallAfter([action, pShape] { action(pShape); });
}

NoteFrame* NoteFrame::FindFor(const wxWindow* canvas, const Shape* shape)
{
    if (!canvas || !shape)
        return nullptr;
    for (wxWindow* pChild : canvas->GetChildren())
    {
        auto* pPopup = dynamic_cast<NoteFrame*>(pChild);
        if (pPopup && !pPopup->IsDismissed() && pPopup->m_shape == shape)
            return pPopup;
    }
    return nullptr;
}

void NoteFrame::DismissIf(const wxWindow* canvas, const std::function<bool(const Shape*)>& gone)
{
    if (!canvas)
        return;
    // A dismissed pop-up stays a child until the toolkit deletes it; a copy
    // keeps the walk safe all the same.
    std::vector<NoteFrame*> popups;
    for (wxWindow* pChild : canvas->GetChildren())
        if (auto* pPopup = dynamic_cast<NoteFrame*>(pChild))
            if (!pPopup->IsDismissed() && (!gone || gone(pPopup->m_shape)))
                popups.push_back(pPopup);
    for (NoteFrame* pPopup : popups)
        pPopup->Dismiss();
}

void NoteFrame::DismissAll(const wxWindow* canvas)
{
    DismissIf(canvas, nullptr);
}
