// The ribbon bar: what it is built of, the handlers of its own controls, the
// states the update handler keeps on it, and a ribbon that cannot be built.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "DialogExpect.h"
#include "FakeShapeHost.h"
#include "FrameTestUtil.h"
#include "app/HexlumeRibbon.h"
#include "app/RibbonPictures.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"
#include "shapes/ShapeClipboard.h"

namespace
{

// Where each picture is shown, hence its size.
wxSize PictureSize(RibbonPicture which)
{
    // Any picture without a case here gets 32 x 32, which OnABar reads as a bar button's size. A
    // picture of any other size needs its own case, or the size test fails for it.
    switch (which)
    {
    // These five are drawn at 16 x 16 and still count as bar pictures in OnABar, so a 16-pixel
    // small picture is expected for each of them as well.
    case RibbonPicture::Undo:
    case RibbonPicture::Redo:
    case RibbonPicture::Reorganise:
    case RibbonPicture::ShowIcons:
    case RibbonPicture::ShowNumbers:
        return {16, 16};
    // Colour toggles, cluster buttons and connector buttons are 24 x 24. OnABar rejects that size,
    // so MakeRibbonSmallPicture must give a bitmap that is not ok for each of these.
    case RibbonPicture::ShapeColour:
    case RibbonPicture::TextColour:
    case RibbonPicture::Group:
    case RibbonPicture::Uncluster:
    case RibbonPicture::Ungroup:
    case RibbonPicture::StraightArrow:
    case RibbonPicture::StairsArrow:
    case RibbonPicture::CurvedArrow:
        return {24, 24};
    // 30 x 30 is the only size of its kind, and OnABar lists it on purpose so that Full screen
    // keeps a 16-pixel picture.
    case RibbonPicture::FullScreen:
        return {30, 30};
    // The horizontal alignments are two pixels wider than they are tall.
    case RibbonPicture::AlignLeft:
    case RibbonPicture::AlignCenter:
    case RibbonPicture::AlignRight:
        return {24, 22};
    // The vertical alignments are the reverse: two pixels taller than they are wide.
    case RibbonPicture::AlignTop:
    case RibbonPicture::AlignMiddle:
    case RibbonPicture::AlignBottom:
        return {22, 24};
    default:
        return {32, 32};
    }
}

// Pictures of controls that are not ribbon buttons have no 16-pixel drawing.
bool OnABar(RibbonPicture which)
{
    // A picture counts as a bar button's by its size alone. For example, AlignTop is 22 x 24,
    // matches none of the three sizes, and so is expected to have no valid small picture.
    const wxSize size = PictureSize(which);
    return size == wxSize(32, 32) || size == wxSize(30, 30) || size == wxSize(16, 16);
}

// The ids of a bar's buttons, in order.
std::vector<int> ButtonIds(const wxRibbonButtonBar* bar)
{
    // GetItem walks the buttons in the bar's own order, so the result can be compared with an
    // ordered list of ids.
    std::vector<int> ids;
    for (size_t i = 0; i < bar->GetButtonCount(); ++i)
        ids.push_back(bar->GetItemId(bar->GetItem(i)));
    return ids;
}

// Only direct children of the page that are panels are kept, in the page's child order, which the
// tests compare with the panel order they expect.
std::vector<wxRibbonPanel*> Panels(wxRibbonPage* page)
{
    std::vector<wxRibbonPanel*> panels;
    for (wxWindow* child : page->GetChildren())
        if (auto* panel = wxDynamicCast(child, wxRibbonPanel))
            panels.push_back(panel);
    return panels;
}

// Searches depth first and keeps a parent before its descendants. A control that matches is still
// searched, so a T nested inside another T is found too.
template <class T> std::vector<T*> ChildrenOf(wxWindow* parent)
{
    std::vector<T*> found;
    for (wxWindow* child : parent->GetChildren())
    {
        if (auto* control = dynamic_cast<T*>(child))
            found.push_back(control);
        // Recurses into every child, matched or not, so controls inside plain containers of a
        // panel are reached.
        for (T* deeper : ChildrenOf<T>(child))
            found.push_back(deeper);
    }
    return found;
}

// One ribbon button as the user meets it: where it is, its id, the label it
// shows, how it reacts to a click and the help its tooltip gives.
struct ButtonRow
{
    // page and panel are the labels of the windows holding the bar, not names stored on the
    // button.
    wxString page;
    wxString panel;
    int id;
    wxString label;
    // Holds KindName's text rather than the enum, so a mismatch prints as a readable word through
    // PrintTo.
    wxString kind;
    wxString help;
    // All six fields must agree. EXPECT_EQ on rows needs this operator.
    bool operator==(const ButtonRow& other) const
    {
        return page == other.page && panel == other.panel && id == other.id &&
               label == other.label && kind == other.kind && help == other.help;
    }
};

// googletest finds this overload by argument-dependent lookup and uses it to print rows in failure
// messages. Without it, rows would print as raw bytes.
void PrintTo(const ButtonRow& row, std::ostream* os)
{
    *os << "{" << row.page.utf8_string() << " / " << row.panel.utf8_string() << ", " << row.id
        << ", \"" << row.label.utf8_string() << "\", " << row.kind.utf8_string() << ", \""
        << row.help.utf8_string() << "\"}";
}

// Names the four kinds the bar knows. Any other value still prints, as its number, so a failure
// stays readable.
wxString KindName(wxRibbonButtonKind kind)
{
    switch (kind)
    {
    case wxRIBBON_BUTTON_NORMAL:
        return "normal";
    case wxRIBBON_BUTTON_TOGGLE:
        return "toggle";
    case wxRIBBON_BUTTON_HYBRID:
        return "hybrid";
    case wxRIBBON_BUTTON_DROPDOWN:
        return "dropdown";
    // An unknown kind becomes "kind N", which never equals any kind written in the expected table.
    default:
        return wxString::Format("kind %d", int(kind));
    }
}

// The toolkit's bar keeps each button's kind and label to itself, but hands
// them to its art provider whenever it measures the button: this provider
// notes them and measures as the bar's own does.
class MeasureRecorder : public wxRibbonDefaultArtProvider
{
public:
    // The measurer is not owned and must outlive the recorder. KindsAndLabels passes the bar's own
    // provider, which stays alive on the bar.
    explicit MeasureRecorder(wxRibbonArtProvider* measurer) : m_measurer(measurer) {}

    // Notes the kind and label first, then forwards every argument unchanged, so the bar gets the
    // same sizes it would get from its own provider.
    bool GetButtonBarButtonSize(wxDC& dc, wxWindow* wnd, wxRibbonButtonKind kind,
                                wxRibbonButtonBarButtonState size, const wxString& label,
                                wxCoord text_min_width, wxSize bitmap_size_large,
                                wxSize bitmap_size_small, wxSize* button_size,
                                wxRect* normal_region, wxRect* dropdown_region) override
    {
        // One entry per call, so a bar that measures each button in three sizes leaves three
        // entries per button.
        m_measured.emplace_back(kind, label);
        return m_measurer->GetButtonBarButtonSize(dc, wnd, kind, size, label, text_min_width,
                                                  bitmap_size_large, bitmap_size_small, button_size,
                                                  normal_region, dropdown_region);
    }

