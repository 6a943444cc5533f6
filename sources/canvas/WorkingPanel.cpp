/*
 * Builds the hidden "Working..." panel of a page from a GIF compiled into the program. Make loads
 * the frames before making any window, so a failed load leaves nothing on the page; CanLoad runs
 * the same load on a throwaway animation only to report it.
 */
#include "canvas/WorkingPanel.h"

#include <wx/animate.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "working_gif.h"

WorkingPanel::WorkingPanel(wxWindow* page)
{
    // Created here, after construction has reached WorkingPanel, so the focus overrides already
    // apply when the panel joins the page.
    Create(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel");
}

namespace
{
bool LoadFrames(wxAnimation& frames)
{
    // Reads the compiled-in bytes in place.
    wxMemoryInputStream stream(working_gif, working_gif_size);
    // Gives the animation the kind that wxAnimationCtrl can play.
    frames = wxAnimationCtrl::CreateCompatibleAnimation();
    return frames.Load(stream, wxANIMATION_TYPE_GIF) && frames.IsOk();
}
} // namespace

bool WorkingPanel::CanLoad()
{
    wxAnimation frames;
    if (LoadFrames(frames))
        return true;
    wxLogError("Impossible de charger l'animation GIF");
    return false;
}

WorkingPanel* WorkingPanel::Make(wxWindow* page, wxAnimationCtrl** animation, wxStaticText** label)
{
    wxAnimation frames;
    if (!LoadFrames(frames))
        return nullptr;
    // Made only after the frames loaded, so failure creates no window.
    auto* pPanel = new WorkingPanel(page);
    pPanel->SetBackgroundColour(*wxWHITE);
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    *animation = new wxAnimationCtrl(pPanel, wxID_ANY, frames, wxDefaultPosition, wxDefaultSize,
                                     wxAC_DEFAULT_STYLE, "animationctrl");
    *label = new wxStaticText(pPanel, wxID_ANY, "Working...", wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE, "staticText");
    pSizer->Add(*animation, 0, wxALL | wxALIGN_CENTER, 5);
    pSizer->Add(*label, 0, wxALL | wxALIGN_CENTER, 5);
    // The panel takes the size of its animation and label with their margins.
    pPanel->SetSizerAndFit(pSizer);
    pPanel->Hide();
    return pPanel;
}
