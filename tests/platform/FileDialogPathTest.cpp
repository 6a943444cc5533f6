// Save dialogs complete a typed name with the chosen filter's extension, and
// ask before that completed name replaces a file.
#include <gtest/gtest.h>

#include "DialogExpect.h"
#include "TestUtil.h"
#include "platform/FileDialogPath.h"

TEST(FileDialogPath, TheFiltersExtensionCompletesANameWithout)
{
    // Two filters in one wildcard, so index 1 picks the second one, *.hxm.
    const char* two = "Text files (*.txt)|*.txt|Hexlume Model (*.hxm)|*.hxm";
    // Each case gives the typed path, the wildcard, the chosen filter index and the path expected
    // back. A path comes back unchanged in four cases: a name that already has any extension, a
    // filter with no fixed extension, an index past the filters, or a path ending in a slash. With
    // several patterns, the first pattern's extension is used.
    const struct
    {
        const char* path;
        const char* wildcard;
        int index;
        const char* result;
    } cases[] = {
        {"/tmp/notes", "Text files (*.txt)|*.txt", 0, "/tmp/notes.txt"},
        {"/tmp/notes", two, 1, "/tmp/notes.hxm"},
        {"/tmp/notes.txt", two, 1, "/tmp/notes.txt"},
        {"/tmp/plan.final", "Text files (*.txt)|*.txt", 0, "/tmp/plan.final"},
        {"/tmp/notes", "All files (*)|*", 0, "/tmp/notes"},
        {"/tmp/notes", "All files (*.*)|*.*", 0, "/tmp/notes"},
        {"/tmp/notes", "Pictures (*.png;*.jpg)|*.png;*.jpg", 0, "/tmp/notes.png"},
        {"/tmp/notes", "Text files (*.txt)|*.txt", 3, "/tmp/notes"},
        {"/tmp/dir/", "Text files (*.txt)|*.txt", 0, "/tmp/dir/"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(WithFilterExtension(c.path, c.wildcard, c.index), c.result);
    }
}

TEST(FileDialogPath, ReplacingAFileUnderTheCompletedNameIsAsked)
{
    TempDir dir;
    const wxString wildcard = "Text files (*.txt)|*.txt";
    const long style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    std::optional<wxString> chosen;

    // The dialog hands back the name without an extension, and ChooseFile adds .txt. With no such
    // file yet, no confirmation box is shown.
    wxTEST_DIALOG(chosen = ChooseFile(nullptr, "Save", dir.Path(), wildcard, style),
                  ExpectFileDialog("Save", wildcard, style, dir.File("notes")));
    EXPECT_EQ(chosen, dir.File("notes.txt")) << "no file there: nothing asked";

    // Now notes.txt exists, so the completed name brings up the replace question.
    ASSERT_TRUE(WriteFileBytes(dir.File("notes.txt"), "old"));
    const wxString question =
        "A file named \"notes.txt\" already exists.\nDo you want to replace it?";
    wxTEST_DIALOG(chosen = ChooseFile(nullptr, "Save", dir.Path(), wildcard, style),
                  ExpectFileDialog("Save", wildcard, style, dir.File("notes")),
                  ExpectBox("Confirm", question, wxID_YES));
    EXPECT_EQ(chosen, dir.File("notes.txt"));
    wxTEST_DIALOG(chosen = ChooseFile(nullptr, "Save", dir.Path(), wildcard, style),
                  ExpectFileDialog("Save", wildcard, style, dir.File("notes")),
                  ExpectBox("Confirm", question, wxID_NO));
    // Answering No cancels the whole choice, so no path is returned.
    EXPECT_FALSE(chosen.has_value());

    // A name typed in full was asked about by the dialog itself; a file to
    // open is taken as it was chosen.
    wxTEST_DIALOG(chosen = ChooseFile(nullptr, "Save", dir.Path(), wildcard, style),
                  ExpectFileDialog("Save", wildcard, style, dir.File("notes.txt")));
    EXPECT_EQ(chosen, dir.File("notes.txt"));
    // With wxFD_OPEN the returned name is kept as it was typed, with no extension added.
    wxTEST_DIALOG(chosen = ChooseFile(nullptr, "Open", dir.Path(), wildcard, wxFD_OPEN),
                  ExpectFileDialog("Open", wildcard, wxFD_OPEN, dir.File("notes")));
    EXPECT_EQ(chosen, dir.File("notes"));
}