    // Public so KindsAndLabels can read what was recorded once the bar has been measured.
    std::vector<std::pair<wxRibbonButtonKind, wxString>> m_measured;

private:
    // Not owned. It is only called through, never deleted.
    wxRibbonArtProvider* m_measurer;
};

// The kind and label of each button of a bar, in order, as the bar measures
// them when it is given an art provider (each button in three sizes).
std::vector<std::pair<wxRibbonButtonKind, wxString>> KindsAndLabels(wxRibbonButtonBar* bar)
{
    // The bar's current provider is kept so it can be put back, and so it does the real measuring
    // inside the recorder.
    wxRibbonArtProvider* own = bar->GetArtProvider();
    MeasureRecorder recorder(own);
    // Setting a provider makes the bar measure every button again through the recorder. This is
    // the only way the test reaches each button's kind and label.
    bar->SetArtProvider(&recorder);
    // Put back at once: the recorder is a local and must not stay on the bar after this function
    // returns.
    bar->SetArtProvider(own);
    std::vector<std::pair<wxRibbonButtonKind, wxString>> out;
    // Each button is measured three times in a row. For example, a bar of 7 buttons should leave
    // 21 entries, and the check below fails if it leaves any other count.
    const size_t sizes = 3;
    EXPECT_EQ(recorder.m_measured.size(), sizes * bar->GetButtonCount());
    // Steps one button at a time. Entries i, i+1 and i+2 belong to the same button.
    for (size_t i = 0; i < recorder.m_measured.size(); i += sizes)
    {
        // The bound on the vector's size keeps the last group in range when the count is not a
        // multiple of three. The three measurements of one button must carry the same kind and
        // label.
        for (size_t j = i + 1; j < i + sizes && j < recorder.m_measured.size(); ++j)
            EXPECT_EQ(recorder.m_measured[j], recorder.m_measured[i]) << "one button";
        // The first entry of each group stands for its button.
        out.push_back(recorder.m_measured[i]);
    }
    return out;
}

// The help string of a button: the bar shows it as its tooltip while the
// pointer is over the button.
wxString HelpOf(wxRibbonButtonBar* bar, int id)
{
    // An empty rectangle means the id is not on this bar, and the motion below would then hover
    // over nothing.
    const wxRect rect = bar->GetItemRect(id);
    EXPECT_FALSE(rect.IsEmpty()) << id;
    // The setting is saved and tooltips are forced on, so a disabled button (Paste with an empty
    // clipboard, for example) still reports its help. The setting is restored before returning.
    const bool disabledTips = bar->GetShowToolTipsForDisabled();
    bar->SetShowToolTipsForDisabled(true);
    // A motion at the centre of the button makes the bar take it as hovered and set that button's
    // help as the bar's tooltip.
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(rect.GetPosition() + rect.GetSize() / 2);
    move.SetEventObject(bar);
    bar->ProcessWindowEvent(move);
    const wxString help = bar->GetToolTipText();
    // Leaving the bar ends the hover, so the next query starts with no button hovered.
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(bar);
    bar->ProcessWindowEvent(leave);
    bar->SetShowToolTipsForDisabled(disabledTips);
    return help;
}

// Every button of every bar of the ribbon, page by page and panel by panel.
std::vector<ButtonRow> RibbonButtons(wxRibbonBar* ribbon)
{
    // Rows come page by page, panel by panel, bar by bar and button by button, the same order as
    // the expected table.
    std::vector<ButtonRow> rows;
    for (size_t p = 0; p < ribbon->GetPageCount(); ++p)
    {
        wxRibbonPage* page = ribbon->GetPage(p);
        for (wxRibbonPanel* panel : Panels(page))
            for (wxRibbonButtonBar* bar : ChildrenOf<wxRibbonButtonBar>(panel))
            {
                // Measuring through the recorder comes first, because that is where kinds and
                // labels are read.
                const auto kindsAndLabels = KindsAndLabels(bar);
                // Bounded by both counts, so a short list from KindsAndLabels, already reported
                // there, cannot index past its end.
                for (size_t i = 0; i < bar->GetButtonCount() && i < kindsAndLabels.size(); ++i)
                {
                    const int id = bar->GetItemId(bar->GetItem(i));
                    // Ids come from the bar, kind and label from the measurement, and help from a
                    // simulated hover.
                    rows.push_back({page->GetLabel(), panel->GetLabel(), id,
                                    kindsAndLabels[i].second, KindName(kindsAndLabels[i].first),
                                    HelpOf(bar, id)});
                }
            }
    }
    return rows;
}

// Makes the filter's pictures come out damaged while alive.
class DamagedPictures
{
public:
    // The list is captured by value, so the filter keeps its own copy after the argument is gone.
    // Any picture the filter answers true for is expected to come out not ok.
    explicit DamagedPictures(std::vector<RibbonPicture> damaged)
    {
        SetRibbonPictureFilter(
            [damaged](RibbonPicture which)
            { return std::find(damaged.begin(), damaged.end(), which) != damaged.end(); });
    }
    // Removing the filter lets later pictures, and later tests, be made undamaged. Only one filter
    // exists at a time, so two of these must not be alive together.
    ~DamagedPictures() { SetRibbonPictureFilter(nullptr); }
};

// Each test gets a fresh frame from FrameGuard, built with its ribbon and one page.
class RibbonTest : public testing::Test
{
protected:
    HexlumeCanvas* Page() { return m_frame->GetCurrentCanvas(); }
    // Deletes every notebook page, so the tests of what happens without a page have no current
    // page.
    void ClosePages() { m_frame->m_notebook->DeleteAllPages(); }

    // The shape is built at the rectangle's corner and then given the whole rectangle, so its size
    // is exactly the one asked for. It goes straight into m_shapes, with no undo step.
    Shape* AddRect(const wxRect& rect)
    {
        auto* pShape = new Shape(rect.GetPosition(), 0, Page());
        pShape->m_rect = rect;
        Page()->m_shapes.push_back(pShape);
        return pShape;
    }

    // A click on a ribbon button as its bar reports it (a toggle's state
    // already flipped by the bar).
    void ClickRibbon(wxRibbonButtonBar* bar, int id, bool checked = false)
    {
        // SetInt carries the checked state as the bar reports it after flipping a toggle. The
        // handlers read it from there.
        wxRibbonButtonBarEvent event(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar);
        event.SetEventObject(bar);
        event.SetInt(checked);
        bar->ProcessWindowEvent(event);
    }
    // A command event sent by one of the ribbon's ordinary controls.
    void ClickControl(wxWindow* control, wxEventType type, int id = wxID_NONE)
    {
        // The id defaults to the control's own id. Passing another id lets a bar report the item
        // chosen in its dropdown menu.
        wxCommandEvent event(type, id == wxID_NONE ? control->GetId() : id);
        event.SetEventObject(control);
        control->ProcessWindowEvent(event);
    }
    // The update event of id as the toolkit sends it from source at idle time.
    void Update(wxWindow* source, int id)
    {
        // Update events propagate up the parent chain like command events, so one sent from a bar
        // or button reaches the frame's handlers.
        wxUpdateUIEvent event(id);
        event.SetEventObject(source);
        source->ProcessWindowEvent(event);
    }

    // Returns the first panel with this label on any page, or nullptr when none has it.
    wxRibbonPanel* PanelNamed(const wxString& label)
    {
        for (size_t p = 0; p < m_frame->m_ribbon->GetPageCount(); ++p)
            for (wxRibbonPanel* panel : Panels(m_frame->m_ribbon->GetPage(p)))
                if (panel->GetLabel() == label)
                    return panel;
        return nullptr;
    }
    // The first control of type T with this id anywhere under the named panel, or nullptr.
    template <class T> T* ControlWithId(const wxString& panel, int id)
    {
        for (T* control : ChildrenOf<T>(PanelNamed(panel)))
            if (control->GetId() == id)
                return control;
        return nullptr;
    }
    // Every wxButton under the alignment panel in depth-first order. The tests take this order to
    // be Left, Center, Right, Top, Middle, Bottom.
    std::vector<wxButton*> AlignButtons() { return ChildrenOf<wxButton>(m_frame->m_alignPanel); }

    // What the toolkit does at idle time: every window, and every button of
    // every ribbon bar, asks for its update.
    void IdleUpdate() { m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE); }

    // Whether a press and release on the main part of a ribbon button reach
    // its handlers, as they do unless the bar holds the button disabled. The
    // click is caught there and runs no command.
    bool ClickReaches(wxRibbonButtonBar* bar, int id)
    {
        // A local catcher of clicks. Its flag tells whether the bar let the click through.
        struct Catcher
        {
            void OnClick(wxRibbonButtonBarEvent&) { reached = true; }
            bool reached = false;
        } catcher;
        // Bound to this id only, so clicks reported for any other button are not counted.
        bar->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &Catcher::OnClick, &catcher, id);
        const wxRect rect = bar->GetItemRect(id);
        // With an empty rectangle the mouse events land on no button and the result is false.
        EXPECT_FALSE(rect.IsEmpty()) << id;
        // The picture's corner is the main part in every layout.
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        {
            wxMouseEvent event(type);
            // Both the press and the release come at the same point. A press alone reports no
            // click.
            event.SetPosition(rect.GetPosition() + wxPoint(6, 6));
            event.SetEventObject(bar);
            bar->ProcessWindowEvent(event);
        }
        // Unbound before returning, because the catcher dies with this call and a later click
        // would otherwise reach it.
        bar->Unbind(wxEVT_RIBBONBUTTONBAR_CLICKED, &Catcher::OnClick, &catcher, id);
        return catcher.reached;
    }

    FrameGuard m_frame;
};

} // namespace

