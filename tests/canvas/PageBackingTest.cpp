// The page's kept picture: a repaint the window system asks for copies it and
// draws no object; every change the page refreshes (the whole page or a
// part), a scroll or a new zoom gives, pixel for pixel, what a full direct
// paint gives; the frames of an animated zoom between the first and the last
// draw no object, and the last one is the full paint at the target zoom.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <functional>

#include "CanvasFixture.h"
#include "canvas/CommandIds.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"

namespace
{

class PageBackingTest : public LoneCanvasTest
{
protected:
    void SetUp() override
    {
        LoneCanvasTest::SetUp();
        // Until the window system has painted the window once, it is not on
        // the screen and Update paints nothing.
        bool painted = false;
        auto notePaint = [&](wxPaintEvent& event)
        {
            painted = true;
            event.Skip();
        };
        m_canvas->Bind(wxEVT_PAINT, notePaint);
        m_window->Show();
        const bool shown = PumpUntil(
            [&]
            {
                m_size = m_canvas->GetClientSize();
                return painted && m_size.x > 200 && m_size.y > 200;
            });
        ASSERT_TRUE(m_canvas->Unbind(wxEVT_PAINT, notePaint));
        ASSERT_TRUE(shown);
        Fill(m_canvas);
        // The window may have painted the empty page while it was shown.
        m_canvas->Refresh();
    }
    void TearDown() override
    {
        if (m_canvas)
            m_canvas->Destroy();
        m_canvas = nullptr;
        LoneCanvasTest::TearDown();
    }

    // A grid of hexagons and circles with texts, arrows between them.
    void Fill(HexlumeCanvas* page)
    {
        Shape* pLast = nullptr;
        for (int i = 0; i < 40; ++i)
        {
            const wxPoint centre(120 + (i % 8) * 170, 110 + (i / 8) * 160);
            Shape* pShape = nullptr;
            if (i % 3 == 2)
                pShape = new Logged<Circle>(&m_log, "circle", centre, page);
            else
                pShape = new Logged<Hex>(&m_log, "hex", centre, i % 2, page);
            pShape->m_text = wxString::Format("Idea %d with words", i);
            page->m_shapes.push_back(pShape);
            if (pLast)
            {
                auto* pArrow = new Arrow(pLast, pShape, 1 + i % 3);
                pArrow->m_canvas = page;
                pArrow->m_text = i % 2 ? wxString("label") : wxString();
                page->m_arrows.push_back(pArrow);
            }
            pLast = pShape;
        }
    }

    // What the paint handler shows for the whole window.
    wxImage PaintWindow()
    {
        wxBitmap bitmap(m_size.x, m_size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            m_canvas->PaintWindow(dc, wxRect(m_size));
        }
        return bitmap.ConvertToImage();
    }
    wxImage PaintDirectly() { return PaintToImage(m_canvas, m_size.x, m_size.y); }
    // The paints the page asks for until its picture is current (within a
    // count that no slow machine changes); what the last one shows.
    wxImage PaintUntilCurrent()
    {
        wxImage shown = PaintWindow();
        for (int paints = 1; !m_canvas->KeptPicture().IsCurrent() && paints < 1000; ++paints)
            shown = PaintWindow();
        return shown;
    }

    // The box of an object in window pixels, at zoom 1 with the view at the
    // page's origin, grown by what its pen, number and text may reach.
    static wxRect AreaOf(Shape* pShape) { return wxRect(pShape->m_rect).Inflate(40, 40); }

