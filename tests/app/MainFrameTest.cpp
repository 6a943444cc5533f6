// The main window: how it is built, its pages, its window-level events, the
// minimal command handling and its preferences.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/testing.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "FrameTestUtil.h"
#include "app/SettingsManager.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "platform/KeyStore.h"
#include "shapes/ModelNumbers.h"

namespace
{

// What a close button on a tab does: ask, delete, then tell.
void ClosePage(HexlumeFrame* frame, size_t index)
{
    // Sends the pair of events the notebook sends around a tab's close button. The close event
    // goes out while the page is still in the notebook, so its handlers can still find it at the
    // given index, and the closed event goes out only after DeletePage.
    wxAuiNotebook* nb = frame->m_notebook;
    // Handlers learn which page is meant from the selection that the event carries, not from the
    // notebook's current selection.
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, nb->GetId());
    close.SetSelection(static_cast<int>(index));
    close.SetEventObject(nb);
    nb->GetEventHandler()->ProcessEvent(close);
    // IsAllowed is false only if a handler vetoed the close. A fatal assertion here leaves only
    // this helper, so the page stays and the caller's own checks report what follows.
    ASSERT_TRUE(close.IsAllowed());
    nb->DeletePage(index);
    // The same index is sent after deletion, by which point it names the next page or lies past
    // the end.
    wxAuiNotebookEvent closed(wxEVT_AUINOTEBOOK_PAGE_CLOSED, nb->GetId());
    closed.SetSelection(static_cast<int>(index));
    closed.SetEventObject(nb);
    nb->GetEventHandler()->ProcessEvent(closed);
}

// Gives the frame's handlers a size event of the given width and a fixed height of 600 without
// resizing the window, so only the frame's size handler decides what changes.
void SendSize(HexlumeFrame* frame, int width)
{
    wxSizeEvent event(wxSize(width, 600), frame->GetId());
    event.SetEventObject(frame);
    frame->HandleWindowEvent(event);
}

// The entries of the preferences file, top level and groups alike.
std::map<wxString, wxString> ReadPreferences()
{
    // A map keyed by entry name makes comparing with an expected map independent of file order,
    // and a missing or extra entry makes it differ.
    std::map<wxString, wxString> entries;
    // Opened with the program's name, so it reads the same per-user file that the frame writes
    // when it is destroyed.
    wxFileConfig config("HexlumePro");
    wxString name;
    // One cookie serves both loops, because GetFirstEntry and GetFirstGroup each start it again.
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more;
         more = config.GetNextEntry(name, cookie))
        entries[name] = config.Read(name, wxString());
    // Groups are listed as "[name]" with an empty value and their entries are not read, so any
    // group at all makes an exact comparison fail.
    wxString group;
    for (bool more = config.GetFirstGroup(group, cookie); more;
         more = config.GetNextGroup(group, cookie))
        entries["[" + group + "]"] = "";
    return entries;
}

} // namespace