TEST(RibbonPictures, EachPictureHasTheSizeOfItsControlAndABarButtonsHaveA16PixelOne)
{
    // Every picture from index 0 to one below the count is tried.
    for (int i = 0; i < kRibbonPictureCount; ++i)
    {
        // The cast relies on pictures being numbered without gaps from 0 to kRibbonPictureCount -
        // 1.
        const auto which = RibbonPicture(i);
        SCOPED_TRACE(RibbonPictureName(which).utf8_string());
        const wxBitmap picture = MakeRibbonPicture(which);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), PictureSize(which));
        // Either a mask or an alpha channel counts as a transparent background.
        EXPECT_TRUE(picture.GetMask() || picture.HasAlpha()) << "a transparent background";
        const wxBitmap small = MakeRibbonSmallPicture(which);
        // A small picture exists exactly when OnABar says the picture belongs to a bar button. For
        // example, FullScreen at 30 x 30 has one and StraightArrow at 24 x 24 has none.
        EXPECT_EQ(small.IsOk(), OnABar(which));
        if (small.IsOk())
        {
            EXPECT_EQ(small.GetSize(), wxSize(16, 16));
        }
    }
    // Damage is set up after the loop so that the loop sees every picture whole. Damaging Copy
    // must leave Paste unaffected.
    DamagedPictures damaged({RibbonPicture::Copy});
    EXPECT_FALSE(MakeRibbonPicture(RibbonPicture::Copy).IsOk());
    EXPECT_FALSE(MakeRibbonSmallPicture(RibbonPicture::Copy).IsOk());
    EXPECT_TRUE(MakeRibbonPicture(RibbonPicture::Paste).IsOk());
}

TEST_F(RibbonTest, HasItsPagesPanelsAndButtonsInOrder)
{
    wxRibbonBar* ribbon = m_frame->m_ribbon;
    ASSERT_NE(ribbon, nullptr);
    // Three pages exactly, so the loop below can index the two fixed tables.
    ASSERT_EQ(ribbon->GetPageCount(), 3u);
    const std::vector<std::vector<wxString>> panels = {
        {"Shapes", "Actions", "Colours", "Cluster", "Connection"},
        {"New", "Open", "Save", "Magnet", "Print", "Brainstorming", "Develop/simplify",
         "Link and Note Icons", "Parameters"},
        {"Zoom", "Alignment"},
    };
    const wxString pages[] = {"Shapes", "Model", "Display"};
    for (size_t p = 0; p < 3; ++p)
    {
        EXPECT_EQ(ribbon->GetPage(p)->GetLabel(), pages[p]);
        std::vector<wxString> labels;
        for (wxRibbonPanel* panel : Panels(ribbon->GetPage(p)))
            labels.push_back(panel->GetLabel());
        EXPECT_EQ(labels, panels[p]);
    }

    // Each entry pairs a pointer to a frame member with the ids its bar must hold in order. The
    // member pointer lets one loop check every bar.
    const std::vector<std::pair<wxRibbonButtonBar * HexlumeFrame::*, std::vector<int>>> bars = {
        {&HexlumeFrame::m_shapesBar,
         {ID_HEXAGON, ID_FLAT_HEXAGON, ID_RECTANGLE, ID_ROUNDED_RECTANGLE, ID_CIRCLE, ID_FREE_TITLE,
          ID_LINE}},
        {&HexlumeFrame::m_actionsBar,
         {wxID_COPY, wxID_PASTE, ID_UNDO, ID_REDO, ID_SELECTION, ID_DELETE, ID_LINK, ID_BREAK_LINK,
          ID_ADD_NOTE, ID_ERASE_NOTE, ID_EDIT_PROPERTIES}},
        {&HexlumeFrame::m_clusterBar, {ID_CLUSTER}},
        {&HexlumeFrame::m_newBar, {ID_NEW, ID_NEW_WITH_SHAPES}},
        {&HexlumeFrame::m_openBar, {ID_OPEN, ID_OPEN_TEMPLATE, ID_IMPORT_TEXT}},
        {&HexlumeFrame::m_saveBar, {ID_SAVE, ID_SAVE_AS, ID_SAVE_PICTURE, ID_SAVE_TEXT}},
        {&HexlumeFrame::m_magnetBar, {ID_MAGNET}},
        {&HexlumeFrame::m_printBar, {wxID_PRINT, wxID_PREVIEW, ID_PAGE_SETUP}},
        {&HexlumeFrame::m_brainstormingBar, {ID_BRAINSTORMING, ID_ASK_AI}},
        {&HexlumeFrame::m_developBar, {ID_COLLAPSE, ID_EXPAND, ID_DISTILL}},
        {&HexlumeFrame::m_iconsBar, {ID_SHOW_ICONS, ID_SHOW_NUMBERS}},
        {&HexlumeFrame::m_zoomBar,
         {ID_FULL_SCREEN, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_FIT, ID_PANNING}},
    };
    for (const auto& [field, ids] : bars)
    {
        // ->* reads the named bar from this test's frame.
        wxRibbonButtonBar* bar = m_frame.get()->*field;
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(ButtonIds(bar), ids);
    }
    // The Parameters panel's bar is not kept.
    auto parameters = ChildrenOf<wxRibbonButtonBar>(PanelNamed("Parameters"));
    // The Parameters panel holds a single bar with the Parameters button alone.
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(ButtonIds(parameters[0]), std::vector<int>{ID_PARAMETERS});

    // The controls of the Colours, Cluster, Connection and Alignment panels.
    ASSERT_NE(m_frame->m_shapeColourToggle, nullptr);
    // Both colour toggles are kept by the frame and carry the command ids their handlers use.
    ASSERT_NE(m_frame->m_textColourToggle, nullptr);
    EXPECT_EQ(m_frame->m_shapeColourToggle->GetId(), ID_SHAPE_COLOUR);
    EXPECT_EQ(m_frame->m_textColourToggle->GetId(), ID_TEXT_COLOUR);
    // The shape colour toggle starts released, as the selection tool is current.
    EXPECT_FALSE(m_frame->m_shapeColourToggle->GetValue());
    auto pickers = ChildrenOf<wxColourPickerCtrl>(PanelNamed("Colours"));
    ASSERT_EQ(pickers.size(), 2u);
    // The first picker is the shape colour and the second the text colour. Both start at the
    // frame's preferences.
    EXPECT_EQ(pickers[0]->GetColour(), m_frame->m_shapeColour);
    EXPECT_EQ(pickers[1]->GetColour(), m_frame->m_textColour);
    EXPECT_EQ(pickers[0]->GetPickerCtrl()->GetToolTipText(), "Change default shape colour");
    EXPECT_EQ(pickers[1]->GetPickerCtrl()->GetToolTipText(), "Change text colour");
    ASSERT_NE(m_frame->m_gradientRadio, nullptr);
    EXPECT_EQ(m_frame->m_gradientRadio->GetLabel(), "Gradiant Colour");
    EXPECT_EQ(m_frame->m_solidRadio->GetLabel(), "Solid Colour");
    // Gradient is the starting fill style, so the solid radio is off.
    EXPECT_TRUE(m_frame->m_gradientRadio->GetValue());
    EXPECT_FALSE(m_frame->m_solidRadio->GetValue());

    // shown is false for Group and Ungroup: they exist in the panel but start hidden.
    const struct
    {
        int id;
        const char* tip;
        bool shown;
    } clusterButtons[] = {
        {ID_GROUP, "Group the selected shapes", false},
        {ID_UNCLUSTER, "Uncluster the selected cluster", true},
        {ID_UNGROUP, "Ungroup the selected group", false},
        {ID_REORGANISE, "Reorganise the shapes inside the selected cluster", true},
    };
    for (const auto& c : clusterButtons)
    {
        auto* button = ControlWithId<wxBitmapButton>("Cluster", c.id);
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(button->GetToolTipText(), c.tip);
        EXPECT_EQ(button->IsShown(), c.shown) << c.id;
    }
    for (int id : {ID_STRAIGHT_ARROW, ID_STAIRS_ARROW, ID_CURVED_ARROW})
        EXPECT_NE(ControlWithId<wxBitmapButton>("Connection", id), nullptr) << id;
    std::vector<int> alignIds;
    for (wxButton* button : AlignButtons())
    {
        alignIds.push_back(button->GetId());
        // Alignment buttons show a picture only, with no text.
        EXPECT_TRUE(button->GetLabel().empty());
        EXPECT_TRUE(button->GetBitmap().IsOk());
    }
    EXPECT_EQ(alignIds, (std::vector<int>{ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT,
                                          ID_ALIGN_TOP, ID_ALIGN_MIDDLE, ID_ALIGN_BOTTOM}));

    // What the frame shows once built: the selection tool and the icons.
    EXPECT_EQ(m_frame->m_tool, ID_SELECTION);
    // The selection tool's toggle starts pressed, and so does Show icons. Show numbers and the
    // magnet start released.
    EXPECT_TRUE(m_frame->IsRibbonButtonPressed(m_frame->m_actionsBar, ID_SELECTION));
    EXPECT_TRUE(m_frame->IsRibbonButtonPressed(m_frame->m_iconsBar, ID_SHOW_ICONS));
    EXPECT_FALSE(m_frame->IsRibbonButtonPressed(m_frame->m_iconsBar, ID_SHOW_NUMBERS));
    EXPECT_FALSE(m_frame->IsRibbonButtonPressed(m_frame->m_magnetBar, ID_MAGNET));
}

