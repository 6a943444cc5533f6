// The dialog that edits a shape's link: a local file (chosen in a file picker
// or typed; only an existing file is taken) or a web address. The caller fills
// m_fileName and m_url, runs the dialog and reads m_linkType, m_fileName and
// m_url after OK; Cancel leaves them as they were.
//
// Ownership: the controls are child windows, owned and destroyed by the
// toolkit with the dialog; the fields only point to them.
#pragma once

#include <wx/dialog.h>

class wxFilePickerCtrl;
class wxRadioButton;
class wxTextCtrl;
class wxCommandEvent;

class LinkDlg : public wxDialog
{
public:
    explicit LinkDlg(wxWindow* parent);

    void SetFileName(const wxString& fileName) { m_fileName = fileName; }
    void SetURL(const wxString& url) { m_url = url; }

    // Shown: the type checks its radio button, the address and the file go
    // into their fields. The dialog always opens showing the file picker.
    bool TransferDataToWindow() override;
    // OK: both fields are read back, and the checked radio button gives the
    // type. A local file that does not exist is refused with a box, and the
    // dialog stays open.
    bool TransferDataFromWindow() override;

    // 1 links to a local file, 2 to a web site.
    int m_linkType = 1;
    wxRadioButton* m_localFileRadio = nullptr;
    wxRadioButton* m_webSiteRadio = nullptr;
    wxFilePickerCtrl* m_filePicker = nullptr;
    wxTextCtrl* m_urlText = nullptr;
    wxString m_fileName;
    wxString m_url;

private:
    void CreateControls();
    void OnLocalFileRadio(wxCommandEvent& event);
    void OnWebSiteRadio(wxCommandEvent& event);
};