// Pins the state that the constructor leaves before any event has run.
TEST(MainFrame, IsBuiltWithOneEmptyPageAndItsBars)
{
    FrameGuard frame;
    EXPECT_EQ(frame->GetTitle(), "HexlumePro");
    EXPECT_EQ(frame->GetName(), "id");

    // Fields the constructor sets.
    EXPECT_EQ(frame->m_tool, ID_SELECTION);
    EXPECT_EQ(frame->m_lastCommand, 0);
    EXPECT_FALSE(frame->m_solidColour);
    EXPECT_EQ(frame->m_pictureType, 17);
    EXPECT_EQ(frame->m_lineColour, *wxBLACK);
    // After the first page, which is titled with number 1, the counter reads 2.
    EXPECT_EQ(frame->m_modelCounter, 2);
    EXPECT_NE(frame->m_settings, nullptr);

    // Status bar.
    wxStatusBar* status = frame->m_statusBar;
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(frame->GetStatusBar(), status);
    EXPECT_EQ(status->GetName(), "ID_STATUSBAR");
    ASSERT_EQ(status->GetFieldsCount(), 3);
    // A width of -1 makes the first field take whatever the two fixed 200-pixel fields leave.
    EXPECT_EQ(status->GetStatusWidth(0), -1);
    EXPECT_EQ(status->GetStatusWidth(1), 200);
    EXPECT_EQ(status->GetStatusWidth(2), 200);
    EXPECT_EQ(status->GetStatusText(0), "Ready");
    EXPECT_EQ(status->GetStatusText(1), "State : OK");
    EXPECT_EQ(status->GetStatusText(2), "Zoom level : 100%");

    // Ribbon above the notebook, both in the frame's sizer.
    ASSERT_NE(frame->m_ribbon, nullptr);
    ASSERT_NE(frame->m_notebook, nullptr);
    ASSERT_EQ(frame->GetSizer(), frame->m_mainSizer);
    // Exactly two items: nothing else is laid out beside the ribbon and the notebook.
    ASSERT_EQ(frame->m_mainSizer->GetItemCount(), 2u);
    EXPECT_EQ(frame->m_mainSizer->GetItem(size_t(0))->GetWindow(), frame->m_ribbon);
    EXPECT_EQ(frame->m_mainSizer->GetItem(size_t(1))->GetWindow(), frame->m_notebook);
    EXPECT_NE(frame->GetMenuBar(), nullptr);

    // The first page.
    wxAuiNotebook* nb = frame->m_notebook;
    EXPECT_TRUE(nb->HasFlag(wxAUI_NB_SCROLL_BUTTONS));
    EXPECT_TRUE(nb->HasFlag(wxAUI_NB_CLOSE_ON_ACTIVE_TAB));
    ASSERT_EQ(nb->GetPageCount(), 1u);
    // The title is compared exactly, including the two spaces before the number.
    EXPECT_EQ(nb->GetPageText(0), "Hexlume Model  1");
    EXPECT_EQ(nb->GetPageToolTip(0), "New Hexlume Model");
    EXPECT_TRUE(nb->GetPageBitmap(0).IsOk());
    EXPECT_EQ(nb->GetSelection(), 0);
    // Right after construction the selected page and the page that last had the focus are the same
    // one; they can differ later.
    HexlumeCanvas* first = frame->GetCurrentCanvas();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, frame->m_currentCanvas);
    EXPECT_EQ(first->m_frame, frame.get());
    EXPECT_EQ(first->GetParent(), nb);
    // The first page takes its fill colour and font sizes from the frame's preferences.
    EXPECT_EQ(first->m_fillColour, frame->m_shapeColour);
    EXPECT_EQ(first->m_titleFontSize, frame->m_titleFontSize);
}

TEST(MainFrame, CreateCanvasCopiesThePreferencesAndAddsNoPage)
{
    FrameGuard frame;
    frame->m_shapeColour = *wxRED;
    frame->m_clusterColour = *wxGREEN;
    frame->m_textColour = *wxBLUE;
    frame->m_shapeFontSize = 21;
    frame->m_clusterFontSize = 22;
    frame->m_titleFontSize = 23;
    frame->m_numberFontSize = 24;

    // The canvas is a child window of the notebook but not one of its pages, so the test destroys
    // it itself.
    HexlumeCanvas* canvas = frame->CreateCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetParent(), frame->m_notebook);
    EXPECT_EQ(canvas->m_frame, frame.get());
    EXPECT_EQ(canvas->m_fillColour, *wxRED);
    EXPECT_EQ(canvas->m_clusterColour, *wxGREEN);
    EXPECT_EQ(canvas->m_textColour, *wxBLUE);
    EXPECT_EQ(canvas->m_shapeFontSize, 21);
    EXPECT_EQ(canvas->m_clusterFontSize, 22);
    EXPECT_EQ(canvas->m_titleFontSize, 23);
    EXPECT_EQ(canvas->m_numberFontSize, 24);
    // Still one page: creating a canvas and adding a page are separate steps.
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->m_notebook->GetPageIndex(canvas), wxNOT_FOUND);
    canvas->Destroy();
}

