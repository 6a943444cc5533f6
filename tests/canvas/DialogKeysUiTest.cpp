// The link, note and properties dialogs answer the keyboard as GTK users
// expect: Return in a one-line field presses OK, Return in a text of several
// lines starts a new line, Escape cancels. Real key presses on shown dialogs
// (shown without a modal loop, which the tests cannot enter).
#include <gtest/gtest.h>

#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <memory>
#include <vector>

#include "CanvasFixture.h"
#include "canvas/LinkDlg.h"
#include "canvas/NoteDlg.h"
#include "canvas/PropertyDlg.h"
#include "shapes/Shape.h"

namespace
{

class DialogKeysTest : public LoneCanvasTest
{
protected:
    void SetUp() override
    {
        LoneCanvasTest::SetUp();
        m_shape = std::make_unique<Shape>(wxPoint(300, 300), 0, m_canvas);
        m_window->Show();
        ASSERT_TRUE(PumpUntil([&] { return m_canvas->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        m_shape.reset();
        LoneCanvasTest::TearDown();
    }

    // The buttons pressed on dlg (by the keys), as their ids.
    static std::shared_ptr<std::vector<int>> RecordButtons(wxDialog& dlg)
    {
        auto pressed = std::make_shared<std::vector<int>>();
        dlg.Bind(wxEVT_BUTTON,
                 [pressed](wxCommandEvent& event)
                 {
                     pressed->push_back(event.GetId());
                     event.Skip();
                 });
        return pressed;
    }

    // Shows dlg, puts the keyboard focus into field and presses key there;
    // the test then waits for what the key does.
    static void PressIn(wxDialog& dlg, wxWindow* field, int key)
    {
        dlg.Show();
        dlg.Raise();
        ASSERT_TRUE(PumpUntil([&] { return dlg.IsShownOnScreen(); }));
        PumpEvents(100);
        field->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));
        wxUIActionSimulator keys;
        keys.Char(key);
    }
    // After a key that closes dlg: it went, and nothing else came after.
    static bool Closed(wxDialog& dlg)
    {
        const bool closed = PumpUntil([&] { return !dlg.IsShown(); });
        PumpEvents(50);
        return closed;
    }

    std::unique_ptr<Shape> m_shape;
};

} // namespace

TEST_F(DialogKeysTest, ReturnInTheWebAddressPressesOkAndEscapeCancels)
{
    {
        LinkDlg dlg(m_canvas);
        // Showing the dialog fills its fields.
        dlg.m_linkType = 2;
        dlg.SetURL("https://typed.example");
        dlg.m_urlText->Show();
        const auto pressed = RecordButtons(dlg);
        PressIn(dlg, dlg.m_urlText, WXK_RETURN);
        EXPECT_TRUE(Closed(dlg));
        EXPECT_EQ(*pressed, std::vector<int>{wxID_OK});
        EXPECT_EQ(dlg.m_url, "https://typed.example");
    }
    {
        LinkDlg dlg(m_canvas);
        const auto pressed = RecordButtons(dlg);
        PressIn(dlg, dlg.m_localFileRadio, WXK_ESCAPE);
        EXPECT_TRUE(Closed(dlg));
        EXPECT_EQ(*pressed, std::vector<int>{wxID_CANCEL});
    }
}

TEST_F(DialogKeysTest, ReturnInANoteStartsANewLineAndEscapeCancels)
{
    NoteDlg dlg(m_canvas);
    dlg.m_note = "first";
    dlg.TransferDataToWindow();
    const auto pressed = RecordButtons(dlg);
    PressIn(dlg, dlg.m_noteText, WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return dlg.m_noteText->GetValue() == "first\n"; }))
        << dlg.m_noteText->GetValue();
    PumpEvents(50);
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_TRUE(pressed->empty());
    wxUIActionSimulator keys;
    keys.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !dlg.IsShown(); }));
    EXPECT_EQ(*pressed, std::vector<int>{wxID_CANCEL});
}

TEST_F(DialogKeysTest, PropertiesTakeReturnInTheIdeaAndPressOkFromTheLink)
{
    m_shape->m_text = "idea";
    PropertyDlg dlg(m_canvas, m_shape.get());
    dlg.m_ideaCtrl->SetInsertionPointEnd();
    const auto pressed = RecordButtons(dlg);
    PressIn(dlg, dlg.m_ideaCtrl, WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return dlg.m_ideaCtrl->GetValue() == "idea\n"; }))
        << dlg.m_ideaCtrl->GetValue();
    PumpEvents(50);
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_TRUE(pressed->empty());

    dlg.m_linkCtrl->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg.m_linkCtrl; }));
    wxUIActionSimulator keys;
    keys.Char(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !dlg.IsShown(); }));
    EXPECT_EQ(*pressed, std::vector<int>{wxID_OK});
    EXPECT_EQ(dlg.m_idea, "idea\n");

    PropertyDlg other(m_canvas, m_shape.get());
    const auto otherPressed = RecordButtons(other);
    PressIn(other, other.m_noteCtrl, WXK_ESCAPE);
    EXPECT_TRUE(Closed(other));
    EXPECT_EQ(*otherPressed, std::vector<int>{wxID_CANCEL});
}