    std::vector<wxString> m_log;
    wxSize m_size;
};

TEST_F(PageBackingTest, AWindowSystemRepaintDrawsNoObject)
{
    const wxImage first = PaintWindow();
    ASSERT_TRUE(SamePixels(first, PaintDirectly()));
    m_log.clear();
    // As an overlay scrollbar fading asks, for the whole window and a strip.
    const wxImage again = PaintWindow();
    {
        wxBitmap bitmap(m_size.x, m_size.y, 24);
        wxMemoryDC dc(bitmap);
        m_canvas->PaintWindow(dc, wxRect(m_size.x - 20, 0, 20, m_size.y));
    }
    EXPECT_TRUE(m_log.empty()) << "objects drawn: " << m_log.size();
    EXPECT_TRUE(SamePixels(again, first));
}

// Each change is made with the refresh the program makes for it (or none,
// where the view itself changed); the window then shows what a full paint
// shows.
TEST_F(PageBackingTest, EveryChangeShowsAsAFullPaint)
{
    struct Case
    {
        const char* what;
        std::function<void(HexlumeCanvas*)> change;
    };
    const Case cases[] = {
        {"recoloured, that object refreshed",
         [](HexlumeCanvas* page)
         {
             Shape* pShape = page->m_shapes[9];
             pShape->m_fillColour = *wxRED;
             page->RefreshRect(AreaOf(pShape));
         }},
        {"moved, where it was and where it is refreshed",
         [](HexlumeCanvas* page)
         {
             Shape* pShape = page->m_shapes[10];
             wxRect area = AreaOf(pShape);
             pShape->Move(wxPoint(37, 21));
             pShape->RecomputeArrows();
             area.Union(AreaOf(pShape));
             for (Arrow* pArrow : pShape->m_arrows)
                 area.Union(wxRect(pArrow->m_rect).Inflate(40, 40));
             page->RefreshRect(area);
         }},
        {"two far apart refreshed, a text changed between them",
         [](HexlumeCanvas* page)
         {
             page->m_shapes[0]->m_text = "changed";
             page->m_shapes[0]->CalcTextRect();
             page->RefreshRect(AreaOf(page->m_shapes[0]));
             page->m_shapes[39]->m_fillColour = *wxGREEN;
             page->RefreshRect(AreaOf(page->m_shapes[39]));
         }},
        {"selected, the page refreshed",
         [](HexlumeCanvas* page)
         {
             page->Select(page->m_shapes[5]);
             page->Refresh();
         }},
        {"scrolled", [](HexlumeCanvas* page) { page->Scroll(3, 2); }},
        {"zoomed",
         [](HexlumeCanvas* page)
         {
             page->m_zoom = 0.75;
             page->SetScale(0.75, 0.75);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PaintWindow();
        c.change(m_canvas);
        const wxImage shown = PaintWindow();
        EXPECT_TRUE(SamePixels(shown, PaintDirectly()));
    }
}

// A new view drawn a few objects a paint: until the last, the window shows
// the picture of the view before moved and scaled, with a change refreshed
// meanwhile drawn over it within a paint or two; then it shows what a full
// paint shows, the change included.
TEST_F(PageBackingTest, ANewViewIsDrawnOverSeveralPaints)
{
    struct FewObjectsAPaint
    {
        FewObjectsAPaint() { PageBacking::SetBudget({0.0, 7}); }
        ~FewObjectsAPaint() { PageBacking::SetBudget({0.0, 0}); }
    } fewObjects;
    auto part = [](const wxImage& image, const wxRect& area) { return image.GetSubImage(area); };
    PaintUntilCurrent();

    struct Case
    {
        const char* what;
        std::function<void(HexlumeCanvas*)> change;
    };
    const Case cases[] = {
        {"zoomed out",
         [](HexlumeCanvas* page)
         {
             page->m_zoom = 0.6;
             page->SetScale(0.6, 0.6);
         }},
        {"scrolled", [](HexlumeCanvas* page) { page->Scroll(2, 3); }},
        {"zoomed in",
         [](HexlumeCanvas* page)
         {
             page->m_zoom = 1.3;
             page->SetScale(1.3, 1.3);
         }},
    };
    int changes = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_canvas->KeptPicture().IsCurrent());
        c.change(m_canvas);
        PageBacking::View view;
        view.size = m_size;
        view.zoom = m_canvas->m_zoom;
        view.origin = m_canvas->ViewOrigin();
        wxBitmap moved(m_size.x, m_size.y, 24);
        {
            wxMemoryDC dc(moved);
            ASSERT_TRUE(
                m_canvas->KeptPicture().DrawScaled(dc, view, m_canvas->GetBackgroundColour()));
        }
        const wxImage before = moved.ConvertToImage();

        m_log.clear();
        const wxImage first = PaintWindow();
        EXPECT_EQ(m_log.size(), 7u);
        EXPECT_TRUE(m_canvas->KeptPicture().HasPending());
        EXPECT_TRUE(SamePixels(first, before));

        // A shape well inside the window, recoloured and refreshed.
        auto toWindow = [&](const wxPoint& model)
        {
            return wxPoint(int(model.x * view.zoom) - view.origin.x,
                           int(model.y * view.zoom) - view.origin.y);
        };
        Shape* pChanged = nullptr;
        for (Shape* pShape : m_canvas->m_shapes)
        {
            const wxPoint centre = toWindow(pShape->GetCenter());
            if (wxRect(m_size).Deflate(80).Contains(centre))
                pChanged = pShape;
        }
        ASSERT_NE(pChanged, nullptr);
        pChanged->m_fillColour = *wxRED;
        pChanged->m_text = wxString::Format("changed meanwhile %d", ++changes);
        pChanged->CalcTextRect();
        m_canvas->RefreshModelArea(pChanged->GetPaintRect());
        const wxRect changedArea =
            wxRect(toWindow(pChanged->GetCenter()), wxSize(1, 1)).Inflate(20, 10);
        // Its part is drawn within the same budget, over the picture of the
        // view before, long before the new view is done.
        const wxImage changed = part(PaintDirectly(), changedArea);
        int paints = 1;
        wxImage shown;
        do
        {
            shown = PaintWindow();
            ++paints;
        } while (!SamePixels(part(shown, changedArea), changed) && paints < 4);
        EXPECT_TRUE(SamePixels(part(shown, changedArea), changed));
        EXPECT_TRUE(m_canvas->KeptPicture().HasPending());

        while (m_canvas->KeptPicture().HasPending() && paints < 100)
        {
            shown = PaintWindow();
            ++paints;
        }
        EXPECT_GT(paints, 3);
        EXPECT_FALSE(m_canvas->KeptPicture().HasPending());
        EXPECT_TRUE(SamePixels(shown, PaintDirectly()));
    }
}

// The window as the window system shows it: every paint it asks of the page
// (Update paints what is invalid at once) lands on a screen of its own, in
// the area painted only, as on the real window.
class ScreenOfThePage
{
public:
    explicit ScreenOfThePage(HexlumeCanvas* page)
        : m_page(page), m_screen(page->GetClientSize().x, page->GetClientSize().y, 24)
    {
        // Bound after the page's own handler, so run before it, in its place.
        m_page->Bind(wxEVT_PAINT, &ScreenOfThePage::OnPaint, this);
    }
    ~ScreenOfThePage() { m_page->Unbind(wxEVT_PAINT, &ScreenOfThePage::OnPaint, this); }