TEST(MainFrame, OpenModelInNewPageAddsASelectedPageNamedAfterTheFile)
{
    TempDir dir;
    // A file holding only an empty model root element is enough to be read as a model.
    ASSERT_TRUE(WriteFileBytes(dir.File("notes.hxm"), "<HexlumeModel/>"));
    const struct
    {
        wxString path;
        wxString title;
        bool opens;
        wxString fileName; // the page's file afterwards
    } cases[] = {
        {dir.File("notes.hxm"), "notes", true, dir.File("notes.hxm")},
        // Not there yet: saving the page makes it.
        {dir.File("plan.final.hxm"), "plan.final", false, dir.File("plan.final.hxm")},
        {dir.File("no-extension"), "no-extension", false, dir.File("no-extension")},
        // There but no model: the page must never overwrite it.
        {dir.Path(), wxFileName(dir.Path()).GetName(), false, ""},
    };

    FrameGuard frame;
    HexlumeCanvas* first = frame->GetCurrentCanvas();
    for (const auto& c : cases)
    {
        // Only the existing model opens without a message box. wxTEST_DIALOG fails the test if the
        // expected box is not shown.
        if (c.opens)
            frame->OpenModelInNewPage(c.path);
        else
            wxTEST_DIALOG(frame->OpenModelInNewPage(c.path),
                          wxExpectModal<wxMessageDialog>(wxID_OK));
        wxAuiNotebook* nb = frame->m_notebook;
        // New pages are appended, so the page just added is the last one.
        const size_t last = nb->GetPageCount() - 1;
        EXPECT_EQ(nb->GetPageText(last), c.title);
        EXPECT_EQ(nb->GetSelection(), static_cast<int>(last));
        HexlumeCanvas* page = frame->GetCurrentCanvas();
        ASSERT_NE(page, nullptr);
        // A missing path stays as the page's file, so saving creates it. The directory gives an
        // empty name, so saving cannot write over it.
        EXPECT_EQ(page->m_fileName, c.fileName);
        EXPECT_EQ(page->m_frame, frame.get());
        // Read or not, the page takes clicks with the selection tool.
        EXPECT_EQ(page->m_tool, ID_SELECTION);
        EXPECT_EQ(frame->m_tool, ID_SELECTION);
        EXPECT_TRUE(nb->GetPageBitmap(last).IsOk());
        EXPECT_TRUE(nb->GetPageToolTip(last).empty());
    }
    // Each case adds exactly one page, failed ones included: 1 + 4 = 5.
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 1 + std::size(cases));
    EXPECT_EQ(frame->m_notebook->GetPage(0), first);
    // Pages opened from files leave the counter for new models at 2.
    EXPECT_EQ(frame->m_modelCounter, 2) << "opened pages take no number";
}

TEST(MainFrame, ChangingPagesShowsThePageFillStyle)
{
    FrameGuard frame;
    frame->OnNewModel();
    HexlumeCanvas* solid = frame->GetCurrentCanvas();
    // The flag is set on the canvas directly, so only the page-change handling can carry it over
    // to the frame.
    solid->m_solidColour = true;

    // OnNewModel left page 1 selected. Going to 0 first makes each of the later calls a real
    // change of page.
    frame->m_notebook->SetSelection(0);
    EXPECT_FALSE(frame->m_solidColour);
    frame->m_notebook->SetSelection(1);
    EXPECT_TRUE(frame->m_solidColour);
    frame->m_notebook->SetSelection(0);
    EXPECT_FALSE(frame->m_solidColour);
}

TEST(MainFrame, SetSolidColourWorksWithoutRibbonControls)
{
    FrameGuard frame;
    // With both ribbon radios null, SetSolidColour still stores the flag.
    frame->m_gradientRadio = nullptr;
    frame->m_solidRadio = nullptr;
    frame->SetSolidColour(true);
    EXPECT_TRUE(frame->m_solidColour);
    frame->SetSolidColour(false);
    EXPECT_FALSE(frame->m_solidColour);
}

