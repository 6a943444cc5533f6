// The words of every dialog the page opens, exactly as the user must read
// them: the properties dialog, the link and note dialogs, the box that asks a
// new cluster's title and the title dialog of its own. Any label changed,
// lost or added fails here.
#include <gtest/gtest.h>

#include <wx/testing.h>
#include <wx/textdlg.h>

#include <functional>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "DialogExpect.h"
#include "DialogTexts.h"
#include "canvas/ClusterTitleDlg.h"
#include "canvas/LinkDlg.h"
#include "canvas/NoteDlg.h"
#include "canvas/PropertyDlg.h"

// Each case builds a dialog, reads its visible labels and compares them, order ignored, with the
// expected words.
TEST_F(LoneCanvasTest, EveryPageDialogShowsItsOwnWords)
{
    // The one rectangle serves as the properties dialog's subject and as the whole selection for
    // CreateCluster.
    Shape* pShape = m_canvas->AddRectangle(300, 300, 0);
    // dialog names the case in a failure message; read builds the dialog and returns its labels.
    const struct
    {
        const char* dialog;
        std::function<std::vector<std::string>()> read;
        std::vector<std::string> expected;
    } cases[] = {
        {"properties",
         [&] { return DialogTexts(PropertyDlg(m_canvas, pShape)); },
         {
             "caption: Edit shapes properties",
             "box: Colour : :",
             "text: Shape colour:",
             "text: Text colour:",
             "check: Apply shape colour to all the shapes in the model",
             "box: Idea :",
             "box: Link :",
             "box: Note :",
             "box: Font size :",
             "text: Shape font size :",
             "text: Number font size :",
             "check: Apply new font size to all the shapes in the model",
             "button: OK",
             "button: Cancel",
         }},
        {"link",
         [&] { return DialogTexts(LinkDlg(m_canvas)); },
         {
             "caption: Link to a local file or an external web site",
             "radio: Link to a local file",
             "radio: Link to a web site",
             "button: OK",
             "button: Cancel",
         }},
        {"note",
         [&] { return DialogTexts(NoteDlg(m_canvas)); },
         {
             "caption: Add an explanation note",
             "button: OK",
             "button: Cancel",
         }},
        {"cluster title box",
         [&]
         {
             std::vector<std::string> texts;
             // The shape is made the sole selection before CreateCluster(2) runs.
             m_canvas->m_selection = {pShape};
             // CreateCluster shows a modal wxTextEntryDialog; wxTEST_DIALOG intercepts it, the
             // lambda reads its words and answers Cancel, so the modal call returns without
             // blocking the test.
             wxTEST_DIALOG(m_canvas->CreateCluster(2), ExpectDialog<wxTextEntryDialog>(
                                                           [&](wxTextEntryDialog* dlg)
                                                           {
                                                               texts = DialogTexts(*dlg);
                                                               return wxID_CANCEL;
                                                           }));
             // texts is filled only inside the intercepted dialog, so an empty list here means the
             // box never opened.
             return texts;
         },
         {
             "caption: Cluster Title",
             "text: Enter a meaningfull title for your newly created cluster :",
             "button: OK",
             "button: Cancel",
         }},
        {"cluster title dialog",
         // Nothing opens it: no caption is fixed for it, only its words.
         [&] { return ControlTexts(ClusterTitleDlg(m_canvas)); },
         {
             "text: Please, Enter a MEANINGFUL TITLE for this newly created cluster",
             "button: OK",
             "button: Cancel",
         }},
    };
    // The expected list is sorted before comparison, so the table can keep the labels in reading
    // order.
    for (const auto& c : cases)
        EXPECT_EQ(c.read(), Sorted(c.expected)) << c.dialog;
}
