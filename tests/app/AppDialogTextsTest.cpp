// The words of every dialog the main window opens for its own commands,
// exactly as the user must read them: the preferences, the new model filled
// with shapes and the shape chooser of the text import. Any label changed,
// lost or added fails here.
#include <gtest/gtest.h>

#include <wx/testing.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogExpect.h"
#include "DialogTexts.h"
#include "FrameTestUtil.h"
#include "app/AddShapesDlg.h"
#include "app/ChooseShapeDlg.h"
#include "app/ParamDlg.h"
#include "canvas/CommandIds.h"

TEST(AppDialogTexts, EveryDialogOfTheMainWindowShowsItsOwnWords)
{
    FrameGuard frame;
    const struct
    {
        const char* dialog;
        std::function<std::vector<std::string>()> read;
        std::vector<std::string> expected;
    } cases[] = {
        {"preferences",
         [&] { return DialogTexts(ParamDlg(frame.get())); },
         {
             "caption: Default parameters",
             "text: Default shape colour :",
             "text: Default cluster colour :",
             "text: Default colour text :",
             "text: Default colour line :",
             "box: Default cluster shape :",
             "radio: Rectangle        ",
             "radio: Rounded rectangle",
             "radio: Ellipse          ",
             "box: Default font size :",
             "text: Shape : ",
             "text: Cluster : ",
             "text: Title : ",
             "text: Numbers : ",
             "button: OK",
             "button: Cancel",
         }},
        {"new model with shapes",
         [&]
         {
             // The command gives the dialog its caption.
             std::vector<std::string> texts;
             wxTEST_DIALOG(SendCommand(frame.get(), ID_NEW_WITH_SHAPES),
                           ExpectDialog<AddShapesDlg>(
                               [&](AddShapesDlg* dlg)
                               {
                                   texts = DialogTexts(*dlg);
                                   return wxID_CANCEL;
                               }));
             return texts;
         },
         {
             "caption: Create a new Model with the following shapes :",
             "box: Choose the shapes :",
             "text: This will create a new Model allready filled with shapes:",
             "button: OK",
             "button: Cancel",
         }},
        {"shape chooser",
         [&] { return DialogTexts(ChooseShapeDlg(frame.get())); },
         {
             "caption: Choose a shapes :",
             "box: SECOND : Choose a shape :",
             // One radio button without label under each kind's picture.
             "radio: ",
             "radio: ",
             "radio: ",
             "radio: ",
             "radio: ",
             "button: Ok",
             "button: Cancel",
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read(), Sorted(c.expected)) << c.dialog;
}
