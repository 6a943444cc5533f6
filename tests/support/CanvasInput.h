// Mouse and key events sent straight to a page, as the toolkit would deliver
// them, without a real pointer or keyboard: the page's handlers run in full.
// The page is not shown, so it never grabs the pointer; at zoom 1 and with
// the page unscrolled, window points are model points. The page is filled
// with PageTest's helpers.
#pragma once

#include <gtest/gtest.h>

#include <wx/event.h>

#include "canvas/CommandIds.h"
#include "PageBuilder.h"
#include "shapes/Shape.h"

class InputCanvasTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        m_canvas->SetTool(ID_SELECTION);
    }

    // Shift, Ctrl and Alt as the wxMOD_* flags say.
    static void SetModifiers(wxKeyboardState& state, int modifiers)
    {
        state.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        state.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        state.SetAltDown((modifiers & wxMOD_ALT) != 0);
    }

    // Sends one mouse event at a window point; returns whether a handler
    // consumed it (did not pass it on).
    bool Mouse(wxEventType type, const wxPoint& windowPt, bool leftDown, int modifiers = 0)
    {
        wxMouseEvent event(type);
        event.SetPosition(windowPt);
        event.m_leftDown = leftDown;
        SetModifiers(event, modifiers);
        event.SetEventObject(m_canvas);
        return m_canvas->ProcessWindowEvent(event);
    }
    void Press(const wxPoint& pt) { Mouse(wxEVT_LEFT_DOWN, pt, true); }
    void DragTo(const wxPoint& pt) { Mouse(wxEVT_MOTION, pt, true); }
    void Release(const wxPoint& pt, int modifiers = 0)
    {
        Mouse(wxEVT_LEFT_UP, pt, false, modifiers);
    }
    void Hover(const wxPoint& pt) { Mouse(wxEVT_MOTION, pt, false); }
    void Click(const wxPoint& pt)
    {
        Press(pt);
        Release(pt);
    }
    // A press, a few motion steps along the way and the release.
    void Drag(const wxPoint& from, const wxPoint& to, int modifiers = 0)
    {
        Press(from);
        for (int i = 1; i <= 4; ++i)
            DragTo(from + wxPoint((to.x - from.x) * i / 4, (to.y - from.y) * i / 4));
        Release(to, modifiers);
    }

    // Sends a key-down to a window (the page unless given); true when the
    // window consumed the key rather than passing it on.
    bool Key(int keyCode, int modifiers = wxMOD_NONE, wxWindow* target = nullptr)
    {
        if (!target)
            target = m_canvas;
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        SetModifiers(event, modifiers);
        event.SetEventObject(target);
        return target->ProcessWindowEvent(event);
    }

    // Objects on the page, owned by it.
    using PageTest::AddRect;
    // A rectangle made by the page itself, centred at (x, y).
    Shape* AddRect(int x, int y) { return m_canvas->AddRectangle(x, y, 0); }
    bool IsFree(const Shape* shape) const
    {
        return std::count(m_canvas->m_shapes.begin(), m_canvas->m_shapes.end(), shape) == 1;
    }
    int CountInSelection(const Shape* shape) const
    {
        return int(std::count(m_canvas->m_selection.begin(), m_canvas->m_selection.end(), shape));
    }
};
