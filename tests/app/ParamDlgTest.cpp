// The preferences dialog: its controls, what OK hands the main window, the
// preferences file and the current page, and that Cancel changes nothing.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>

#include <functional>
#include <utility>

#include "FrameTestUtil.h"
#include "app/ParamDlg.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/ModelNumbers.h"

namespace
{

// Answers the preferences dialog with what the function does to it and
// returns.
class ExpectParamDlg : public wxExpectModalBase<ParamDlg, ExpectParamDlg>
{
public:
    // Keeps the answer so that each test can script what happens to the dialog and which code it
    // ends with.
    explicit ExpectParamDlg(std::function<int(ParamDlg*)> answer) : m_answer(std::move(answer)) {}

protected:
    // wx testing calls this in place of showing the dialog modally; the number the answer returns
    // is what ShowModal gives back to OnPreferences.
    int OnInvoked(ParamDlg* dlg) const override { return m_answer(dlg); }

private:
    std::function<int(ParamDlg*)> m_answer;
};

// A click on OK, as the user makes it: the dialog reads its controls.
int PressOK(ParamDlg* dlg)
{
    // The event is sent through the OK button's own window, so it travels up to the dialog's
    // handlers as a real click would; the code returned is whatever those handlers left as the
    // dialog's return code.
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(dlg->FindWindow(wxID_OK));
    dlg->FindWindow(wxID_OK)->ProcessWindowEvent(click);
    return dlg->GetReturnCode();
}

// Changes every control of the dialog.
void ChangeEverything(ParamDlg* dlg)
{
    // Each picker gets its own colour, so a picker wired to the wrong preference shows up in the
    // comparison with FrameValues.
    dlg->m_colourPickers[0]->SetColour(wxColour(1, 2, 3));
    dlg->m_colourPickers[1]->SetColour(wxColour(4, 5, 6));
    dlg->m_colourPickers[2]->SetColour(wxColour(7, 8, 9));
    dlg->m_colourPickers[3]->SetColour(wxColour(10, 11, 12));
    // The third radio is stored as cluster shape 4, the value the later test expects.
    dlg->m_clusterShapeRadios[2]->SetValue(true);
    // The fields are filled in the order shape, cluster, title, number, with 30, 31, 32 and 33.
    for (int i = 0; i < 4; ++i)
        dlg->m_spinCtrls[i]->SetValue(30 + i);
}

// A snapshot of the window's nine preference values, so that a single comparison covers them all
// before and after the dialog.
struct FrameValues
{
    wxColour shape, cluster, text, line;
    int clusterShape, shapeSize, clusterSize, titleSize, numberSize;
    // Compares every member. There is no printer for this type, so a failure reports only that the
    // comparison was false.
    bool operator==(const FrameValues& o) const
    {
        return shape == o.shape && cluster == o.cluster && text == o.text && line == o.line &&
               clusterShape == o.clusterShape && shapeSize == o.shapeSize &&
               clusterSize == o.clusterSize && titleSize == o.titleSize &&
               numberSize == o.numberSize;
    }
};

// The braces fill the members in declaration order. Two colours or two sizes listed in swapped
// order would still compile.
FrameValues ValuesOf(const HexlumeFrame* f)
{
    return {f->m_shapeColour,     f->m_clusterColour, f->m_textColour,
            f->m_lineColour,      f->m_clusterShape,  f->m_shapeFontSize,
            f->m_clusterFontSize, f->m_titleFontSize, f->m_numberFontSize};
}

} // namespace