TEST_F(RibbonTest, EachButtonShowsItsLabelActsByItsKindAndGivesItsHelp)
{
    // Labels and help are compared exactly as the ribbon shows them. Most buttons of the Shapes
    // and Display pages give no help.
    const std::vector<ButtonRow> expected = {
        {"Shapes", "Shapes", ID_HEXAGON, "Hexagon", "toggle", ""},
        {"Shapes", "Shapes", ID_FLAT_HEXAGON, "Flat Hexagon", "toggle", ""},
        {"Shapes", "Shapes", ID_RECTANGLE, "Rectangle", "toggle", ""},
        {"Shapes", "Shapes", ID_ROUNDED_RECTANGLE, "Rounded Rect", "toggle", ""},
        {"Shapes", "Shapes", ID_CIRCLE, "Circle", "toggle", ""},
        {"Shapes", "Shapes", ID_FREE_TITLE, "Title", "toggle", ""},
        {"Shapes", "Shapes", ID_LINE, "Line", "hybrid", ""},
        {"Shapes", "Actions", wxID_COPY, "Copy", "normal", ""},
        {"Shapes", "Actions", wxID_PASTE, "Paste", "normal", ""},
        {"Shapes", "Actions", ID_UNDO, "Undo", "normal", ""},
        {"Shapes", "Actions", ID_REDO, "Redo", "normal", ""},
        {"Shapes", "Actions", ID_SELECTION, "Selection", "toggle", ""},
        {"Shapes", "Actions", ID_DELETE, "Delete", "toggle", ""},
        {"Shapes", "Actions", ID_LINK, "Link", "toggle", ""},
        {"Shapes", "Actions", ID_BREAK_LINK, "Break link", "toggle", ""},
        {"Shapes", "Actions", ID_ADD_NOTE, "Add a note", "toggle", ""},
        {"Shapes", "Actions", ID_ERASE_NOTE, "Delete a note", "toggle", ""},
        {"Shapes", "Actions", ID_EDIT_PROPERTIES, "Shape properties", "normal", ""},
        {"Shapes", "Cluster", ID_CLUSTER, "Cluster", "hybrid", ""},
        {"Model", "New", ID_NEW, "New", "normal", "Create a new empty model"},
        {"Model", "New", ID_NEW_WITH_SHAPES, "New with shapes", "normal",
         "Create a new model allready filled with shapes"},
        {"Model", "Open", ID_OPEN, "Open", "normal", "Open an existing model"},
        {"Model", "Open", ID_OPEN_TEMPLATE, "Open a template", "normal",
         "Open an existing template"},
        {"Model", "Open", ID_IMPORT_TEXT, "Import a text file", "normal",
         "Creates a model from a text file"},
        {"Model", "Save", ID_SAVE, "Save", "normal", "Save the current model"},
        {"Model", "Save", ID_SAVE_AS, "Save as", "normal",
         "Save the current model under one other name"},
        {"Model", "Save", ID_SAVE_PICTURE, "Save as picture", "hybrid",
         "Save the current model as an image"},
        {"Model", "Save", ID_SAVE_TEXT, "Save as text", "normal",
         "Save the current model as a text file"},
        {"Model", "Magnet", ID_MAGNET, "Snap", "toggle",
         "Toggle the magnet or snap to hexagon function."},
        {"Model", "Print", wxID_PRINT, "Print", "normal", "Print the current model"},
        {"Model", "Print", wxID_PREVIEW, "Print preview", "normal", "Preview the current model"},
        {"Model", "Print", ID_PAGE_SETUP, "Page set up", "normal", "Set up the page for printing"},
        {"Model", "Brainstorming", ID_BRAINSTORMING, "Brainstorming mode", "normal",
         "Begin a cession of Brainstorming"},
        {"Model", "Brainstorming", ID_ASK_AI, "Ask your AI", "normal", "Ask help from your AI"},
        {"Model", "Develop/simplify", ID_COLLAPSE, "Collapse", "normal",
         "Will simplify the current model, hiding shapes inside cluster"},
        {"Model", "Develop/simplify", ID_EXPAND, "Expand", "normal",
         "Will show every shapes inside their cluster"},
        {"Model", "Develop/simplify", ID_DISTILL, "Distill", "normal",
         "Will create a new model where every cluster is represented by one shape"},
        {"Model", "Link and Note Icons", ID_SHOW_ICONS, "Show link and note Icons", "toggle", ""},
        {"Model", "Link and Note Icons", ID_SHOW_NUMBERS, "Show numbers", "toggle", ""},
        {"Model", "Parameters", ID_PARAMETERS, "Parameters", "normal",
         "Change the default parameters of Hexlume"},
        {"Display", "Zoom", ID_FULL_SCREEN, "Full screen", "normal", ""},
        {"Display", "Zoom", ID_ZOOM_IN, "Zoom in", "normal", ""},
        {"Display", "Zoom", ID_ZOOM_OUT, "Zoom out", "normal", ""},
        {"Display", "Zoom", ID_ZOOM_FIT, "Zoom to fit", "normal", ""},
        {"Display", "Zoom", ID_PANNING, "Panning", "normal", ""},
    };
    ASSERT_NE(m_frame->m_ribbon, nullptr);
    const std::vector<ButtonRow> built = RibbonButtons(m_frame->m_ribbon);
    // The sizes are checked apart from the rows, and the loop stops at the shorter list, so a
    // missing or extra button is reported once while the rows before it are still compared.
    EXPECT_EQ(built.size(), expected.size());
    for (size_t i = 0; i < std::min(built.size(), expected.size()); ++i)
        EXPECT_EQ(built[i], expected[i]) << "button " << i;
}

TEST_F(RibbonTest, ThePanelsFitA1280PixelWindowAndTheWindowNeedsNoMoreThanItsOwnWidth)
{
    // Shown before sizing, so the frame and ribbon actually lay out at 1280 pixels.
    m_frame->Show();
    m_frame->SetSize(1280, 900);
    // The window is never made wider than it was built for by the ribbon.
    EXPECT_LE(m_frame->GetMinSize().x, 1200);
    // Each page is made active in turn, since only the active page lays its panels out.
    for (size_t p = 0; p < m_frame->m_ribbon->GetPageCount(); ++p)
    {
        m_frame->m_ribbon->SetActivePage(p);
        // Lets the size and layout events of the newly active page run before its rectangles are
        // read.
        PumpEvents(100);
        wxRibbonPage* page = m_frame->m_ribbon->GetPage(p);
        for (wxRibbonPanel* panel : Panels(page))
        {
            SCOPED_TRACE(panel->GetLabel().utf8_string());
            // A minimised panel would be folded into a single button, so no panel may need that at
            // this width.
            EXPECT_FALSE(panel->IsMinimised());
            EXPECT_LE(panel->GetRect().GetRight(), page->GetClientSize().x);
            for (wxWindow* child : panel->GetChildren())
            {
                // Hidden children, such as Group and Ungroup, are skipped: their rectangles say
                // nothing about the layout.
                if (child->IsShown())
                {
                    EXPECT_LE(child->GetRect().GetRight(), panel->GetClientSize().x)
                        << child->GetName().utf8_string();
                }
            }
        }
    }
}

