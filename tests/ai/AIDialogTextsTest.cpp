// The words of the AI dialog and of the brainstorming dialog, exactly as the
// user must read them. Any label changed, lost or added fails here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogTexts.h"
#include "FrameTestUtil.h"
#include "ai/AIDlg.h"
#include "ai/BrainstormingDlg.h"

// The expected labels are sorted before the comparison, so each list can follow the window's
// layout; vector equality still counts repeats, so the five empty radio labels must all be there.
TEST(AIDialogTexts, TheAIAndBrainstormingDialogsShowTheirOwnWords)
{
    // Both dialogs are built as children of the frame this guard holds for the whole test.
    FrameGuard frame;
    // Each case gives a name for failure messages, a function that builds the dialog and reads its
    // labels, and the labels expected.
    const struct
    {
        const char* dialog;
        // The dialog is a temporary inside the lambda, so it is only built when its case runs and
        // is destroyed at the end of that full expression.
        std::function<std::vector<std::string>()> read;
        // Each entry is "kind: label"; trailing blanks, colons and quotes belong to the label and
        // must match exactly.
        std::vector<std::string> expected;
    } cases[] = {
        {"AI parameters",
         [&] { return DialogTexts(AIDlg(frame.get())); },
         {
             "caption: AI parameters",
             "box: Choose your AI Agent :",
             "radio: ChatGPT",
             "radio: Claude",
             "radio: Gemini",
             "radio: Mistral",
             "box: AI Agent parameters :",
             "text: Enter your API Key : ",
             "text: Choose a ChatGPT model :",
             "box: Enter a question or the theme of your brainstorming :",
             "box: Answer format :",
             "radio: A single word",
             "radio: A short phrase",
             "radio: A sentence",
             "box: Number of answers (max 50) :",
             "button: OK",
             "button: Cancel",
         }},
        {"brainstorming",
         [&]
         {
             // Built with the same caption, system menu and resizable border style that the
             // brainstorming tests use.
             return DialogTexts(BrainstormingDlg(frame.get(), wxID_ANY, wxDefaultPosition,
                                                 wxDefaultSize,
                                                 wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER));
         },
         {
             "caption: Brainstorming mode",
             "box: FIRST : Write down what you want to brainstorm :",
             "box: SECOND : Choose a shape :",
             // One radio button without label under each kind's picture.
             "radio: ",
             "radio: ",
             "radio: ",
             "radio: ",
             "radio: ",
             "box: THIRD : Enter your ideas as they come. Press \"Return\" to enter a new idea.",
             "button: Create shapes now",
             "button: Create a cluster now",
             "button: OK (Create shapes)",
             "button: Cancel",
         }},
    };
    // The case name is streamed into the failure message to tell which dialog differed.
    for (const auto& c : cases)
        EXPECT_EQ(c.read(), Sorted(c.expected)) << c.dialog;
}