    // The paint of what is invalid now; whether there was any.
    bool PaintInvalid()
    {
        const int before = m_paints;
        m_page->Update();
        return m_paints != before;
    }
    // What the program does with no further input: the page draws on while
    // the program waits, and the window paints what it asked for, until
    // nothing more is asked (within a count that no slow machine changes).
    void Settle()
    {
        for (int round = 0; round < 10000; ++round)
        {
            const bool queued = wxTheApp->HasPendingEvents();
            wxTheApp->ProcessPendingEvents();
            const bool more = wxTheApp->ProcessIdle();
            if (!PaintInvalid() && !queued && !more)
                return;
        }
        ADD_FAILURE() << "the page never stopped asking for paints";
    }
    wxImage Shown() const { return m_screen.ConvertToImage(); }
    int Paints() const { return m_paints; }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC windowDc(m_page);
        wxRect area = m_page->GetUpdateRegion().GetBox();
        if (area.IsEmpty())
            area = wxRect(m_page->GetClientSize());
        wxMemoryDC dc(m_screen);
        m_page->PaintWindow(dc, area);
        ++m_paints;
    }

    HexlumeCanvas* m_page;
    wxBitmap m_screen;
    int m_paints = 0;
};

// A new view drawn over several paints, with events between them that the
// window paints before the page's own requests for more run (a part exposed,
// a change, a scroll, a hover, a second zoom): with no further input the page
// goes on until the window shows, everywhere, what a full paint shows.
TEST_F(PageBackingTest, ANewViewIsShownWholeWhateverComesBetweenItsPaints)
{
    struct FewObjectsAPaint
    {
        FewObjectsAPaint() { PageBacking::SetBudget({0.0, 3}); }
        ~FewObjectsAPaint() { PageBacking::SetBudget({0.0, 0}); }
    } fewObjects;
    ScreenOfThePage screen(m_canvas);
    // An overlay scrollbar fading: the window system repaints a strip of the
    // window, where the page changed nothing.
    const wxRect strip(m_size.x - 12, 0, 12, m_size.y);
    auto exposeStrip = [&] { m_canvas->wxScrolledWindow::Refresh(false, &strip); };

    struct Case
    {
        const char* what;
        std::function<void(HexlumeCanvas*)> between;
    };
    int step = 0;
    const Case cases[] = {
        {"nothing else", [](HexlumeCanvas*) {}},
        {"a shape recoloured",
         [&](HexlumeCanvas* page)
         {
             Shape* pShape = page->m_shapes[++step % page->m_shapes.size()];
             pShape->m_fillColour = wxColour(40 * (step % 6), 200, 90);
             page->RefreshModelArea(pShape->GetPaintRect());
         }},
        {"scrolled",
         [&](HexlumeCanvas* page)
         {
             if (++step % 4 == 0)
                 page->Scroll(step % 8 / 4, 1);
         }},
        {"hovered",
         [&](HexlumeCanvas* page)
         {
             ++step;
             wxMouseEvent move(wxEVT_MOTION);
             move.SetPosition(wxPoint(30 + 37 * (step % 30), 40 + 29 * (step % 20)));
             move.SetEventObject(page);
             page->ProcessWindowEvent(move);
         }},
        {"zoomed again",
         [&](HexlumeCanvas* page)
         {
             if (++step == 3)
                 page->ZoomOutAtMouse();
         }},
    };
    m_canvas->SetTool(ID_SELECTION);
    screen.Settle();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        step = 0;
        // A zoom by key, which the window paints whole.
        if (m_canvas->m_zoom > 1.0)
            m_canvas->ZoomOutAtMouse();
        else
            m_canvas->ZoomInAtMouse();
        ASSERT_TRUE(screen.PaintInvalid());
        ASSERT_TRUE(m_canvas->KeptPicture().HasPending());
        // The rest drawn only by paints that the events between ask for.
        for (int paint = 0; paint < 500 && m_canvas->KeptPicture().HasPending(); ++paint)
        {
            c.between(m_canvas);
            exposeStrip();
            screen.PaintInvalid();
        }
        screen.Settle();
        EXPECT_TRUE(m_canvas->KeptPicture().IsCurrent());
        EXPECT_TRUE(SamePixels(screen.Shown(), PaintDirectly()));
    }
}