TEST(ParamDlg, HasItsControlsWithOKAsDefault)
{
    FrameGuard frame;
    ParamDlg dlg(frame.get());
    EXPECT_EQ(dlg.GetTitle(), "Default parameters");
    EXPECT_EQ(dlg.GetName(), "dialog");
    EXPECT_TRUE(dlg.HasFlag(wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER));
    // The title bar has caption, system menu and resize border, but no close box.
    EXPECT_FALSE(dlg.HasFlag(wxCLOSE_BOX));
    for (wxColourPickerCtrl* picker : dlg.m_colourPickers)
    {
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->GetColour(), *wxBLACK);
    }
    // The labels are padded with trailing spaces to one length, 17 characters; the loop checks
    // both the text and that length.
    const wxString radios[] = {"Rectangle        ", "Rounded rectangle", "Ellipse          "};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(dlg.m_clusterShapeRadios[i]->GetLabel(), radios[i]);
        EXPECT_EQ(radios[i].length(), 17u);
    }
    for (wxSpinCtrl* spin : dlg.m_spinCtrls)
    {
        // All four size fields share the single id ID_SPIN and the range 1 to kMaxFontSize.
        EXPECT_EQ(spin->GetId(), ID_SPIN);
        EXPECT_EQ(spin->GetMin(), 1);
        EXPECT_EQ(spin->GetMax(), ModelNumbers::kMaxFontSize);
        EXPECT_EQ(spin->GetValue(), 1);
    }
    auto* ok = wxDynamicCast(dlg.FindWindow(wxID_OK), wxButton);
    auto* cancel = wxDynamicCast(dlg.FindWindow(wxID_CANCEL), wxButton);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(cancel->GetLabel(), "Cancel");
    EXPECT_EQ(dlg.GetDefaultItem(), ok);
    // The dialog's own colour stays invalid until the caller fills it, even though every picker
    // already shows black.
    EXPECT_FALSE(dlg.m_shapeColour.IsOk()) << "no colour until the caller sets one";
}

TEST(ParamDlg, OKStoresTheClusterShapeOfTheSelectedRadio)
{
    // The radios map to shapes as 3 to the first, 2 to the second and 4 to the third. For a shape
    // with no radio, such as 1 or 7, the first radio is shown, so OK turns it into 3.
    const struct
    {
        int before;
        int selected; // the radio shown, 0 to 2
        int after;
    } cases[] = {
        {2, 1, 2},
        {3, 0, 3},
        {4, 2, 4},
        // No radio for it: the group shows its first one, and OK stores it.
        {1, 0, 3},
        {7, 0, 3},
    };
    for (const auto& c : cases)
    {
        FrameGuard frame;
        frame->m_clusterShape = c.before;
        // wxTEST_DIALOG runs the command while the expectation stands in for the modal dialog, and
        // it fails if no dialog of that type is shown.
        wxTEST_DIALOG(
            frame->OnPreferences(),
            ExpectParamDlg(
                [&](ParamDlg* dlg)
                {
                    for (int i = 0; i < 3; ++i)
                        EXPECT_EQ(dlg->m_clusterShapeRadios[i]->GetValue(), i == c.selected)
                            << c.before;
                    return PressOK(dlg);
                }));
        EXPECT_EQ(frame->m_clusterShape, c.after) << c.before;
    }
}

TEST(ParamDlg, OKHandsTheWindowItsValuesSavesThemAndGivesThePageItsFontSizes)
{
    FrameGuard frame;
    HexlumeCanvas* page = frame->GetCurrentCanvas();
    // Captured before the dialog runs, because OK must leave both the page's fill colour and its
    // number size as they were.
    const wxColour pageFill = page->m_fillColour;
    const int pageNumbers = page->m_numberFontSize;

    // The dialog shows the window's values.
    frame->m_lineColour = wxColour(200, 100, 50);
    // The line colour is changed first, so that the fourth picker's check tells the window's value
    // apart from a default.
    wxTEST_DIALOG(frame->OnPreferences(),
                  ExpectParamDlg(
                      [&](ParamDlg* dlg)
                      {
                          EXPECT_EQ(dlg->m_colourPickers[0]->GetColour(), frame->m_shapeColour);
                          EXPECT_EQ(dlg->m_colourPickers[1]->GetColour(), frame->m_clusterColour);
                          EXPECT_EQ(dlg->m_colourPickers[2]->GetColour(), frame->m_textColour);
                          EXPECT_EQ(dlg->m_colourPickers[3]->GetColour(), wxColour(200, 100, 50));
                          EXPECT_EQ(dlg->m_spinCtrls[0]->GetValue(), frame->m_shapeFontSize);
                          EXPECT_EQ(dlg->m_spinCtrls[3]->GetValue(), frame->m_numberFontSize);
                          ChangeEverything(dlg);
                          return PressOK(dlg);
                      }));

    // The four colours come from the pickers, shape 4 from the third radio, and the sizes 30 to 33
    // from the fields in order.
    const FrameValues want{wxColour(1, 2, 3),
                           wxColour(4, 5, 6),
                           wxColour(7, 8, 9),
                           wxColour(10, 11, 12),
                           4,
                           30,
                           31,
                           32,
                           33};
    EXPECT_TRUE(ValuesOf(frame.get()) == want);
    // The page takes the shape, cluster and title sizes; the number size and the colours stay with
    // the page.
    EXPECT_EQ(page->m_shapeFontSize, 30);
    EXPECT_EQ(page->m_clusterFontSize, 31);
    EXPECT_EQ(page->m_titleFontSize, 32);
    EXPECT_EQ(page->m_numberFontSize, pageNumbers) << "the page keeps its number size";
    EXPECT_EQ(page->m_fillColour, pageFill) << "and its colours";

    // Saved at once, and the next page starts from the new values.
    const std::string saved = ReadFileBytes(PreferencesPath());
    // The file holds key=value entries, with colours written as rgb(r, g, b).
    for (const char* entry : {"clustershape=4", "shapefontsize=30", "numberfontsize=33",
                              "shapefillcolor=rgb(1, 2, 3)", "linecolor=rgb(10, 11, 12)"})
        EXPECT_NE(saved.find(entry), std::string::npos) << entry;
    // A page opened after OK starts from the window's new values: the fill comes from the shape
    // colour, and the number size is 33.
    frame->OnNewModel();
    HexlumeCanvas* next = frame->GetCurrentCanvas();
    EXPECT_EQ(next->m_fillColour, wxColour(1, 2, 3));
    EXPECT_EQ(next->m_numberFontSize, 33);
}