TEST(MainFrame, ClosingPagesLeavesNoPointerToThem)
{
    FrameGuard frame;
    HexlumeCanvas* first = frame->GetCurrentCanvas();
    frame->OnNewModel();
    HexlumeCanvas* second = frame->GetCurrentCanvas();
    ASSERT_NE(second, first);

    // m_currentCanvas is the page that last had the focus, not the selection.
    ASSERT_EQ(frame->m_currentCanvas, first);
    ClosePage(frame.get(), 1);
    // Closing a page other than the one pointed to leaves the pointer alone.
    EXPECT_EQ(frame->m_currentCanvas, first) << "another page closed";
    ASSERT_EQ(frame->m_notebook->GetPageCount(), 1u);

    ClosePage(frame.get(), 0);
    // Closing the page pointed to clears the pointer rather than leaving it pointing at a deleted
    // window.
    EXPECT_EQ(frame->m_currentCanvas, nullptr);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 0u);
    EXPECT_EQ(frame->GetCurrentCanvas(), nullptr);

    // A page removed without the close event clears the pointer too.
    frame->OnNewModel();
    // Set by hand because a page added by OnNewModel does not take the focus here.
    frame->m_currentCanvas = frame->GetCurrentCanvas();
    // No close events are sent, yet the pointer is cleared, so clearing does not depend on the
    // close and closed pair.
    frame->m_notebook->DeletePage(0);
    EXPECT_EQ(frame->m_currentCanvas, nullptr);
}

// The window opens at 1200 x 900, or as large as the screen's work area where
// that is smaller, and can be made smaller still: on a small screen the status
// bar and the bottom of the page must stay within reach.
TEST(MainFrame, OpensWithinTheScreenAndCanBeMadeSmaller)
{
    FrameGuard frame;
    // The client area leaves out panels and taskbars. On a 1366 x 728 work area, for example, the
    // expected size is 1200 x 728.
    const wxRect area = wxDisplay(frame.get()).GetClientArea();
    const wxSize size = frame->GetSize();
    EXPECT_EQ(size.x, std::min(1200, area.width));
    EXPECT_EQ(size.y, std::min(900, area.height));

    const wxSize smallest = frame->GetMinSize();
    EXPECT_LE(smallest.x, 640);
    EXPECT_LE(smallest.y, 480);

    // Shown and pumped so the window system has applied the new size before it is read back.
    frame->Show();
    frame->SetSize(640, 480);
    PumpEvents(100);
    EXPECT_EQ(frame->GetSize().x, 640);
    EXPECT_EQ(frame->GetSize().y, 480);
    // The page and the status bar share what there is.
    EXPECT_LE(frame->m_notebook->GetRect().GetBottom(), frame->GetClientSize().y);
}

TEST(MainFrame, ANarrowWindowHidesTheRibbon)
{
    FrameGuard frame;
    const struct
    {
        int width;
        // The widths go down, up and down again, so both hiding and showing are checked, with 199
        // and 200 on either side of the limit.
        bool shown;
    } cases[] = {{150, false}, {199, false}, {200, true}, {120, false}, {1300, true}};
    for (const auto& c : cases)
    {
        SendSize(frame.get(), c.width);
        EXPECT_EQ(frame->m_ribbon->IsShown(), c.shown) << "width " << c.width;
    }
}

TEST(MainFrame, CommandsRecordTheirIdAndQuitClosesTheWindow)
{
    FrameGuard frame;
    // About is the only one of these ids that shows a box. Optional lets the other two pass with
    // no dialog at all.
    for (int id : {int(ID_ZOOM_IN), int(ID_NEW), int(wxID_ABOUT)})
    {
        // About answers with its box.
        wxTEST_DIALOG(EXPECT_TRUE(frame->ProcessCommand(id)),
                      wxExpectModal<wxMessageDialog>(wxOK).Optional());
        EXPECT_EQ(frame->m_lastCommand, id);
    }
    // Ids that no menu item carries reach the handler too (pop-up menus).
    wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
    frame->HandleWindowEvent(cut);
    EXPECT_EQ(frame->m_lastCommand, wxID_CUT);
    EXPECT_TRUE(frame.Alive());

    // The window closes later, through the event loop, so the test pumps events until the guard
    // sees the window gone.
    EXPECT_TRUE(frame->ProcessCommand(wxID_EXIT));
    EXPECT_TRUE(PumpUntil([&] { return !frame.Alive(); }));
}