// A change drawn a few objects a paint, with other changes and new views
// between its paints: until its part is drawn, the window shows the picture
// as it was there; in the end it shows what a full paint shows.
TEST_F(PageBackingTest, ChangesAreDrawnWithinTheBudgetWhateverComesBetween)
{
    struct FewObjectsAPaint
    {
        FewObjectsAPaint() { PageBacking::SetBudget({0.0, 4}); }
        ~FewObjectsAPaint() { PageBacking::SetBudget({0.0, 0}); }
    } fewObjects;
    using Change = std::function<void(HexlumeCanvas*, int)>;
    struct Case
    {
        const char* what;
        Change change;
        Change between;
    };
    auto selectAll = [](HexlumeCanvas* page, int) { page->Select(nullptr); };
    auto unselectAll = [](HexlumeCanvas* page, int) { page->Unselect(nullptr, false); };
    const Case cases[] = {
        {"everything selected", selectAll, [](HexlumeCanvas*, int) {}},
        {"everything unselected, a shape moving", unselectAll,
         [](HexlumeCanvas* page, int paint)
         {
             Shape* pShape = page->m_shapes[12];
             wxRect area = pShape->GetPaintRect();
             pShape->Move(wxPoint(paint % 2 ? 9 : -7, 5));
             for (Arrow* pArrow : pShape->m_arrows)
                 area.Union(pArrow->GetPaintRect());
             area.Union(pShape->GetPaintRect());
             for (Arrow* pArrow : pShape->m_arrows)
                 area.Union(pArrow->GetPaintRect());
             page->RefreshModelArea(area);
         }},
        {"everything selected, shapes clicked to the front", selectAll,
         [](HexlumeCanvas* page, int paint)
         {
             Shape* pShape = page->m_shapes[(paint * 7) % 20];
             page->BringToFront(pShape);
             page->RefreshModelArea(pShape->GetPaintRect());
         }},
        {"two far apart recoloured, shapes added and deleted",
         [](HexlumeCanvas* page, int)
         {
             for (Shape* pShape : {page->m_shapes[1], page->m_shapes[38]})
             {
                 pShape->m_fillColour = *wxBLUE;
                 page->RefreshModelArea(pShape->GetPaintRect());
             }
         },
         [](HexlumeCanvas* page, int paint)
         {
             if (paint == 2)
             {
                 wxArrayString texts;
                 texts.Add("Added between paints");
                 page->AddShapes(texts, ID_HEXAGON, false);
             }
             if (paint == 4)
                 page->DeleteShape(page->m_shapes[20]);
         }},
        {"everything unselected, scrolled and zoomed", unselectAll,
         [](HexlumeCanvas* page, int paint)
         {
             if (paint == 1)
                 page->Scroll(1, 2);
             if (paint == 3)
             {
                 page->m_zoom = 0.8;
                 page->SetScale(0.8, 0.8);
             }
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxImage before = PaintUntilCurrent();
        c.change(m_canvas, 0);
        EXPECT_TRUE(SamePixels(PaintWindow(), before));
        EXPECT_FALSE(m_canvas->KeptPicture().IsCurrent());
        for (int paint = 1; paint < 8; ++paint)
        {
            c.between(m_canvas, paint);
            PaintWindow();
        }
        EXPECT_TRUE(SamePixels(PaintUntilCurrent(), PaintDirectly()));
    }
}

// The first picture of a page (a model just opened on a page of its own) is
// drawn a few objects a paint like any other: the first paint draws no more
// than the budget, and whatever comes between the paints that follow (a
// change, the whole page refreshed, an object deleted, a scroll, a zoom), the
// window ends showing what a full paint shows.
TEST_F(PageBackingTest, TheFirstPictureIsDrawnOverSeveralPaints)
{
    struct FewObjectsAPaint
    {
        FewObjectsAPaint() { PageBacking::SetBudget({0.0, 5}); }
        ~FewObjectsAPaint() { PageBacking::SetBudget({0.0, 0}); }
    } fewObjects;
    struct Case
    {
        const char* what;
        std::function<void(HexlumeCanvas*)> between;
    };
    const Case cases[] = {
        {"nothing else", [](HexlumeCanvas*) {}},
        {"a shape drawn already recoloured",
         [](HexlumeCanvas* page)
         {
             Shape* pShape = page->m_shapes[1];
             pShape->m_fillColour = *wxRED;
             page->RefreshModelArea(pShape->GetPaintRect());
         }},
        {"everything selected", [](HexlumeCanvas* page) { page->Select(nullptr); }},
        {"the first shape deleted",
         [](HexlumeCanvas* page) { page->DeleteShape(page->m_shapes.front()); }},
        {"scrolled", [](HexlumeCanvas* page) { page->Scroll(1, 2); }},
        {"zoomed",
         [](HexlumeCanvas* page)
         {
             page->m_zoom = 0.7;
             page->SetScale(0.7, 0.7);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A page that never painted, the only one of its window.
        m_canvas->Destroy();
        m_canvas = new HexlumeCanvas(m_window);
        m_canvas->ApplyPreferences();
        m_window->SendSizeEvent();
        m_size = m_canvas->GetClientSize();
        ASSERT_GT(m_size.x, 200);
        ASSERT_GT(m_size.y, 200);
        Fill(m_canvas);
        m_log.clear();
        PaintWindow();
        EXPECT_EQ(m_log.size(), 5u) << "objects drawn by the first paint";
        EXPECT_TRUE(m_canvas->KeptPicture().HasPending());
        PaintWindow();
        c.between(m_canvas);
        EXPECT_TRUE(SamePixels(PaintUntilCurrent(), PaintDirectly()));
    }
}

// Keys that change nothing, and a press and release on the empty page with
// nothing selected, draw no object again.
TEST_F(PageBackingTest, InputThatChangesNothingDrawsNothing)
{
    m_canvas->SetTool(ID_SELECTION);
    PaintUntilCurrent();
    m_log.clear();
    for (const auto& [code, control] :
         {std::pair<int, bool>(WXK_SHIFT, false), {'Q', false}, {'C', true}, {WXK_F5, false}})
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetControlDown(control);
        key.SetEventObject(m_canvas);
        m_canvas->ProcessWindowEvent(key);
    }
    // Below the shapes, where nothing is drawn.
    const wxPoint empty(m_size.x / 2, m_size.y - 20);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
    {
        wxMouseEvent event(type);
        event.SetPosition(empty);
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        event.SetEventObject(m_canvas);
        m_canvas->ProcessWindowEvent(event);
    }
    const wxImage shown = PaintUntilCurrent();
    EXPECT_TRUE(m_log.empty()) << "objects drawn: " << m_log.size();
    EXPECT_TRUE(SamePixels(shown, PaintDirectly()));
}

// A click with the selection tool that selects another shape repaints where
// the old and the new selection are, and the window then shows what a full
// paint shows.
TEST_F(PageBackingTest, AClickRepaintsWhereTheSelectionChanged)
{
    m_canvas->SetTool(ID_SELECTION);
    auto click = [&](Shape* pShape)
    {
        wxPoint at(pShape->m_rect.x + pShape->m_rect.width / 2,
                   pShape->m_rect.y + pShape->m_rect.height / 2);
        m_canvas->LogicalToDevice(at);
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            event.SetEventObject(m_canvas);
            m_canvas->ProcessWindowEvent(event);
        }
    };
    click(m_canvas->m_shapes[1]);
    PaintWindow();
    // Each next to the one selected before, of the forty shapes of the page.
    for (int shape : {2, 3, 11})
    {
        SCOPED_TRACE(shape);
        m_log.clear();
        click(m_canvas->m_shapes[shape]);
        const wxImage shown = PaintWindow();
        EXPECT_LT(m_log.size(), 20u) << "most objects are not drawn again";
        EXPECT_EQ(m_canvas->m_selection, std::vector<Shape*>{m_canvas->m_shapes.back()});
        EXPECT_TRUE(SamePixels(shown, PaintDirectly()));
    }
}

TEST_F(PageBackingTest, ZoomFramesScaleTheKeptPictureAndTheLastIsExact)
{
    // A shape far out, so that the whole model shows at a zoom well below 1,
    // one that steps from zoom 1 by fractions of the way do not reach exactly.
    auto* pFar = new Hex(wxPoint(4 * m_size.x, 3 * m_size.y), 0, m_canvas);
    pFar->m_text = "Far out";
    m_canvas->m_shapes.push_back(pFar);
    PaintWindow();
    for (int tries = 0;; ++tries)
    {
        ASSERT_LT(tries, 200);
        m_canvas->ZoomToFit();
        m_canvas->m_zoomTimer.Stop();
        const double target = m_canvas->m_zoomTarget;
        if (1.0 + (target - 1.0) != target)
            break;
        pFar->Move(wxPoint(37, 0));
    }
    int frames = 0;
    bool anyDrawnBetween = false;
    wxImage last;
    while (m_canvas->m_zoomStep < m_canvas->m_zoomSteps)
    {
        wxTimerEvent tick(m_canvas->m_zoomTimer);
        m_canvas->ProcessWindowEvent(tick);
        m_log.clear();
        last = PaintWindow();
        const bool isLast = m_canvas->m_zoomStep == m_canvas->m_zoomSteps;
        if (!isLast)
            anyDrawnBetween = anyDrawnBetween || !m_log.empty();
        ++frames;
    }
    ASSERT_GT(frames, 2);
    EXPECT_FALSE(anyDrawnBetween) << "a frame between drew the model";
    EXPECT_FALSE(m_log.empty()) << "the last frame is a full paint";
    EXPECT_TRUE(SamePixels(last, PaintDirectly()));
    // The step that ends the animation keeps the zoom and the picture: the
    // picture is of the view the page shows, and no paint draws it again.
    const double lastZoom = m_canvas->m_zoom;
    wxTimerEvent tick(m_canvas->m_zoomTimer);
    m_canvas->ProcessWindowEvent(tick);
    EXPECT_EQ(m_canvas->m_zoom, lastZoom);
    EXPECT_EQ(m_canvas->KeptPicture().PictureView().zoom, m_canvas->m_zoom);
    m_log.clear();
    EXPECT_TRUE(SamePixels(PaintWindow(), last));
    EXPECT_TRUE(m_log.empty());
}

// A hexagon that counts how often it is asked where it may paint.
class AskedHex : public Hex
{
public:
    AskedHex(int* asked, const wxPoint& centre, HexlumeCanvas* page)
        : Hex(centre, 0, page), m_asked(asked)
    {
    }
    wxRect GetPaintRect(PaintReach reach) override
    {
        ++*m_asked;
        return Hex::GetPaintRect(reach);
    }

private:
    int* m_asked;
};

// Every step of a drag repaints where the dragged objects and their arrows
// were and are; the objects that stay where they are answer where they may
// paint once for the whole drag. Yet every step shows what a full paint
// shows: the dragged objects come into view from the right with their
// arrows and with the cluster of one of them, and between steps the page
// changes in other ways.
TEST_F(PageBackingTest, EveryStepOfADragShowsAsAFullPaint)
{
    const int right = m_size.x;
    // Beyond the window's right edge: a hexagon with an arrow to another one
    // further out, and a cluster of two hexagons.
    auto* pComing = new Hex(wxPoint(right + 150, 300), 0, m_canvas);
    auto* pFar = new Hex(wxPoint(right + 450, 330), 0, m_canvas);
    auto* pNext = new Hex(wxPoint(right + 150, 60), 0, m_canvas);
    pComing->m_text = "Coming";
    pFar->m_text = "Far";
    pNext->m_text = "Next";
    for (Shape* pShape : {pComing, pFar, pNext})
        m_canvas->m_shapes.push_back(pShape);
    auto* pArrow = new Arrow(pComing, pFar, 3);
    pArrow->m_canvas = m_canvas;
    m_canvas->m_arrows.push_back(pArrow);
    auto* pCluster = new Cluster(wxPoint(right + 60, 560), 2, m_canvas);
    pCluster->InitDefaults();
    pCluster->m_rect = wxRect(right + 60, 560, 460, 200);
    pCluster->m_text = "A cluster";
    Hex* pMembers[2] = {};
    for (int m = 0; m < 2; ++m)
    {
        pMembers[m] = new Hex(wxPoint(right + 180 + m * 220, 660), 0, m_canvas);
        pMembers[m]->m_text = wxString::Format("Member %d", m);
        pMembers[m]->m_cluster = pCluster;
        pMembers[m]->m_isClustered = true;
        pCluster->m_members.push_back(pMembers[m]);
    }
    m_canvas->m_clusters.push_back(pCluster);
    int asked = 0;
    auto* pStays = new AskedHex(&asked, wxPoint(300, 880), m_canvas);
    pStays->m_text = "Stays";
    m_canvas->m_shapes.push_back(pStays);
    // An arrow across the window that sweeps over it as its tail comes in.
    auto* pSweeping = new Arrow(pComing, pStays, 1);
    pSweeping->m_canvas = m_canvas;
    m_canvas->m_arrows.push_back(pSweeping);

    // A shape of the grid, the one coming and a cluster member go together.
    m_canvas->SetTool(ID_SELECTION);
    for (Shape* pShape :
         {m_canvas->m_shapes[10], static_cast<Shape*>(pComing), static_cast<Shape*>(pMembers[0])})
        m_canvas->Select(pShape);
    m_canvas->m_draggedShape = pComing;
    m_canvas->m_dragging = true;
    m_canvas->m_lastPoint = wxPoint(900, 500);
    auto dragStep = [&]
    {
        wxMouseEvent move(wxEVT_MOTION);
        move.m_leftDown = true;
        move.SetPosition(m_canvas->m_lastPoint - wxPoint(200, 0));
        move.SetEventObject(m_canvas);
        m_canvas->ProcessWindowEvent(move);
    };

    struct Case
    {
        const char* what;
        std::function<void(HexlumeCanvas*)> between;
    };
    const Case cases[] = {
        {"a step", [](HexlumeCanvas*) {}},
        {"another step", [](HexlumeCanvas*) {}},
        {"a shape beyond the edge selected", [&](HexlumeCanvas* page) { page->Select(pNext); }},
        {"a shape that stays moved into view by a command",
         [&](HexlumeCanvas* page)
         {
             pFar->Move(wxPoint(-500, 120));
             page->PushUndo();
             page->Refresh();
         }},
        {"a shape that stays brought to the front",
         [](HexlumeCanvas* page)
         {
             page->BringToFront(page->m_shapes[4]);
             page->Refresh();
         }},
        {"shapes added",
         [](HexlumeCanvas* page)
         {
             wxArrayString texts;
             texts.Add("Added one");
             texts.Add("Added two");
             page->AddShapes(texts, ID_HEXAGON, false);
         }},
        {"zoomed",
         [](HexlumeCanvas* page)
         {
             page->m_zoom = 0.9;
             page->SetScale(0.9, 0.9);
         }},
        {"moved by an arrow key",
         [](HexlumeCanvas* page)
         {
             wxKeyEvent key(wxEVT_KEY_DOWN);
             key.m_keyCode = WXK_RIGHT;
             key.SetEventObject(page);
             page->ProcessWindowEvent(key);
         }},
        {"the member's cluster selected too", [&](HexlumeCanvas* page) { page->Select(pCluster); }},
        {"a last step", [](HexlumeCanvas*) {}},
    };
    PaintWindow();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.between(m_canvas);
        dragStep();
        EXPECT_TRUE(SamePixels(PaintWindow(), PaintDirectly()));
    }
    // Asked while the page was as it is now: a step alone asks it nothing.
    asked = 0;
    dragStep();
    PaintWindow();
    EXPECT_EQ(asked, 0);
    m_canvas->m_dragging = false;
}

} // namespace
