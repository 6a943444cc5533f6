// The "Working..." panel of a page: an animation over its label, shown centred
// on the page while something runs (an AI request), made when it is shown and
// destroyed when the work stops.
//
// Ownership: the panel is a child window of its page, the animation control
// and the label children of the panel; the page destroys the panel when the
// work stops, the toolkit with the page otherwise. The page's m_animPanel,
// m_animCtrl and m_animText only point to them.
#pragma once

#include <wx/panel.h>

class wxAnimationCtrl;
class wxStaticText;

class WorkingPanel : public wxPanel
{
public:
    // The panel, hidden, on page, with its animation control and label; null
    // (the failure logged) when the animation cannot be loaded.
    static WorkingPanel* Make(wxWindow* page, wxAnimationCtrl** animation, wxStaticText** label);
    // Whether the animation compiled into the program loads (the failure is
    // logged once, when a page is made).
    static bool CanLoad();

    // The panel only shows that something runs. Were it (or its animation
    // control) able to take the keyboard focus, the page would count as a
    // container of focusable children and the toolkit would stop giving the
    // focus to the page itself: a click on the page would leave its keys
    // dead.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusRecursively() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    // Created in two steps so that the page already sees the overrides above
    // when the panel joins it.
    explicit WorkingPanel(wxWindow* page);
};