TEST(MainFrame, FirstStartUsesDefaultsAndWritesNinePreferences)
{
    // Removing the file makes the frame start from its built-in defaults.
    if (wxFileExists(PreferencesPath())) // when every test runs in one process
        wxRemoveFile(PreferencesPath());
    {
        // The block ends the frame, and its destruction writes the file that is read below.
        FrameGuard frame;
        EXPECT_EQ(frame->m_shapeColour, wxColour(0, 255, 255));
        EXPECT_EQ(frame->m_clusterColour, wxColour(147, 112, 219));
        EXPECT_EQ(frame->m_textColour, *wxBLACK);
        EXPECT_EQ(frame->m_clusterShape, 2);
        EXPECT_EQ(frame->m_shapeFontSize, 12);
        EXPECT_EQ(frame->m_clusterFontSize, 16);
        EXPECT_EQ(frame->m_titleFontSize, 18);
        EXPECT_EQ(frame->m_numberFontSize, 12);
        EXPECT_EQ(frame->m_lineWidth, 2);
        EXPECT_EQ(frame->m_lineColour, *wxBLACK);
    }
    // Nine entries and no groups; colours with a known name are written by that name, e.g. (0,
    // 255, 255) as "cyan".
    const std::map<wxString, wxString> expected = {
        {"shapefillcolor", "cyan"}, {"clusterfillcolor", "medium orchid"},
        {"textcolor", "black"},     {"linecolor", "black"},
        {"clustershape", "2"},      {"shapefontsize", "12"},
        {"clusterfontsize", "16"},  {"titlefontsize", "18"},
        {"numberfontsize", "12"},
    };
    EXPECT_EQ(ReadPreferences(), expected);
}

TEST(MainFrame, StoredPreferencesAreReadAndWrittenBack)
{
    // Each line tests one kind of stored value: named, rgb() and hex colours, and in-range,
    // too-small, too-large and non-numeric integers.
    ASSERT_TRUE(WriteFileBytes(PreferencesPath(), "shapefillcolor=red\n"
                                                  "clusterfillcolor=rgb(10, 20, 30)\n"
                                                  "textcolor=#102030\n"
                                                  "linecolor=rgb(200, 100, 50)\n"
                                                  "clustershape=7\n"
                                                  "shapefontsize=0\n"
                                                  "clusterfontsize=60000\n"
                                                  "titlefontsize=31\n"
                                                  "numberfontsize=abc\n"
                                                  "linewidth=5\n"));
    {
        FrameGuard frame;
        EXPECT_EQ(frame->m_shapeColour, *wxRED);
        EXPECT_EQ(frame->m_clusterColour, wxColour(10, 20, 30));
        EXPECT_EQ(frame->m_textColour, wxColour(0x10, 0x20, 0x30));
        // New lines take the window's line colour.
        EXPECT_EQ(frame->GetLineColour(), wxColour(200, 100, 50));
        // Absurd values go back to their defaults or bounds.
        EXPECT_EQ(frame->m_clusterShape, 2);
        EXPECT_EQ(frame->m_shapeFontSize, 12);
        // 60000 is above the limit, so it becomes the bound rather than the default.
        EXPECT_EQ(frame->m_clusterFontSize, ModelNumbers::kMaxFontSize);
        EXPECT_EQ(frame->m_titleFontSize, 31);
        EXPECT_EQ(frame->m_numberFontSize, 12) << "not a number";
        EXPECT_EQ(frame->m_lineWidth, 5);
        EXPECT_EQ(frame->GetCurrentCanvas()->m_fillColour, *wxRED);
        // Changed in memory only; the check below shows that the stored 5 survives.
        frame->m_lineWidth = 10; // changes last until the program ends
    }
    const auto stored = ReadPreferences();
    EXPECT_EQ(stored.at("shapefillcolor"), "red");
    EXPECT_EQ(stored.at("clusterfillcolor"), "rgb(10, 20, 30)");
    // Colours read from hex are written back as rgb(): 0x10, 0x20, 0x30 become 16, 32, 48.
    EXPECT_EQ(stored.at("textcolor"), "rgb(16, 32, 48)");
    EXPECT_EQ(stored.at("linecolor"), "rgb(200, 100, 50)");
    EXPECT_EQ(stored.at("clustershape"), "2");
    EXPECT_EQ(stored.at("shapefontsize"), "12");
    // The value written back is the bounded one, not the 60000 that was read.
    EXPECT_EQ(stored.at("clusterfontsize"), std::to_string(ModelNumbers::kMaxFontSize));
    EXPECT_EQ(stored.at("numberfontsize"), "12");
    EXPECT_EQ(stored.at("linewidth"), "5") << "the line width is never written";
}

