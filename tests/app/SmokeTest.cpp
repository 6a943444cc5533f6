/*
 * Checks that a newly built main window opens on one numbered page with a canvas; events are
 * pumped after Destroy so the deferred deletion runs.
 */
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include "TestUtil.h"
#include "app/HexlumeMain.h"
#include "canvas/HexlumeCanvas.h"

TEST(Smoke, FrameHasFirstPage)
{
    auto* frame = new HexlumeFrame(nullptr, wxID_ANY);
    ASSERT_NE(frame->m_notebook, nullptr);
    EXPECT_EQ(frame->m_notebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->m_notebook->GetPageText(0), "Hexlume Model  1");
    EXPECT_NE(frame->GetCurrentCanvas(), nullptr);
    frame->Destroy();
    PumpEvents(10);
}