TEST_F(RibbonTest, ToolTogglesShowTheCurrentToolAndAreSetOnlyWhenThatChanges)
{
    wxRibbonButtonBar* shapes = m_frame->m_shapesBar;
    wxRibbonButtonBar* actions = m_frame->m_actionsBar;

    // A click flips the toggle, then the command makes the tool current.
    ClickRibbon(shapes, ID_HEXAGON, true);
    // The click made the hexagon tool current on the page.
    EXPECT_EQ(Page()->m_tool, ID_HEXAGON);
    EXPECT_TRUE(m_frame->IsRibbonButtonPressed(shapes, ID_HEXAGON));
    // Only one tool toggle is pressed at a time, so Selection is released.
    EXPECT_FALSE(m_frame->IsRibbonButtonPressed(actions, ID_SELECTION));

    // A click on the current tool releases its toggle; the tool stays, and
    // the next update presses the toggle again.
    ClickRibbon(shapes, ID_HEXAGON, false);
    EXPECT_EQ(Page()->m_tool, ID_HEXAGON);
    EXPECT_FALSE(m_frame->IsRibbonButtonPressed(shapes, ID_HEXAGON));
    // The page's tool is still the hexagon, so its update presses the toggle again.
    Update(shapes, ID_HEXAGON);
    EXPECT_TRUE(m_frame->IsRibbonButtonPressed(shapes, ID_HEXAGON));

    // The colour toggles show their tool too.
    ClickControl(m_frame->m_textColourToggle, wxEVT_TOGGLEBUTTON);
    // The frame's tool follows the colour toggle.
    EXPECT_EQ(m_frame->m_tool, ID_TEXT_COLOUR);
    // The three updates follow the text colour tool now current: its toggle pressed, the shape
    // colour toggle and the hexagon released.
    Update(m_frame->m_textColourToggle, ID_TEXT_COLOUR);
    Update(m_frame->m_shapeColourToggle, ID_SHAPE_COLOUR);
    Update(shapes, ID_HEXAGON);
    EXPECT_TRUE(m_frame->m_textColourToggle->GetValue());
    EXPECT_FALSE(m_frame->m_shapeColourToggle->GetValue());
    EXPECT_FALSE(m_frame->IsRibbonButtonPressed(shapes, ID_HEXAGON));

    // States that hold already are not set again: updates come at every
    // idle time and each change repaints the bar.
    auto* recording = new StateBar(m_frame.get());
    // The recording bar is hidden. Only what it records, read through m_changes and m_pressed,
    // matters here.
    recording->Hide();
    // The update handlers now set states on the recording bar in place of the built one.
    m_frame->m_shapesBar = recording;
    Page()->SetTool(ID_CIRCLE);
    // Taken after SetTool, so the count excludes the changes that choosing the circle made.
    const int changes = recording->m_changes;
    // Five rounds of three ids make 15 updates, and none of them may change a state that already
    // holds.
    for (int i = 0; i < 5; ++i)
        for (int id : {ID_CIRCLE, ID_HEXAGON, ID_LINE})
            Update(m_frame.get(), id);
    EXPECT_EQ(recording->m_changes, changes);
    // The circle, the current tool, is recorded as pressed.
    EXPECT_TRUE(recording->m_pressed[ID_CIRCLE]);

    // With no page nothing is pressed or released.
    ClosePages();
    // Cleared, so any entry found afterwards comes from the update made without a page.
    recording->m_pressed.clear();
    Update(m_frame.get(), ID_HEXAGON);
    EXPECT_TRUE(recording->m_pressed.empty());
}

TEST_F(RibbonTest, AlignmentButtonsNeedTwoSelectedObjects)
{
    // Six buttons: three horizontal and three vertical alignments.
    std::vector<wxButton*> buttons = AlignButtons();
    ASSERT_EQ(buttons.size(), 6u);
    Shape* pFirst = AddRect(wxRect(0, 0, 100, 50));
    Shape* pSecond = AddRect(wxRect(200, 100, 60, 30));
    const struct
    {
        std::vector<Shape*> selection;
        bool enabled;
    } cases[] = {
        {{}, false},
        {{pFirst}, false},
        {{pFirst, pSecond}, true},
        {{pSecond}, false},
    };
    // The index also chooses which button sends the update: Left for the first case, Center for
    // the second, and so on.
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        // Plain shapes are set as the selection directly, with no click.
        Page()->m_selection = c.selection;
        // Any of the six update events sets all six buttons.
        Update(buttons[i], buttons[i]->GetId());
        for (wxButton* button : buttons)
            EXPECT_EQ(button->IsThisEnabled(), c.enabled)
                << c.selection.size() << " selected, button " << button->GetId();
    }

    // Without a page the buttons keep the state they had.
    Page()->m_selection = {pFirst, pSecond};
    // With two shapes selected, this update enables all six.
    Update(buttons[0], ID_ALIGN_LEFT);
    // The selection is cleared before closing, yet the buttons stay enabled: with no page the
    // update handler leaves them as they were.
    Page()->m_selection.clear();
    ClosePages();
    for (wxButton* button : buttons)
        Update(button, button->GetId());
    for (wxButton* button : buttons)
        EXPECT_TRUE(button->IsThisEnabled());

    // A click on one reaches the dispatcher, which aligns nothing now.
    ClickControl(buttons[3], wxEVT_BUTTON);
    // buttons[3] is the fourth in order, Top, and the dispatcher records its id even though
    // nothing is aligned.
    EXPECT_EQ(m_frame->m_lastCommand, ID_ALIGN_TOP);
}

TEST_F(RibbonTest, PasteClusterShapePropertiesAndDevelopFollowTheClipboardAndThePage)
{
    // Paste needs something on the shape clipboard; Cluster and Shape
    // properties need free shapes (a cluster's members are not free);
    // Collapse, Expand and Distill need clusters. The selection decides none
    // of them. With no page the first three keep their state and the last
    // three are disabled.
    struct Case
    {
        // Printed by SCOPED_TRACE to name the failing case.
        const char* state;
        // Whether a new page is opened for the case.
        bool page;
        // Rectangles added to the page, none of them in a cluster.
        int freeShapes;
        bool cluster;   // a cluster of one member
        bool selectAll; // every object of the page selected
        bool clipboard; // the shape clipboard holds a shape
        bool paste;
        bool clusterButton;
        bool properties;
        bool develop; // Collapse, Expand and Distill
    };
    // Each row is one state followed by the six expected results. For example, "no page after
    // that" keeps Paste, Cluster and Shape properties as the row before left them (all true),
    // while develop turns false.
    const Case cases[] = {
        {"an empty page", true, 0, false, false, false, false, false, false, false},
        {"an empty page, a shape copied", true, 0, false, false, true, true, false, false, false},
        {"a free shape", true, 1, false, false, false, false, true, true, false},
        {"two free shapes selected, a shape copied", true, 2, false, true, true, true, true, true,
         false},
        {"no page after that", false, 0, false, false, false, true, true, true, false},
        {"a cluster selected, no free shape", true, 0, true, true, false, false, false, false,
         true},
        {"no page after that, a shape copied", false, 0, false, false, true, false, false, false,
         false},
        {"a free shape and a cluster", true, 1, true, false, true, true, true, true, true},
    };
    // The copied shape belongs to a host that is not a page, so the clipboard's content does not
    // depend on the pages closed between cases.
    FakeShapeHost host;
    Shape copied(wxPoint(0, 0), 0, &host);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        // Every case starts with no page, then either keeps it that way or opens a fresh one.
        ClosePages();
        if (c.page)
        {
            // A new empty page made through the dispatcher, as the ribbon's New button would make
            // it.
            SendCommand(m_frame.get(), ID_NEW);
            ASSERT_NE(Page(), nullptr);
            for (int i = 0; i < c.freeShapes; ++i)
                Page()->AddRectangle(200 + 300 * i, 200, 0);
            if (c.cluster)
            {
                auto* pCluster = new Cluster(wxPoint(0, 0), 2, Page());
                pCluster->InitDefaults();
                pCluster->m_rect = wxRect(600, 600, 400, 300);
                // The member goes into the cluster only, not into m_shapes, so it is not counted
                // as a free shape.
                pCluster->AddMember(new Shape(wxPoint(650, 650), 0, Page()));
                Page()->m_clusters.push_back(pCluster);
            }
            if (c.selectAll)
            {
                // Every shape is selected, then every cluster, so the selection is shown to decide
                // none of the buttons.
                Page()->m_selection = Page()->m_shapes;
                for (Shape* pCluster : Page()->m_clusters)
                    Page()->m_selection.push_back(pCluster);
            }
        }
        // The clipboard is global and outlives each case, so it is set or cleared every time.
        if (c.clipboard)
            g_shapeClipboard.CopyShapes({&copied});
        else
            g_shapeClipboard.Clear();

        // One idle pass updates every button, setting all six states at once.
        IdleUpdate();
        const struct
        {
            wxRibbonButtonBar* bar;
            int id;
            bool enabled;
        } buttons[] = {
            {m_frame->m_actionsBar, wxID_PASTE, c.paste},
            {m_frame->m_clusterBar, ID_CLUSTER, c.clusterButton},
            {m_frame->m_actionsBar, ID_EDIT_PROPERTIES, c.properties},
            {m_frame->m_developBar, ID_COLLAPSE, c.develop},
            {m_frame->m_developBar, ID_EXPAND, c.develop},
            {m_frame->m_developBar, ID_DISTILL, c.develop},
        };
        for (const auto& b : buttons)
        {
            // Checked two ways: the state the bar holds, and whether a real press and release get
            // through to the button's handlers.
            EXPECT_EQ(m_frame->IsRibbonButtonEnabled(b.bar, b.id), b.enabled) << b.id;
            EXPECT_EQ(ClickReaches(b.bar, b.id), b.enabled) << b.id;
        }
    }
    // Cleared so the global clipboard does not carry a shape into other tests.
    g_shapeClipboard.Clear();
}

