// The note pop-up: a small pale-yellow window without title bar that shows a
// shape's note at the pointer for two seconds. A click on it closes it and,
// once the click has been handled, runs the click action the page gave it
// (the page edits the note).
//
// Ownership: the page (its parent window) owns the pop-up through the
// toolkit; the pop-up closes itself when its timer fires. m_shape only points
// to the shape, which the page owns: the page dismisses the pop-ups of every
// object it forgets (deleted, replaced by undo or loading, or the page going),
// so the pop-up never reaches a shape that is gone. Dismissing clears m_shape
// first; the destructor touches no shape.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>

class Shape;
class wxMouseEvent;

class NoteFrame : public wxFrame
{
public:
    using ClickAction = std::function<void(Shape*)>;

    // Builds the pop-up hidden, its top-left corner at screenPos (moved where
    // needed to keep it on the display); the caller shows it. onClick runs on
    // the parent after a click, with the shape.
    NoteFrame(wxWindow* canvas, Shape* shape, const wxPoint& screenPos,
              ClickAction onClick = ClickAction());
    ~NoteFrame() override;

    // Closes the pop-up at once without touching its shape.
    void Dismiss();
    // Closed or dismissed, waiting for the toolkit to delete it.
    bool IsDismissed() const { return m_dismissed; }

    // The open pop-up of shape on canvas, or null.
    static NoteFrame* FindFor(const wxWindow* canvas, const Shape* shape);
    // Dismisses every pop-up of canvas whose shape gone() names, or every one.
    static void DismissIf(const wxWindow* canvas, const std::function<bool(const Shape*)>& gone);
    static void DismissAll(const wxWindow* canvas);

    wxTimer m_timer;
    Shape* m_shape = nullptr;

    // How long the pop-up stays, in milliseconds.
    static constexpr int kLifetimeMs = 2000;

private:
    void OnNoteTimer(wxTimerEvent& event);
    void OnNoteClick(wxMouseEvent& event);

    ClickAction m_onClick;
    bool m_dismissed = false;
};
