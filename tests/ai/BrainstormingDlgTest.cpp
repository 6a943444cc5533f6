// Brainstorming: the dialog, its list of ideas, the shapes and clusters it
// makes on its page at once, the theme's title, and the command that picks
// the page and leaves no dialog behind.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

#include "AIDialogExpect.h"
#include "CanvasFixture.h"
#include "DialogExpect.h"
#include "FrameTestUtil.h"
#include "TestUtil.h"
#include "ai/BrainstormingDlg.h"
#include "canvas/CommandIds.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace
{

// Return pressed in the idea field after typing text.
void EnterIdea(BrainstormingDlg* dlg, const wxString& text)
{
    // Sends the Return event straight to the idea field with its id and object, so the dialog's
    // handler runs without keyboard focus.
    dlg->m_ideaCtrl->SetValue(text);
    wxCommandEvent event(wxEVT_TEXT_ENTER, dlg->m_ideaCtrl->GetId());
    event.SetEventObject(dlg->m_ideaCtrl);
    dlg->m_ideaCtrl->ProcessWindowEvent(event);
}

// The dialog's page is set directly to the fixture's page, so these tests skip the frame command
// that chooses a page.
class BrainstormingDlgTest : public FramedCanvasTest
{
protected:
    void SetUp() override
    {
        FramedCanvasTest::SetUp();
        m_dlg =
            std::make_unique<BrainstormingDlg>(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
        m_dlg->m_canvas = m_canvas;
    }
    // The dialog is destroyed before the base teardown removes the frame and page it refers to.
    void TearDown() override
    {
        m_dlg.reset();
        FramedCanvasTest::TearDown();
    }
    // One "NAME/style" entry per shape on the page, in the page's order.
    std::vector<wxString> Kinds() const
    {
        std::vector<wxString> kinds;
        for (const Shape* pShape : m_canvas->m_shapes)
            kinds.push_back(pShape->m_objName + wxString::Format("/%d", pShape->m_style));
        return kinds;
    }

    std::unique_ptr<BrainstormingDlg> m_dlg;
};

} // namespace

TEST_F(BrainstormingDlgTest, OpensEmptyWithTheHexagonChosen)
{
    EXPECT_EQ(m_dlg->GetTitle(), "Brainstorming mode");
    EXPECT_TRUE(m_dlg->m_themeCtrl->IsEmpty());
    EXPECT_TRUE(m_dlg->m_ideaCtrl->IsEmpty());
    EXPECT_EQ(m_dlg->m_ideaList->GetCount(), 0u);
    EXPECT_EQ(m_dlg->m_ideaCtrl->GetId(), ID_IDEA_TEXT);
    EXPECT_EQ(m_dlg->m_ideaList->GetId(), ID_IDEA_LIST);
    EXPECT_NE(m_dlg->FindWindow(ID_CREATE_SHAPES_NOW), nullptr);
    EXPECT_NE(m_dlg->FindWindow(ID_CREATE_CLUSTER_NOW), nullptr);
    EXPECT_TRUE(m_dlg->m_shapeRadios[0]->GetValue());
    // Counts the pictures among the dialog's direct children: one per shape radio.
    int pictures = 0;
    for (const wxWindow* pChild : m_dlg->GetChildren())
        if (dynamic_cast<const wxStaticBitmap*>(pChild))
            ++pictures;
    EXPECT_EQ(pictures, 5);
    // Radio 0, the hexagon, is read back as kind 1.
    m_dlg->TransferDataFromWindow();
    EXPECT_EQ(m_dlg->m_shapeKind, 1);
}

TEST_F(BrainstormingDlgTest, ReturnListsWhatWasTyped)
{
    // Empty text is ignored, but a blank idea is listed untrimmed. The field is cleared after each
    // Return, and listing alone makes no shape.
    EnterIdea(m_dlg.get(), "");
    EXPECT_EQ(m_dlg->m_ideaList->GetCount(), 0u);
    EnterIdea(m_dlg.get(), "First idea");
    EnterIdea(m_dlg.get(), "   ");
    EXPECT_EQ(m_dlg->m_ideaList->GetStrings(), wxArrayString(wxSplit("First idea\n   ", '\n')));
    EXPECT_TRUE(m_dlg->m_ideaCtrl->IsEmpty());
    EXPECT_TRUE(m_canvas->m_shapes.empty());
}

TEST_F(BrainstormingDlgTest, CreateShapesNowMakesOneBatchPerPress)
{
    wxCommandEvent click;
    // Called directly with an empty list: no step is recorded on the page's history.
    m_dlg->OnCreateShapesNow(click);
    EXPECT_FALSE(m_canvas->m_history.CanUndo()) << "an empty list records no step";

    EnterIdea(m_dlg.get(), "A");
    EnterIdea(m_dlg.get(), "B");
    ClickRadio(m_dlg->m_shapeRadios[2]); // rectangle
    ClickButton(m_dlg.get(), ID_CREATE_SHAPES_NOW);
    // The list and the stored ideas are emptied after each press, so the next press makes only
    // ideas entered since.
    EXPECT_EQ(m_dlg->m_ideaList->GetCount(), 0u);
    EXPECT_TRUE(m_dlg->m_ideas.IsEmpty());
    EnterIdea(m_dlg.get(), "C");
    ClickRadio(m_dlg->m_shapeRadios[4]); // circle
    ClickButton(m_dlg.get(), ID_CREATE_SHAPES_NOW);

    // Each batch takes the shape radio checked at its own press: two rectangles, then one circle,
    // all with style 0.
    EXPECT_EQ(Kinds(), (std::vector<wxString>{"RECTANGLE/0", "RECTANGLE/0", "CIRCLE/0"}));
    EXPECT_EQ(m_canvas->m_shapes[2]->m_text, "C");
    EXPECT_TRUE(m_canvas->m_selection.empty());
    // One undo step per press, not per shape, and no shape is left selected.
    EXPECT_EQ(m_canvas->m_history.UndoCount(), 2u);
    EXPECT_TRUE(m_canvas->m_modified);
}

TEST_F(BrainstormingDlgTest, CreateAClusterNowGroupsTheIdeas)
{
    // The cluster's style is taken from the frame's cluster setting, here 4.
    m_frame->m_clusterShape = 4;
    EnterIdea(m_dlg.get(), "One");
    EnterIdea(m_dlg.get(), "Two");
    // The press asks for a cluster name in a text entry dialog. The answer becomes the cluster's
    // text, and the two ideas become its members rather than free shapes on the page.
    wxTEST_DIALOG(ClickButton(m_dlg.get(), ID_CREATE_CLUSTER_NOW),
                  wxExpectModal<wxTextEntryDialog>("Ideas"));
    ASSERT_EQ(m_canvas->m_clusters.size(), 1u);
    const Cluster* pCluster = m_canvas->m_clusters[0];
    EXPECT_EQ(pCluster->m_text, "Ideas");
    EXPECT_EQ(pCluster->m_style, 4);
    EXPECT_EQ(pCluster->m_members.size(), 2u);
    EXPECT_TRUE(m_canvas->m_shapes.empty());

    // Nothing listed and nothing selected: the page says so and makes none.
    wxTEST_DIALOG(ClickButton(m_dlg.get(), ID_CREATE_CLUSTER_NOW),
                  ExpectBox("Information", "No shapes selected !"));
    EXPECT_EQ(m_canvas->m_clusters.size(), 1u);
}

// OK makes the listed idea and then adds the theme as a title shape, last on the page.
TEST_F(BrainstormingDlgTest, OkCreatesTheListedShapesAndTheThemeTitle)
{
    m_dlg->m_themeCtrl->SetValue("Holidays");
    EnterIdea(m_dlg.get(), "Sea");
    ClickButton(m_dlg.get(), wxID_OK);
    EXPECT_EQ(m_dlg->GetReturnCode(), wxID_OK);
    ASSERT_EQ(m_canvas->m_shapes.size(), 2u);
    const Shape* pTitle = m_canvas->m_shapes.back();
    EXPECT_EQ(pTitle->m_objName, "TITLE");
    EXPECT_EQ(pTitle->m_text, "Holidays");
    // The title sits at (500, 10) in the page's title font size, unnumbered and unselected.
    EXPECT_EQ(pTitle->m_rect.GetTopLeft(), wxPoint(500, 10));
    EXPECT_EQ(pTitle->m_fontSize, m_canvas->m_titleFontSize);
    EXPECT_EQ(pTitle->m_number, 0);
    EXPECT_FALSE(pTitle->m_selected);
    EXPECT_EQ(m_canvas->m_history.UndoCount(), 1u) << "the title records no step of its own";
}

// The title alone must not be lost: closing the page asks to save it.
TEST_F(BrainstormingDlgTest, ThemeTitleAloneMarksThePageModified)
{
    m_dlg->m_themeCtrl->SetValue("Theme only");
    ClickButton(m_dlg.get(), wxID_OK);
    ASSERT_EQ(m_canvas->m_shapes.size(), 1u);
    EXPECT_TRUE(m_canvas->m_modified);

    // An empty theme adds nothing.
    m_dlg = std::make_unique<BrainstormingDlg>(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                               wxCAPTION);
    m_dlg->m_canvas = m_canvas;
    m_canvas->m_modified = false;
    const size_t before = m_canvas->m_shapes.size();
    ClickButton(m_dlg.get(), wxID_OK);
    EXPECT_EQ(m_canvas->m_shapes.size(), before);
    EXPECT_FALSE(m_canvas->m_modified);
}

// With no page the create buttons leave the list as it was, and OK still ends the dialog with the
// OK code.
TEST_F(BrainstormingDlgTest, WithoutAPageTheButtonsDoNothing)
{
    m_dlg->m_canvas = nullptr;
    m_dlg->m_themeCtrl->SetValue("Theme");
    EnterIdea(m_dlg.get(), "Idea");
    ClickButton(m_dlg.get(), ID_CREATE_SHAPES_NOW);
    ClickButton(m_dlg.get(), ID_CREATE_CLUSTER_NOW);
    EXPECT_EQ(m_dlg->m_ideaList->GetCount(), 1u);
    ClickButton(m_dlg.get(), wxID_OK);
    EXPECT_EQ(m_dlg->GetReturnCode(), wxID_OK);
    EXPECT_TRUE(m_canvas->m_shapes.empty());
}

namespace
{

// The brainstorming dialog answered by a function that returns its result.
class ExpectBrainstorming : public wxExpectModalBase<BrainstormingDlg, ExpectBrainstorming>
{
public:
    // The stored function plays the user: it drives the dialog and its return value becomes the
    // dialog's modal result.
    explicit ExpectBrainstorming(std::function<int(BrainstormingDlg*)> answer)
        : m_answer(std::move(answer))
    {
    }

protected:
    int OnInvoked(BrainstormingDlg* dlg) const override { return m_answer(dlg); }

private:
    std::function<int(BrainstormingDlg*)> m_answer;
};

// Scans the top-level windows, so a brainstorming dialog left alive after the command returns is
// found.
bool AnyBrainstormingDialog()
{
    for (const wxWindow* pWindow : wxTopLevelWindows)
        if (dynamic_cast<const BrainstormingDlg*>(pWindow))
            return true;
    return false;
}

} // namespace

TEST_F(FramedCanvasTest, BrainstormingUsesAnEmptyPageOrOpensOne)
{
    // The hexagon tool is set first, to show that the command leaves the page on the selection
    // tool.
    m_canvas->SetTool(ID_HEXAGON);
    HexlumeCanvas* pUsed = nullptr;
    auto answer = [&pUsed](BrainstormingDlg* dlg)
    {
        pUsed = dlg->m_canvas;
        EnterIdea(dlg, "Idea");
        ClickButton(dlg, ID_CREATE_SHAPES_NOW);
        return wxID_CANCEL; // the shapes made stay
    };
    wxTEST_DIALOG(m_frame->OnBrainstorming(), ExpectBrainstorming(answer));
    // The first run writes onto the current page, which is empty.
    EXPECT_EQ(pUsed, m_canvas);
    EXPECT_EQ(m_canvas->m_shapes.size(), 1u);
    EXPECT_EQ(m_canvas->m_tool, ID_SELECTION);
    EXPECT_FALSE(AnyBrainstormingDialog()) << "the dialog is destroyed once closed";

    // The page now holds a shape: a new page is opened for the next run.
    wxTEST_DIALOG(m_frame->OnBrainstorming(), ExpectBrainstorming(answer));
    // The second run gets a different page, which becomes the current one and is also left on the
    // selection tool.
    EXPECT_NE(pUsed, m_canvas);
    EXPECT_EQ(m_frame->GetCurrentCanvas(), pUsed);
    EXPECT_EQ(pUsed->m_tool, ID_SELECTION);
    EXPECT_FALSE(AnyBrainstormingDialog());
}

// The dialog writes only onto a page that holds nothing: a page that holds a
// cluster alone, or a free shape alone, is left as it is and a new page takes
// the ideas; an empty page is used, saved under a name or not.
TEST_F(FramedCanvasTest, BrainstormingLeavesAPageThatHoldsAnythingAlone)
{
    const struct
    {
        const char* page;
        std::function<void(HexlumeCanvas*)> fill;
        bool used;
    } cases[] = {
        {"empty", [](HexlumeCanvas*) {}, true},
        {"empty, with a file", [](HexlumeCanvas* page) { page->m_fileName = "/tmp/plan.hxm"; },
         true},
        {"a cluster alone",
         [](HexlumeCanvas* page)
         {
             // A cluster with one member, built by hand: the page holds no free shape, only the
             // cluster.
             auto* pCluster = new Cluster(wxPoint(0, 0), 2, page);
             pCluster->InitDefaults();
             pCluster->m_rect = wxRect(100, 100, 400, 300);
             pCluster->AddMember(new Shape(wxPoint(150, 150), 0, page));
             page->m_clusters.push_back(pCluster);
         },
         false},
        {"a free shape alone", [](HexlumeCanvas* page) { page->AddRectangle(300, 300, 0); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        // Each case starts on a newly opened page, so no case sees another's page.
        m_frame->OnNewModel();
        HexlumeCanvas* page = m_frame->GetCurrentCanvas();
        c.fill(page);
        // The page's state and the page count are taken before the command, to show an unused page
        // is left untouched and exactly one page is added.
        const wxString before = DescribePage(*page);
        const size_t pages = m_frame->m_notebook->GetPageCount();
        HexlumeCanvas* pUsed = nullptr;
        auto answer = [&pUsed](BrainstormingDlg* dlg)
        {
            pUsed = dlg->m_canvas;
            EnterIdea(dlg, "Idea");
            ClickButton(dlg, ID_CREATE_SHAPES_NOW);
            return wxID_CANCEL;
        };
        wxTEST_DIALOG(m_frame->OnBrainstorming(), ExpectBrainstorming(answer));
        ASSERT_NE(pUsed, nullptr);
        EXPECT_EQ(m_frame->GetCurrentCanvas(), pUsed);
        // The page used holds the one idea and nothing else.
        ASSERT_EQ(pUsed->m_shapes.size(), 1u) << "the idea alone";
        EXPECT_EQ(pUsed->m_shapes[0]->m_text, "Idea");
        if (c.used)
        {
            EXPECT_EQ(pUsed, page);
            EXPECT_EQ(m_frame->m_notebook->GetPageCount(), pages);
        }
        else
        {
            EXPECT_NE(pUsed, page);
            EXPECT_EQ(m_frame->m_notebook->GetPageCount(), pages + 1);
            EXPECT_EQ(DescribePage(*page), before) << "the page holding something is untouched";
        }
    }
}