TEST_F(RibbonTest, TheIconToggleFlipsThePagesSwitchAndShowsItsNewState)
{
    wxRibbonButtonBar* icons = m_frame->m_iconsBar;
    Shape* pShape = AddRect(wxRect(0, 0, 50, 50));
    // Noted so the end of the test can show that neither toggle was dispatched.
    const int lastCommand = m_frame->m_lastCommand;

    // The toggle showed the other state before the click: it shows the
    // page's new state after it.
    const struct
    {
        bool shownBefore; // the toggle's state before the click
        bool pageAfter;
    } clicks[] = {{true, false}, {false, true}, {false, false}, {false, true}};
    for (const auto& c : clicks)
    {
        // Negated because the bar has already flipped the toggle before it reports the click.
        ClickRibbon(icons, ID_SHOW_ICONS, !c.shownBefore);
        EXPECT_EQ(Page()->m_showIcons, c.pageAfter);
        // The switch reaches the page's shapes as well, not only the page.
        EXPECT_EQ(pShape->m_showIcons, c.pageAfter);
        EXPECT_EQ(m_frame->IsRibbonButtonPressed(icons, ID_SHOW_ICONS), c.pageAfter);
    }

    ClickRibbon(icons, ID_SHOW_NUMBERS, true);
    EXPECT_TRUE(Page()->m_showNumbers);
    EXPECT_TRUE(m_frame->IsRibbonButtonPressed(icons, ID_SHOW_NUMBERS));
    ClickRibbon(icons, ID_SHOW_NUMBERS, false);
    EXPECT_FALSE(Page()->m_showNumbers);

    // Neither toggle reaches the dispatcher.
    EXPECT_EQ(m_frame->m_lastCommand, lastCommand);
}

TEST_F(RibbonTest, OnlyTheMainPartsOfTheHybridButtonsReachTheDispatcher)
{
    // No page, so that none of the commands opens a window.
    ClosePages();
    // dispatched is true for the main part of each hybrid button and false for the two icon
    // toggles, which have handlers of their own.
    const struct
    {
        wxRibbonButtonBar* HexlumeFrame::*bar;
        int id;
        bool dispatched;
    } cases[] = {
        {&HexlumeFrame::m_iconsBar, ID_SHOW_ICONS, false},
        {&HexlumeFrame::m_iconsBar, ID_SHOW_NUMBERS, false},
        {&HexlumeFrame::m_clusterBar, ID_CLUSTER, true},
        {&HexlumeFrame::m_saveBar, ID_SAVE_PICTURE, true},
        {&HexlumeFrame::m_shapesBar, ID_LINE, true},
    };
    for (const auto& c : cases)
    {
        // Reset for each case, so only that case's dispatch is read.
        m_frame->m_lastCommand = 0;
        // The checked state is left false, since only dispatch is under test here.
        ClickRibbon(m_frame.get()->*c.bar, c.id);
        EXPECT_EQ(m_frame->m_lastCommand, c.dispatched ? c.id : 0) << c.id;
    }
}

TEST_F(RibbonTest, DropDownMenusOfferTheirItemsAndTheirCommandsReachTheDispatcher)
{
    // Fills a fresh menu for one id and returns its items as id and label pairs, in order, after
    // checking each is a plain item with no help.
    auto items = [](int id)
    {
        wxMenu menu;
        HexlumeRibbon::FillDropDownMenu(menu, id);
        std::vector<std::pair<int, wxString>> out;
        for (wxMenuItem* item : menu.GetMenuItems())
        {
            EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
            EXPECT_TRUE(item->GetHelp().empty());
            out.emplace_back(item->GetId(), item->GetItemLabel());
        }
        return out;
    };
    using Items = std::vector<std::pair<int, wxString>>;
    EXPECT_EQ(items(ID_CLUSTER), (Items{{ID_CLUSTER_RECTANGLE, "Rectangle"},
                                        {ID_CLUSTER_ROUNDED, "Rounded rectangle"},
                                        {ID_CLUSTER_ELLIPSE, "Ellipse"}}));
    // TIFF is offered, PNG is not.
    EXPECT_EQ(items(ID_SAVE_PICTURE), (Items{{ID_SAVE_BMP, "Save as BMP picture"},
                                             {ID_SAVE_GIF, "Save as GIF picture"},
                                             {ID_SAVE_JPEG, "Save as JPEG picture"},
                                             {ID_SAVE_XPM, "Save as XPM picture"},
                                             {ID_SAVE_TIFF, "Save as TIFF picture"}}));
    EXPECT_EQ(items(ID_LINE), (Items{{ID_LINE_1PX, "1px"},
                                     {ID_LINE_2PX, "2px"},
                                     {ID_LINE_5PX, "5px"},
                                     {ID_LINE_10PX, "10px"}}));
    // Save has no dropdown, so its menu stays empty.
    EXPECT_TRUE(items(ID_SAVE).empty());

    // An item chosen in a menu shown by a bar rises to the dispatcher: the
    // TIFF item saves TIFF pictures, the line items set the width of lines.
    ClosePages();
    // Captures the log: none of these menu commands may warn without a page.
    LogCapture log;
    // A menu event raised on a bar, with the chosen item's id, rises through the parents to the
    // frame's dispatcher.
    ClickControl(m_frame->m_saveBar, wxEVT_MENU, ID_SAVE_TIFF);
    EXPECT_EQ(m_frame->m_pictureType, wxBITMAP_TYPE_TIFF);
    ClickControl(m_frame->m_shapesBar, wxEVT_MENU, ID_LINE_5PX);
    EXPECT_EQ(m_frame->m_lineWidth, 5);
    ClickControl(m_frame->m_clusterBar, wxEVT_MENU, ID_CLUSTER_ELLIPSE);
    // The ellipse item gives cluster shape 4, the same number the reorganise test gives its
    // ellipse cluster.
    EXPECT_EQ(m_frame->m_clusterShape, 4);
    EXPECT_EQ(log.Count(wxLOG_Warning), 0);
}

TEST_F(RibbonTest, SetSolidColourShowsTheStyleWithoutARadioEvent)
{
    // The page is set to gradient so any change made by SetSolidColour would show on it.
    Page()->m_solidColour = false;
    m_frame->SetSolidColour(true);
    EXPECT_TRUE(m_frame->m_solidColour);
    EXPECT_TRUE(m_frame->m_solidRadio->GetValue());
    EXPECT_FALSE(m_frame->m_gradientRadio->GetValue());
    // Lets any queued radio event run. The page is still gradient afterwards, so none was sent.
    PumpEvents(20);
    EXPECT_FALSE(Page()->m_solidColour) << "no page is touched";
    m_frame->SetSolidColour(false);
    // Setting it back turns the gradient radio on again.
    EXPECT_TRUE(m_frame->m_gradientRadio->GetValue());
    EXPECT_FALSE(m_frame->m_solidColour);
}

TEST_F(RibbonTest, TheFillStyleRadioButtonsSetTheFrameAndThePage)
{
    // Reset so the flag shows only what this click changes.
    Page()->m_modified = false;
    ClickControl(m_frame->m_solidRadio, wxEVT_RADIOBUTTON);
    EXPECT_TRUE(m_frame->m_solidColour);
    EXPECT_TRUE(Page()->m_solidColour);
    EXPECT_TRUE(Page()->m_modified) << "the fill style is saved with the model";

    Page()->m_modified = false;
    // A second click on the same style changes nothing, so the page stays unmodified.
    ClickControl(m_frame->m_solidRadio, wxEVT_RADIOBUTTON);
    EXPECT_FALSE(Page()->m_modified) << "no change";
    ClickControl(m_frame->m_gradientRadio, wxEVT_RADIOBUTTON);
    EXPECT_FALSE(Page()->m_solidColour);

    // Without a page only the frame's choice changes.
    ClosePages();
    // With no page the click still sets the frame's style.
    ClickControl(m_frame->m_solidRadio, wxEVT_RADIOBUTTON);
    EXPECT_TRUE(m_frame->m_solidColour);
}