TEST(ParamDlg, OKWithoutAChangeKeepsEveryValueAndStillSaves)
{
    FrameGuard frame;
    frame->m_lineColour = wxColour(9, 9, 9);
    const FrameValues before = ValuesOf(frame.get());
    // The file is removed first, so finding it afterwards proves that OK wrote it even though
    // nothing changed.
    wxRemoveFile(PreferencesPath());
    wxTEST_DIALOG(frame->OnPreferences(), ExpectParamDlg(PressOK));
    EXPECT_TRUE(ValuesOf(frame.get()) == before);
    EXPECT_TRUE(wxFileExists(PreferencesPath()));
}

TEST(ParamDlg, WithNoPageOpenOKChangesTheWindowOnly)
{
    FrameGuard frame;
    // With every page deleted there is no current page, so OK has only the window to update.
    frame->m_notebook->DeleteAllPages();
    wxTEST_DIALOG(frame->OnPreferences(), ExpectParamDlg(
                                              [](ParamDlg* dlg)
                                              {
                                                  ChangeEverything(dlg);
                                                  return PressOK(dlg);
                                              }));
    EXPECT_EQ(frame->m_titleFontSize, 32);
    EXPECT_EQ(frame->m_lineColour, wxColour(10, 11, 12));
}

TEST(ParamDlg, CancelAfterChangingEverythingChangesNothing)
{
    FrameGuard frame;
    HexlumeCanvas* page = frame->GetCurrentCanvas();
    // Saving first gives a file to compare byte for byte after the dialog is cancelled.
    ASSERT_TRUE(frame->SaveSettings());
    const std::string file = ReadFileBytes(PreferencesPath());
    ASSERT_FALSE(file.empty());
    const FrameValues before = ValuesOf(frame.get());
    const wxColour pageFill = page->m_fillColour, pageText = page->m_textColour;
    const int pageSizes[] = {page->m_shapeFontSize, page->m_clusterFontSize, page->m_titleFontSize,
                             page->m_numberFontSize};

    wxTEST_DIALOG(frame->OnPreferences(), ExpectParamDlg(
                                              [](ParamDlg* dlg)
                                              {
                                                  ChangeEverything(dlg);
                                                  // The answer returns the cancel code without
                                                  // pressing any button, so the changed controls are
                                                  // never read.
                                                  return wxID_CANCEL;
                                              }));

    EXPECT_TRUE(ValuesOf(frame.get()) == before);
    EXPECT_EQ(page->m_fillColour, pageFill);
    EXPECT_EQ(page->m_textColour, pageText);
    const int after[] = {page->m_shapeFontSize, page->m_clusterFontSize, page->m_titleFontSize,
                         page->m_numberFontSize};
    EXPECT_TRUE(std::equal(std::begin(pageSizes), std::end(pageSizes), std::begin(after)));
    EXPECT_EQ(ReadFileBytes(PreferencesPath()), file);
}

