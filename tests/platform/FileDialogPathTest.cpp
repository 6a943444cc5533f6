// The file a file dialog was closed on. GTK's save dialog adds no extension:
// a model saved as "plan" would be hidden by the open dialog, which shows only
// model files. A save dialog therefore gives a name without an extension the
// extension of the filter it was closed on, and asks before that name
// replaces a file the dialog itself could not warn about.
#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <optional>

#include "DialogExpect.h"
#include "platform/FileDialogPath.h"
#include "TestUtil.h"

namespace
{

// Closes a file dialog on a name in a folder with one of its filters chosen.
class AnswerFileDialog : public wxExpectModalBase<wxFileDialog, AnswerFileDialog>
{
public:
    AnswerFileDialog(const wxString& path, int filter = 0) : m_path(path), m_filter(filter) {}

protected:
    int OnInvoked(wxFileDialog* dlg) const override
    {
        dlg->SetPath(m_path);
        dlg->SetFilterIndex(m_filter);
        return wxID_OK;
    }

private:
    wxString m_path;
    int m_filter;
};

const char kModels[] = "Hexlume Model (*.hxm)|*.hxm";
const long kSave = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;

std::optional<wxString> Save(const wxString& wildcard, const wxString& typed, int filter = 0,
                             long style = kSave)
{
    std::optional<wxString> chosen;
    wxTEST_DIALOG(chosen = ChooseFile(nullptr, "Save the current model", wxEmptyString, wildcard,
                                      style),
                  AnswerFileDialog(typed, filter));
    return chosen;
}

} // namespace

TEST(ChooseFile, ASaveDialogAddsTheChosenFiltersExtensionToANameWithoutOne)
{
    TempDir dir;
    const wxString twoFilters = "Text (*.txt)|*.txt|Pictures (*.jpg;*.jpeg)|*.jpg;*.jpeg";
    struct Case
    {
        const char* wildcard;
        const char* typed;
        int filter;
        const char* chosen;
    };
    const Case cases[] = {
        {kModels, "plan", 0, "plan.hxm"},
        {kModels, "plan.hxm", 0, "plan.hxm"},
        {kModels, "plan.final", 0, "plan.final"}, // a name with an extension is the user's
        {kModels, "my plan 2", 0, "my plan 2.hxm"},
        {"Hexlume Template(*.hxt)|*.hxt", "model", 0, "model.hxt"},
        {twoFilters.c_str(), "notes", 0, "notes.txt"},
        {twoFilters.c_str(), "photo", 1, "photo.jpg"},
        {"All files (*)|*", "anything", 0, "anything"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const std::optional<wxString> chosen = Save(c.wildcard, dir.File(c.typed), c.filter);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->utf8_string(), dir.File(c.chosen).utf8_string());
    }

    // An open dialog names an existing file as it is.
    std::optional<wxString> opened;
    wxTEST_DIALOG(opened = ChooseFile(nullptr, "Open a Hexlume Model", wxEmptyString, kModels,
                                      wxFD_OPEN),
                  AnswerFileDialog(dir.File("plan")));
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, dir.File("plan"));

    // Cancelled: nothing.
    std::optional<wxString> cancelled = wxString("not touched");
    wxTEST_DIALOG(cancelled = ChooseFile(nullptr, "Save the current model", wxEmptyString, kModels,
                                         kSave),
                  ExpectFileDialog("Save the current model", kModels, kSave, wxEmptyString));
    EXPECT_FALSE(cancelled);
}

// The dialog asked about "plan", which is not there; "plan.hxm" is.
TEST(ChooseFile, ReplacingTheFileTheExtensionNamesIsAskedFirst)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.File("plan.hxm"), "the old model"));
    const wxString question =
        "A file named \"plan.hxm\" already exists. Do you want to replace it?";

    std::optional<wxString> chosen;
    wxTEST_DIALOG(chosen = ChooseFile(nullptr, "Save the current model", wxEmptyString, kModels,
                                      kSave),
                  AnswerFileDialog(dir.File("plan")),
                  ExpectBox("Save the current model", question, wxID_NO, wxICON_QUESTION));
    EXPECT_FALSE(chosen);

    wxTEST_DIALOG(chosen = ChooseFile(nullptr, "Save the current model", wxEmptyString, kModels,
                                      kSave),
                  AnswerFileDialog(dir.File("plan")),
                  ExpectBox("Save the current model", question, wxID_YES, wxICON_QUESTION));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, dir.File("plan.hxm"));

    // Without the overwrite flag the caller asked for no question.
    EXPECT_EQ(Save(kModels, dir.File("plan"), 0, wxFD_SAVE), dir.File("plan.hxm"));
    EXPECT_EQ(ReadFileBytes(dir.File("plan.hxm")), "the old model");
}