TEST_F(RibbonTest, APickedColourIsForNewObjectsAndTheSelection)
{
    auto pickers = ChildrenOf<wxColourPickerCtrl>(PanelNamed("Colours"));
    ASSERT_EQ(pickers.size(), 2u);
    // Sends the colour-changed event without setting the picker's own colour first.
    auto pick = [](wxColourPickerCtrl* picker, const wxColour& colour)
    {
        wxColourPickerEvent event(picker, picker->GetId(), colour);
        picker->ProcessWindowEvent(event);
    };
    // Noted to show that picks change the page's colours and never the frame's preferences.
    const wxColour preference = m_frame->m_shapeColour;
    const wxColour textPreference = m_frame->m_textColour;
    Shape* pShape = AddRect(wxRect(0, 0, 50, 50));
    // Updated each round, so after the loop it holds the text colour from before the last pick,
    // (10, 20, 30).
    wxColour textBeforeLastPick;

    const struct
    {
        bool selected;
        int picker;
        wxColour colour;
    } cases[] = {
        {false, 0, *wxRED},
        {true, 0, *wxGREEN},
        {false, 1, *wxBLUE},
        {true, 1, wxColour(10, 20, 30)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.colour.GetAsString().utf8_string());
        // The rectangle is selected only in the rounds marked selected.
        Page()->m_selection = c.selected ? std::vector<Shape*>{pShape} : std::vector<Shape*>{};
        Page()->m_modified = false;
        const wxColour shapeFill = pShape->m_fillColour;
        const wxColour shapeText = pShape->m_textColour;
        textBeforeLastPick = shapeText;
        pick(pickers[c.picker], c.colour);
        const bool fill = c.picker == 0;
        // Whatever the selection, the page's colour for new objects takes the pick. The first
        // picker sets the fill and the second the text.
        EXPECT_EQ(fill ? Page()->m_fillColour : Page()->m_textColour, c.colour);
        if (c.selected)
        {
            // The selected shape is recoloured and the page marked modified. For example, the
            // second round turns the shape's fill green.
            EXPECT_EQ(fill ? pShape->m_fillColour : pShape->m_textColour, c.colour);
            EXPECT_TRUE(Page()->m_modified);
        }
        else
        {
            EXPECT_EQ(pShape->m_fillColour, shapeFill);
            EXPECT_EQ(pShape->m_textColour, shapeText);
            EXPECT_FALSE(Page()->m_modified);
        }
    }
    EXPECT_EQ(m_frame->m_shapeColour, preference);
    EXPECT_EQ(m_frame->m_textColour, textPreference);

    // Recolouring the selection is one undo step (which replaces the object).
    Page()->Undo();
    // Undo puts back a new object, so the colour is read through m_shapes rather than pShape.
    ASSERT_EQ(Page()->m_shapes.size(), 1u);
    EXPECT_EQ(Page()->m_shapes[0]->m_textColour, textBeforeLastPick);

    // Without a page a pick changes nothing.
    ClosePages();
    // Without a page the pick changes no preference.
    pick(pickers[0], *wxCYAN);
    EXPECT_EQ(m_frame->m_shapeColour, preference);
}

TEST_F(RibbonTest, ThePickersShowTheColoursOfTheCurrentPage)
{
    auto pickers = ChildrenOf<wxColourPickerCtrl>(PanelNamed("Colours"));
    ASSERT_EQ(pickers.size(), 2u);
    EXPECT_EQ(pickers[0], m_frame->m_shapeColourPicker);
    EXPECT_EQ(pickers[1], m_frame->m_textColourPicker);
    // This pick also sets the picker's own colour, as a user's choice would, before sending the
    // event.
    auto pick = [](wxColourPickerCtrl* picker, const wxColour& colour)
    {
        picker->SetColour(colour);
        wxColourPickerEvent event(picker, picker->GetId(), colour);
        picker->ProcessWindowEvent(event);
    };
    const wxColour orange(255, 165, 0);
    const wxColour brown(120, 60, 10);
    HexlumeCanvas* pageA = Page();
    pick(pickers[0], orange);
    pick(pickers[1], brown);
    // Page A now carries the picked fill.
    ASSERT_EQ(pageA->m_fillColour, orange);

    // A new page starts from the preferences, and the pickers say so.
    m_frame->OnNewModel();
    HexlumeCanvas* pageB = Page();
    ASSERT_NE(pageB, pageA);
    EXPECT_EQ(pageB->m_fillColour, m_frame->m_shapeColour);
    // The pickers are set from the new page when it becomes current.
    EXPECT_EQ(pickers[0]->GetColour(), pageB->m_fillColour);
    EXPECT_EQ(pickers[1]->GetColour(), pageB->m_textColour);

    // Back and forth between the pages; showing a colour changes no page.
    const int indexA = m_frame->m_notebook->GetPageIndex(pageA);
    // Indexes are looked up by page, so switching does not depend on the order of tabs.
    const int indexB = m_frame->m_notebook->GetPageIndex(pageB);
    // Switching tabs sets the pickers from the page now current.
    m_frame->m_notebook->SetSelection(indexA);
    EXPECT_EQ(pickers[0]->GetColour(), orange);
    EXPECT_EQ(pickers[1]->GetColour(), brown);
    m_frame->m_notebook->SetSelection(indexB);
    EXPECT_EQ(pickers[0]->GetColour(), m_frame->m_shapeColour);
    EXPECT_EQ(pickers[1]->GetColour(), m_frame->m_textColour);
    EXPECT_EQ(pageA->m_fillColour, orange);
    // Only the pickers change: page B is not modified by being shown.
    EXPECT_FALSE(pageB->m_modified);

    // An opened model is a new page of its own colours too.
    m_frame->m_notebook->SetSelection(indexA);
    // The temporary folder holds the model file written below.
    TempDir dir;
    wxString path = dir.File("opened.hxm");
    // A canvas made by the frame writes a model file with its starting colours. It is destroyed
    // before the result is checked, so a failed save still leaves no canvas behind.
    HexlumeCanvas* writer = m_frame->CreateCanvas();
    const bool written = writer->SaveModel(path);
    writer->Destroy();
    ASSERT_TRUE(written);
    // The file opens in a page of its own, which becomes the current page.
    m_frame->OpenModelInNewPage(path);
    HexlumeCanvas* opened = Page();
    ASSERT_NE(opened, pageA);
    EXPECT_EQ(pickers[0]->GetColour(), opened->m_fillColour);
    // The file was written by a fresh canvas, so its fill is expected to equal the preference.
    EXPECT_EQ(pickers[0]->GetColour(), m_frame->m_shapeColour);
}

TEST_F(RibbonTest, TheColourTogglesTakeTheirToolAndRecolourTheSelection)
{
    Shape* pShape = AddRect(wxRect(0, 0, 50, 50));
    Page()->m_fillColour = *wxRED;
    Page()->m_textColour = *wxGREEN;
    // Whether the toggle was pressed or not before the click makes no difference: each click takes
    // the tool and recolours the selection.
    for (bool pressed : {true, false})
    {
        m_frame->m_shapeColourToggle->SetValue(pressed);
        Page()->m_selection = {pShape};
        // The fill is reset to white so each round shows the recolour to the page's red.
        pShape->m_fillColour = *wxWHITE;
        ClickControl(m_frame->m_shapeColourToggle, wxEVT_TOGGLEBUTTON);
        EXPECT_EQ(m_frame->m_tool, ID_SHAPE_COLOUR);
        EXPECT_EQ(Page()->m_tool, ID_SHAPE_COLOUR);
        // The selection takes the page's fill colour, not the frame's preference.
        EXPECT_EQ(pShape->m_fillColour, *wxRED) << "pressed " << pressed;
    }
    ClickControl(m_frame->m_textColourToggle, wxEVT_TOGGLEBUTTON);
    EXPECT_EQ(m_frame->m_tool, ID_TEXT_COLOUR);
    // The text toggle recolours the selection's text with the page's text colour.
    EXPECT_EQ(pShape->m_textColour, *wxGREEN);

    // Without a page the frame's tool still changes.
    ClosePages();
    // With no page the frame's own tool still changes.
    ClickControl(m_frame->m_shapeColourToggle, wxEVT_TOGGLEBUTTON);
    EXPECT_EQ(m_frame->m_tool, ID_SHAPE_COLOUR);
}

TEST_F(RibbonTest, ClusterButtonsLeaveTheSelectionToolAndConnectorButtonsTakeTheirTool)
{
    HexlumeCanvas* page = Page();
    // A cluster of one member. The member is also in the page's shape list, through AddRect.
    auto* pCluster = new Cluster(wxPoint(0, 0), 2, page);
    pCluster->InitDefaults();
    pCluster->m_rect = wxRect(600, 600, 400, 300);
    Shape* pMember = AddRect(wxRect(650, 650, 100, 80));
    pCluster->AddMember(pMember);
    page->m_clusters.push_back(pCluster);

    // Each button is clicked with a selection it can act on. Ungroup gets an empty one, and
    // Uncluster dissolves the cluster.
    const struct
    {
        int id;
        std::vector<Shape*> selection;
    } cases[] = {
        {ID_REORGANISE, {pCluster}},
        {ID_UNGROUP, {}},
        {ID_UNCLUSTER, {pCluster}},
        {ID_GROUP, {pMember}},
    };
    for (const auto& c : cases)
    {
        // The hexagon is made current before each click, so the return to the selection tool is
        // visible.
        page->SetTool(ID_HEXAGON);
        page->m_selection = c.selection;
        ClickControl(ControlWithId<wxBitmapButton>("Cluster", c.id), wxEVT_BUTTON);
        EXPECT_EQ(page->m_tool, ID_SELECTION) << c.id;
        EXPECT_EQ(m_frame->m_tool, ID_SELECTION) << c.id;
    }
    EXPECT_TRUE(page->m_clusters.empty()) << "Uncluster dissolved the cluster";

    const int connectors[] = {ID_STRAIGHT_ARROW, ID_STAIRS_ARROW, ID_CURVED_ARROW};
    for (int id : connectors)
    {
        // Reset, so a dispatch would show as a non-zero id.
        m_frame->m_lastCommand = 0;
        ClickControl(ControlWithId<wxBitmapButton>("Connection", id), wxEVT_BUTTON);
        EXPECT_EQ(page->m_tool, id);
        EXPECT_EQ(m_frame->m_lastCommand, 0) << "not through the dispatcher";
    }

    // With no page open none of them does anything (nor shows a box).
    ClosePages();
    // Set on the frame so that any change made without a page would show.
    m_frame->m_tool = ID_HEXAGON;
    for (int id : {ID_GROUP, ID_UNCLUSTER, ID_UNGROUP, ID_REORGANISE})
        ClickControl(ControlWithId<wxBitmapButton>("Cluster", id), wxEVT_BUTTON);
    for (int id : connectors)
        ClickControl(ControlWithId<wxBitmapButton>("Connection", id), wxEVT_BUTTON);
    // Without a page none of the seven buttons changed the frame's tool.
    EXPECT_EQ(m_frame->m_tool, ID_HEXAGON);
}