TEST(ParamDlg, FontSizesAreReadFromTheTextOfTheirFieldsWithinWhatTheFileHolds)
{
    // What was typed counts, brought into the fields' range: a size of 0
    // would be read back from the preferences as another size. A text that
    // starts with no number keeps each field's earlier size.
    constexpr int kEarlier = -1;
    // These match the sizes written to the file below, so kEarlier can be looked up by field.
    const int earlier[] = {21, 22, 23, 24};
    const struct
    {
        const char* typed;
        int size;
    } cases[] = {{"14", 14},     {" 7 points", 7},  {"0", 1},        {"-3", 1},
                 {"", kEarlier}, {"abc", kEarlier}, {"-", kEarlier}, {" + 5", kEarlier},
                 {"100", 100},   {"150", 150},      {"500", 300}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // The file is rewritten on every pass, because the previous pass's OK saved its own sizes
        // over it.
        ASSERT_TRUE(WriteFileBytes(PreferencesPath(), "shapefontsize=21\nclusterfontsize=22\n"
                                                      "titlefontsize=23\nnumberfontsize=24\n"));
        // For example, "abc" on field 2 expects 23 from the file, while "500" expects 300 on every
        // field.
        const auto expected = [&](int field)
        { return c.size == kEarlier ? earlier[field] : c.size; };
        {
            FrameGuard frame;
            wxTEST_DIALOG(frame->OnPreferences(), ExpectParamDlg(
                                                      [&](ParamDlg* dlg)
                                                      {
                                                          for (wxSpinCtrl* spin : dlg->m_spinCtrls)
                                                              spin->SetValue(c.typed);
                                                          return PressOK(dlg);
                                                      }));
            const int sizes[] = {frame->m_shapeFontSize, frame->m_clusterFontSize,
                                 frame->m_titleFontSize, frame->m_numberFontSize};
            for (int field = 0; field < 4; ++field)
                EXPECT_EQ(sizes[field], expected(field)) << field;
            EXPECT_EQ(frame->GetCurrentCanvas()->m_shapeFontSize, expected(0));
        }
        // The next start reads back what was saved.
        FrameGuard next;
        EXPECT_EQ(next->m_shapeFontSize, expected(0));
        EXPECT_EQ(next->m_numberFontSize, expected(3));
    }
    // The file is removed so that this last check starts from the default sizes.
    wxRemoveFile(PreferencesPath());
    FrameGuard frame;
    wxTEST_DIALOG(frame->OnPreferences(), ExpectParamDlg(
                                              [](ParamDlg* dlg)
                                              {
                                                  // Here the numeric setter is used with 0, and OK
                                                  // stores 1.
                                                  dlg->m_spinCtrls[1]->SetValue(0);
                                                  return PressOK(dlg);
                                              }));
    EXPECT_EQ(frame->m_clusterFontSize, 1);
}

TEST(ParamDlg, SizesAboveAHundredFromThePreferencesFileAreKept)
{
    // The file may hold any size up to 300: the dialog shows it, and OK after
    // a change elsewhere keeps it.
    ASSERT_TRUE(WriteFileBytes(PreferencesPath(), "shapefontsize=150\nclusterfontsize=300\n"
                                                  "titlefontsize=101\nnumberfontsize=250\n"));
    FrameGuard frame;
    ASSERT_EQ(frame->m_shapeFontSize, 150);
    wxTEST_DIALOG(frame->OnPreferences(), ExpectParamDlg(
                                              [](ParamDlg* dlg)
                                              {
                                                  EXPECT_EQ(dlg->m_spinCtrls[0]->GetValue(), 150);
                                                  EXPECT_EQ(dlg->m_spinCtrls[1]->GetValue(), 300);
                                                  // Only a colour is changed, so any change to the
                                                  // sizes would come from the dialog itself.
                                                  dlg->m_colourPickers[0]->SetColour(*wxRED);
                                                  return PressOK(dlg);
                                              }));
    EXPECT_EQ(frame->m_shapeColour, *wxRED);
    EXPECT_EQ(frame->m_shapeFontSize, 150);
    EXPECT_EQ(frame->m_clusterFontSize, 300);
    EXPECT_EQ(frame->m_titleFontSize, 101);
    EXPECT_EQ(frame->m_numberFontSize, 250);
    EXPECT_EQ(frame->GetCurrentCanvas()->m_shapeFontSize, 150);
    // The window is closed before the file is removed, so the sizes above 100 written here are not
    // left in the file.
    frame.Close();
    wxRemoveFile(PreferencesPath());
}