TEST(MainFrame, AbsurdClusterShapesAndLineWidthsGiveTheirDefaultsOrBounds)
{
    const struct
    {
        const char* stored;
        int clusterShape;
        int lineWidth;
        int titleFontSize;
    } cases[] = {
        {"clustershape=1\nlinewidth=100000\ntitlefontsize=-4\n", 1, ModelNumbers::kMaxLineWidth,
         18},
        {"clustershape=-2\nlinewidth=0\ntitlefontsize=301\n", 2, 2, ModelNumbers::kMaxFontSize},
        {"clustershape=4\nlinewidth=-7\ntitlefontsize=99999999999\n", 4, 2, 18},
    };
    for (const auto& c : cases)
    {
        // Each case overwrites the file, including what the previous case's frame wrote when it
        // was destroyed.
        ASSERT_TRUE(WriteFileBytes(PreferencesPath(), c.stored));
        FrameGuard frame;
        EXPECT_EQ(frame->m_clusterShape, c.clusterShape) << c.stored;
        EXPECT_EQ(frame->m_lineWidth, c.lineWidth) << c.stored;
        EXPECT_EQ(frame->m_titleFontSize, c.titleFontSize) << c.stored;
    }
}

TEST(MainFrame, AnUnreadableColourGivesTheDefault)
{
    // Unreadable in four ways: a phrase that is not a colour, an rgb() with two parts, an empty
    // value and a hex value with letters outside 0-F.
    ASSERT_TRUE(WriteFileBytes(PreferencesPath(), "shapefillcolor=not a colour\n"
                                                  "clusterfillcolor=rgb(1, 2)\n"
                                                  "textcolor=\n"
                                                  "linecolor=#GG0000\n"));
    {
        FrameGuard frame;
        EXPECT_EQ(frame->m_shapeColour, wxColour(0, 255, 255));
        EXPECT_EQ(frame->m_clusterColour, wxColour(147, 112, 219));
        EXPECT_EQ(frame->m_textColour, *wxBLACK);
        EXPECT_EQ(frame->m_lineColour, *wxBLACK);
        // The page still gets a usable fill colour from the defaults.
        EXPECT_TRUE(frame->GetCurrentCanvas()->m_fillColour.IsOk());
    }
    // The defaults replace the unreadable values in the file, written by name.
    EXPECT_EQ(ReadPreferences().at("shapefillcolor"), "cyan");
    EXPECT_EQ(ReadPreferences().at("linecolor"), "black");
}