// Reorganise packs the members of every selected cluster anew, side by side
// from the first one, and fits each cluster around them with a margin: 60,
// or 100 for an ellipse. Clusters not selected are left as they are.
TEST_F(RibbonTest, ReorganisePacksTheMembersOfEachSelectedCluster)
{
    HexlumeCanvas* page = Page();
    // The cluster's box starts 100 above and to the left of the first member and measures 1200 x
    // 800, far from fitted. Both members go into the page and into the cluster.
    auto addCluster = [&](int shape, const wxRect& first, const wxRect& second)
    {
        auto* pCluster = new Cluster(wxPoint(0, 0), shape, page);
        pCluster->InitDefaults();
        pCluster->m_rect = wxRect(first.x - 100, first.y - 100, 1200, 800);
        for (const wxRect& rect : {first, second})
            pCluster->AddMember(AddRect(rect));
        page->m_clusters.push_back(pCluster);
        return pCluster;
    };
    Cluster* pRounded = addCluster(2, wxRect(100, 100, 120, 80), wxRect(700, 500, 60, 40));
    Cluster* pEllipse = addCluster(4, wxRect(1500, 100, 100, 90), wxRect(2000, 600, 100, 90));
    Cluster* pAside = addCluster(3, wxRect(100, 1500, 100, 80), wxRect(600, 1900, 100, 80));
    const wxRect asideBefore = pAside->m_rect;
    // Only two of the three clusters are selected. The third must stay as it was.
    page->m_selection = {pRounded, pEllipse};

    ClickControl(ControlWithId<wxBitmapButton>("Cluster", ID_REORGANISE), wxEVT_BUTTON);

    // The second member takes the first one's size, to its right.
    EXPECT_EQ(pRounded->m_members[0]->m_rect, wxRect(100, 100, 120, 80));
    // The second member, 60 x 40, takes the first one's 120 x 80 and stands at x = 100 + 120 =
    // 220.
    EXPECT_EQ(pRounded->m_members[1]->m_rect, wxRect(220, 100, 120, 80));
    // The members span 100 to 340 across and 100 to 180 down, that is 240 x 80. A margin of 60 on
    // every side gives (40, 40, 360, 200).
    EXPECT_EQ(pRounded->m_rect, wxRect(100 - 60, 100 - 60, 240 + 120, 80 + 120));
    EXPECT_EQ(pEllipse->m_members[1]->m_rect, wxRect(1600, 100, 100, 90));
    // The members span 200 x 90 from (1500, 100). With a margin of 100 the box is (1400, 0, 400,
    // 290).
    EXPECT_EQ(pEllipse->m_rect, wxRect(1500 - 100, 100 - 100, 200 + 200, 90 + 200));
    EXPECT_EQ(pAside->m_rect, asideBefore);
    // The members of the cluster left unselected stay where they were.
    EXPECT_EQ(pAside->m_members[1]->m_rect, wxRect(600, 1900, 100, 80));
    EXPECT_EQ(page->m_tool, ID_SELECTION);
}

TEST(Ribbon, ADamagedPictureLeavesItsButtonOutOrStopsTheWindowOnce)
{
    struct Case
    {
        RibbonPicture damaged;
        bool built;      // the ribbon and the rest of the window are built
        int missingId;   // a button left out, or 0
        int missingTwin; // the button that goes with it, or 0
    };
    // When the window is built, a damaged picture removes only its own button, or a pair of
    // buttons: for example Delete together with Selection, and Link together with Break link.
    // Title, Reorganise and CurvedArrow stop the ribbon altogether.
    const Case cases[] = {
        {RibbonPicture::Copy, true, wxID_COPY, 0},
        {RibbonPicture::Delete, true, ID_DELETE, ID_SELECTION},
        {RibbonPicture::Link, true, ID_LINK, ID_BREAK_LINK},
        {RibbonPicture::Open, true, ID_OPEN, ID_OPEN_TEMPLATE},
        {RibbonPicture::AlignMiddle, true, 0, 0},
        {RibbonPicture::Title, false, 0, 0},
        {RibbonPicture::Reorganise, false, 0, 0},
        {RibbonPicture::CurvedArrow, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(RibbonPictureName(c.damaged).utf8_string());
        // Captures the log before the frame is built, so errors reported while building are
        // counted.
        LogCapture log;
        // Made before the frame, so the damage is in force while the frame is built. Objects are
        // destroyed in reverse order, so the frame goes before the filter is removed.
        DamagedPictures damaged({c.damaged});
        FrameGuard frame;
        if (c.built)
        {
            ASSERT_NE(frame->m_ribbon, nullptr);
            EXPECT_NE(frame->m_notebook, nullptr);
            EXPECT_EQ(log.Count(wxLOG_Error), 0);
            // Each id is checked on both bars, so a left-out button must be absent from each of
            // them.
            for (wxRibbonButtonBar* bar : {frame->m_actionsBar, frame->m_openBar})
                for (int id : {c.missingId, c.missingTwin})
                {
                    // Id 0 marks no button to check.
                    if (id)
                    {
                        EXPECT_EQ(bar->GetItemById(id), nullptr) << id;
                    }
                }
            if (c.damaged == RibbonPicture::AlignMiddle)
            {
                // With AlignMiddle damaged, five of the six alignment buttons remain.
                EXPECT_EQ(ChildrenOf<wxButton>(frame->m_alignPanel).size(), 5u);
            }
            continue;
        }
        // Said once; nothing points into a ribbon that is not there.
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
        // The one error names the damaged picture.
        EXPECT_TRUE(log.Contains(RibbonPictureName(c.damaged)));
        // Every pointer into the ribbon, and the notebook, is null when the ribbon could not be
        // built.
        EXPECT_EQ(frame->m_ribbon, nullptr);
        EXPECT_EQ(frame->m_shapesBar, nullptr);
        EXPECT_EQ(frame->m_actionsBar, nullptr);
        EXPECT_EQ(frame->m_clusterBar, nullptr);
        EXPECT_EQ(frame->m_shapeColourToggle, nullptr);
        EXPECT_EQ(frame->m_gradientRadio, nullptr);
        EXPECT_EQ(frame->m_notebook, nullptr);
        // The members that use the ribbon do no harm without it.
        for (int id : {ID_SAVE, ID_ALIGN_LEFT, ID_HEXAGON, ID_MAGNET, ID_SHAPE_COLOUR})
        {
            // Updates for ids handled by several parts of the ribbon are sent with nothing to
            // update.
            wxUpdateUIEvent update(id);
            update.SetEventObject(frame.get());
            frame->ProcessWindowEvent(update);
        }
        for (int id : {ID_HEXAGON, ID_SELECTION, ID_MAGNET, ID_SHAPE_COLOUR, ID_ALIGN_LEFT})
        {
            // The same holds for commands: tools, the magnet, colours and alignment.
            wxCommandEvent command(wxEVT_MENU, id);
            command.SetEventObject(frame.get());
            frame->ProcessWindowEvent(command);
        }
        // Direct calls that set ribbon controls must also do nothing without them.
        frame->SetSolidColour(true);
        frame->ShowTool(ID_CIRCLE);
        frame->ReleaseTitleTool();
        // A size event makes the frame lay itself out without a ribbon.
        wxSizeEvent size(wxSize(100, 100));
        frame->ProcessWindowEvent(size);
        // Still only the single error reported while building.
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
    }
}
