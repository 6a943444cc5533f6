// Every text a dialog shows in the program's own words: its caption and the
// label of each static text, labelled box, button, check box and radio button
// in it, each marked with the kind of control that shows it, e.g.
// "box: Idea :" or "button: OK". Labels are read as the user sees them
// (without mnemonic marks, so a stock "&OK" reads "OK"). The compound
// controls (colour, file and spin controls) are not looked into: what they
// show is the toolkit's. The list is sorted, so that a table of expected
// texts may follow the dialog's layout rather than its creation order.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>
#include <vector>

inline void CollectControlTexts(const wxWindow* parent, std::vector<std::string>& texts)
{
    for (const wxWindow* pChild : parent->GetChildren())
    {
        const auto* pControl = dynamic_cast<const wxControl*>(pChild);
        const wxString label = pControl ? pControl->GetLabelText() : pChild->GetLabel();
        if (dynamic_cast<const wxStaticBox*>(pChild))
            texts.push_back("box: " + label.utf8_string());
        else if (dynamic_cast<const wxStaticText*>(pChild))
            texts.push_back("text: " + label.utf8_string());
        else if (dynamic_cast<const wxCheckBox*>(pChild))
            texts.push_back("check: " + label.utf8_string());
        else if (dynamic_cast<const wxRadioButton*>(pChild))
            texts.push_back("radio: " + label.utf8_string());
        else if (dynamic_cast<const wxButton*>(pChild))
            texts.push_back("button: " + label.utf8_string());
        // Controls placed in a labelled box may be the box's children.
        if (dynamic_cast<const wxStaticBox*>(pChild) || dynamic_cast<const wxPanel*>(pChild))
            CollectControlTexts(pChild, texts);
    }
}

// The texts of the controls alone.
inline std::vector<std::string> ControlTexts(const wxWindow& window)
{
    std::vector<std::string> texts;
    CollectControlTexts(&window, texts);
    std::sort(texts.begin(), texts.end());
    return texts;
}

inline std::vector<std::string> DialogTexts(const wxDialog& dlg)
{
    std::vector<std::string> texts = ControlTexts(dlg);
    texts.push_back("caption: " + dlg.GetTitle().utf8_string());
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The same for a table's expected texts.
inline std::vector<std::string> Sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}