TEST(MainFrame, SavesPreferencesWhenDestroyedAndAsksNothing)
{
    {
        FrameGuard frame;
        frame->OnNewModel();
        // Every page is marked modified, yet destroying the frame writes the preferences with no
        // dialog expected.
        for (size_t i = 0; i < frame->m_notebook->GetPageCount(); ++i)
            static_cast<HexlumeCanvas*>(frame->m_notebook->GetPage(i))->m_modified = true;
        frame->m_shapeColour = *wxRED;
        frame->m_lineColour = *wxBLUE;
        frame->m_titleFontSize = 40;
    }
    const auto stored = ReadPreferences();
    EXPECT_EQ(stored.at("shapefillcolor"), "red");
    EXPECT_EQ(stored.at("linecolor"), "blue");
    EXPECT_EQ(stored.at("titlefontsize"), "40");
}

// The only test that touches the program's own keyring items ("HexlumePro").
TEST(MainFrame, ApiKeysPersistAndAreNeverWipedByAnEmptyLookup)
{
    const char* names[] = {"gptapikey", "claudeapikey", "geminiapikey", "mistralapikey"};
    // Resets the store and then deletes all four items, so the test starts and ends with none of
    // them.
    auto removeAll = [&]
    {
        KeyStore::Reset();
        for (const char* name : names)
            KeyStore::Remove("HexlumePro", name);
    };
    auto stored = [](const char* name)
    {
        const KeyStore::Lookup lookup = KeyStore::Find("HexlumePro", name);
        return lookup.status == KeyStore::Status::Ok ? lookup.secret : wxString("<none>");
    };
    removeAll();
    // Captures the log across all three frames, so the check at the end covers every load and
    // save.
    LogCapture log;
    // The keys come when the service answers, after the window is up.
    auto keysLoaded = [](FrameGuard& frame)
    { return PumpUntil([&] { return !frame->m_settings->ApiKeysPending(); }); };

    {
        FrameGuard frame;
        ASSERT_TRUE(keysLoaded(frame));
        EXPECT_TRUE(frame->m_gptApiKey.empty());
        EXPECT_TRUE(frame->m_claudeApiKey.empty());
        EXPECT_TRUE(frame->m_geminiApiKey.empty());
        EXPECT_TRUE(frame->m_mistralApiKey.empty());
        frame->m_gptApiKey = "sk-frame-gpt";
        frame->m_claudeApiKey = "sk-frame-claude";
    }
    EXPECT_EQ(stored("gptapikey"), "sk-frame-gpt");
    EXPECT_EQ(stored("claudeapikey"), "sk-frame-claude");
    EXPECT_EQ(stored("geminiapikey"), "<none>") << "an empty key creates no item";

    {
        FrameGuard frame;
        ASSERT_TRUE(keysLoaded(frame));
        EXPECT_EQ(frame->m_gptApiKey, "sk-frame-gpt");
        EXPECT_EQ(frame->m_claudeApiKey, "sk-frame-claude");
        // Emptying a key deletes its item when the frame is destroyed, as the next check shows.
        frame->m_gptApiKey.clear(); // the user empties it
    }
    EXPECT_EQ(stored("gptapikey"), "<none>");
    EXPECT_EQ(stored("claudeapikey"), "sk-frame-claude");

    // The service does not answer while the window is built: the keys read
    // empty, and closing the window must not store that.
    const int saved = KeyStore::TimeoutMs();
    // A zero timeout makes the lookups at construction fail, so the keys end up empty without
    // being stored that way.
    KeyStore::SetTimeoutMs(0);
    {
        FrameGuard frame;
        ASSERT_TRUE(keysLoaded(frame));
        // The timeout is restored before the frame is destroyed, so a save at that point would
        // work; only the failed load stops the empty keys from replacing the stored ones.
        KeyStore::SetTimeoutMs(saved);
        KeyStore::Reset();
        EXPECT_TRUE(frame->m_claudeApiKey.empty());
    }
    EXPECT_EQ(stored("claudeapikey"), "sk-frame-claude");

    // No secret set by this test may appear in any log record.
    for (const auto& record : log.Records())
        EXPECT_FALSE(record.text.Contains("sk-frame")) << record.text;
    removeAll();
}
