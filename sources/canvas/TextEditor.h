// The in-place text editor of a page: a borderless text control laid over the
// page, in which the user types a new free title or edits the text of an
// object (a shape's text, a cluster's or a title's title, the label of a line
// or an arrow). The control grows with the text; Return ends the edit and
// Ctrl+Return starts a new line. Losing the focus does not end it.
//
// Ownership: the page owns its TextEditor, which keeps the edit's state in the
// page's fields m_textCtrl, m_editingText and m_editedShape. The control is a
// child window of the page, owned and destroyed by the toolkit with the page.
// A control whose edit ends is hidden at once and destroyed after the running
// event handler (possibly its own) has returned; m_textCtrl is null from that
// moment. m_editedShape only points into the page's model.
#pragma once

#include <wx/string.h>

class HexlumeCanvas;
class Shape;
class wxCommandEvent;
class wxFocusEvent;
class wxKeyEvent;

class TextEditor
{
public:
    explicit TextEditor(HexlumeCanvas& page) : m_page(page) {}
    TextEditor(const TextEditor&) = delete;
    TextEditor& operator=(const TextEditor&) = delete;
    // The control outlives the page's other members: it must not call here.
    ~TextEditor();

    // A new hidden control, replacing any previous one; false when none can
    // be made.
    bool CreateControl(int fontSize, bool multiline, bool bold);
    // A new free title typed at the mouse, placed at the page's click point.
    void StartTitleEntry();
    // Opens the control over obj's text, which moves into the control.
    void StartEdit(Shape* obj);
    // Closes the control and gives its text to the edited object or to a new
    // free title; the selection tool becomes current.
    void EndEdit();
    // Hides the control at once and destroys it once the running event
    // handler has returned: it may be the control's own.
    void RetireControl();

private:
    void OnTextKeyDown(wxKeyEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnTextKillFocus(wxFocusEvent& event);
    void Unbind();

    HexlumeCanvas& m_page;
    // The edited object's text when the edit opened: while the control holds
    // the text the object has none, and the step recorded when the edit ends
    // must show the object as it was, not emptied.
    wxString m_textBefore;
};
