/*
 * Builds the main window's ribbon and carries out the work of its handlers. Build makes the
 * Shapes, Model and Display pages with their panels, button bars and sizer-laid controls. It
 * stores the pointers in the frame's fields and binds their events to the frame's handlers, which
 * call into this class. When a picture that a whole panel needs cannot be made, Build destroys the
 * ribbon and Forget nulls every such field, so no field points into a ribbon that is gone. Each
 * handler works on the notebook's selected page through Page() and leaves pages alone when there
 * is none. Ribbon button states go through the frame's PressRibbonButton, which remembers them.
 */
#include "app/HexlumeRibbon.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "app/HexlumeMain.h"
#include "app/RibbonPictures.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "shapes/Shape.h"

namespace
{

// A panel of ribbon buttons folds into a drop-down only when the window is
// too narrow for its buttons even at their smallest layout. A panel laid out
// by a sizer never folds: the toolkit hides its controls when it folds it
// and, realised again, measures it with its controls hidden. Nor does the
// panel of the two display toggles, whose long labels have no smaller
// layout: the others make room for it.
constexpr long kBarPanelStyle = wxRIBBON_PANEL_DEFAULT_STYLE;
// Used by NewFixedPanel for the Colours, Cluster, Connection, Alignment and Link and Note Icons
// panels.
constexpr long kFixedPanelStyle = wxRIBBON_PANEL_NO_AUTO_MINIMISE;

// The size of the large pictures of a ribbon bar; the bar scales any other
// size to that of its first button.
const wxSize kLargePicture(32, 32);

// One entry of an AddButtons list; left out, kind is a normal button, help is empty and group is
// 0, which means no group.
struct BarButton
{
    int id;
    const char* label;
    // One picture id gives both sizes: MakeRibbonPicture for the large one and
    // MakeRibbonSmallPicture for the small one.
    RibbonPicture picture;
    wxRibbonButtonKind kind = wxRIBBON_BUTTON_NORMAL;
    const char* help = "";
    // Buttons of one group (non-zero) are added together or not at all.
    int group = 0;
};

// Linear search of a fixed int array: true only when id equals one of its entries.
template <size_t N> bool Holds(const int (&ids)[N], int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// Centres a smaller picture on a transparent square of the bar's size, so
// that the bar draws it unscaled.
wxBitmap Padded(const wxBitmap& picture, const wxSize& size)
{
    // An unusable picture is handed back unchanged, and so is one already of the wanted size, so
    // no image is converted for nothing.
    if (!picture.IsOk() || picture.GetSize() == size)
        return picture;
    wxImage image = picture.ConvertToImage();
    // An image with neither alpha nor mask gets an alpha channel first, so that the margin Resize
    // adds below can be transparent instead of a colour.
    if (!image.HasAlpha() && !image.HasMask())
        image.InitAlpha();
    // Integer halving: a 24x24 picture on 32x32 gets offset (4, 4); a 25x25 one gets (3, 3), and
    // its odd pixel of margin falls on the right and bottom.
    const wxSize offset = (size - picture.GetSize()) / 2;
    image.Resize(size, wxPoint(offset.x, offset.y), -1, -1, -1);
    return wxBitmap(image);
}

// A fixed panel has no folded picture, since its style keeps it from folding.
wxRibbonPanel* NewFixedPanel(wxRibbonPage* page, const wxString& label,
                             const wxSize& size = wxDefaultSize)
{
    return new wxRibbonPanel(page, wxID_ANY, label, wxNullBitmap, wxDefaultPosition, size,
                             kFixedPanelStyle);
}

// A panel of ribbon buttons; folded, it shows the picture of its first button.
wxRibbonPanel* NewBarPanel(wxRibbonPage* page, const wxString& label, RibbonPicture icon)
{
    // The small picture given here is what the folded panel shows.
    return new wxRibbonPanel(page, wxID_ANY, label, MakeRibbonSmallPicture(icon), wxDefaultPosition,
                             wxDefaultSize, kBarPanelStyle);
}

wxRibbonButtonBar* NewBar(wxRibbonPanel* panel)
{
    // Style 0: the bar gets no style flags of its own.
    return new wxRibbonButtonBar(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
}

// Adds the buttons whose pictures can be made, in order.
void AddButtons(wxRibbonButtonBar* bar, std::initializer_list<BarButton> buttons)
{
    // Makes the picture again only to test it; it is called once per group member whenever a
    // grouped button is checked.
    auto pictureOk = [](const BarButton& button)
    { return MakeRibbonPicture(button.picture).IsOk(); };
    for (const BarButton& button : buttons)
    {
        // A grouped button is skipped when any button of its group has no picture, so the pair
        // comes or goes together: without the Link picture, Break link is dropped too.
        if (button.group != 0 &&
            !std::all_of(buttons.begin(), buttons.end(),
                         [&](const BarButton& other)
                         { return other.group != button.group || pictureOk(other); }))
            continue;
        // An ungrouped button whose picture fails is simply left out; the rest still come in their
        // list order.
        const wxBitmap picture = MakeRibbonPicture(button.picture);
        if (!picture.IsOk())
            continue;
        wxBitmap small = MakeRibbonSmallPicture(button.picture);
        // A large picture that is only 16x16 goes to the bar unpadded. Any other size is centred
        // on the 32x32 square, so the bar does not scale it.
        const bool smallOnly = picture.GetSize() == wxSize(16, 16);
        // No disabled pictures are given, in either size.
        bar->AddButton(button.id, button.label,
                       smallOnly ? picture : Padded(picture, kLargePicture), small, wxNullBitmap,
                       wxNullBitmap, button.kind, button.help);
    }
}

// Gives a button with a picture and no label the size asked for, or more
// where the theme's padding needs more room: it would clip the picture.
void FitPicture(wxAnyButton* button, wxSize size)
{
    // IncTo grows each dimension only, so asking 32x32 when the theme's best size is 38x36 gives
    // 38x36; a best size smaller than asked keeps the asked size.
    size.IncTo(button->GetBestSize());
    // Equal min and max sizes stop the panel's sizer from stretching or shrinking the button.
    button->SetMinSize(size);
    button->SetMaxSize(size);
    button->SetSize(size);
}

// A bitmap button of the Cluster and Connection panels.
wxBitmapButton* NewBitmapButton(wxWindow* parent, int id, const wxBitmap& picture)
{
    // No style flags; the window name is "button".
    return new wxBitmapButton(parent, id, picture, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button");
}

// The toolkit lays the panels out smaller, and folds them, to fit a narrower
// window: the window's width is not bound to the ribbon's widest layout (the
// toolkit's own minimum, set again at each realisation, is that width).
class RibbonBar : public wxRibbonBar
{
public:
    using wxRibbonBar::wxRibbonBar;
    // A width of 1 lets the frame become as narrow as the user wants; the toolkit's height is
    // kept.
    wxSize GetMinSize() const override { return wxSize(1, wxRibbonBar::GetMinSize().y); }
};

// One item of a drop-down menu: its command id and label.
struct MenuItem
{
    int id;
    const char* label;
};

} // namespace

// Null when the notebook has no selected page or the frame has no notebook; each handler below
// checks for that.
HexlumeCanvas* HexlumeRibbon::Page()
{
    return m_frame.GetCurrentCanvas();
}

// Clears every frame field that Build fills, but destroys nothing: the caller owns the ribbon's
// removal. The frame's remembered button states stay as they are.
void HexlumeRibbon::Forget()
{
    HexlumeFrame& f = m_frame;
    // The addresses of the twelve button-bar fields, so that one loop can null them all.
    for (wxRibbonButtonBar** bar :
         {&f.m_shapesBar, &f.m_actionsBar, &f.m_newBar, &f.m_openBar, &f.m_zoomBar, &f.m_iconsBar,
          &f.m_clusterBar, &f.m_developBar, &f.m_brainstormingBar, &f.m_saveBar, &f.m_printBar,
          &f.m_magnetBar})
        *bar = nullptr;
    f.m_alignPanel = nullptr;
    f.m_shapeColourToggle = nullptr;
    f.m_textColourToggle = nullptr;
    f.m_shapeColourPicker = nullptr;
    f.m_textColourPicker = nullptr;
    f.m_gradientRadio = nullptr;
    f.m_solidRadio = nullptr;
    f.m_ribbon = nullptr;
}

// Returns true once the whole ribbon is realised and the tool is set to selection. Returns false
// when the bar cannot be created, in which case no field was set, or when a required picture
// fails, in which case the ribbon is destroyed and its fields are cleared.
bool HexlumeRibbon::Build()
{
    HexlumeFrame& f = m_frame;
    // Shared by the Shapes, Cluster and Connection checks, each of which returns its result
    // straight from Build.
    auto fail = [&](RibbonPicture which)
    {
        wxLogError("The ribbon bar cannot be built: its picture \"%s\" is damaged.",
                   RibbonPictureName(which));
        // Nothing may point into a ribbon that is not there.
        wxRibbonBar* ribbon = f.m_ribbon;
        // Forget nulls f.m_ribbon, which is why the pointer was copied into a local just above.
        Forget();
        // Destroy takes the ribbon's pages, panels and controls with it, since the toolkit owns
        // them as children.
        ribbon->Destroy();
        return false;
    };
    // Pictures that a whole panel needs: all of them, or the first one that
    // cannot be made.
    auto required = [&](std::initializer_list<RibbonPicture> which, std::vector<wxBitmap>& out)
    {
        // Pictures are appended in the order asked, so callers index out the same way (pictures[0]
        // is the first id). A failing picture is appended too, and the search stops there.
        for (RibbonPicture picture : which)
        {
            out.push_back(MakeRibbonPicture(picture));
            if (!out.back().IsOk())
                return std::optional<RibbonPicture>(picture);
        }
        return std::optional<RibbonPicture>();
    };
    // The toolkit flips a toggle before it reports the click: the frame
    // keeps that state as if it had set it itself (a button that is no
    // toggle is reported released).
    auto trackToggles = [&](wxRibbonButtonBar* bar)
    {
        // Bound on the bar itself, so it runs before any handler bound on the frame; Skip then
        // lets the same click go on to the frame's handlers.
        bar->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED,
                  [&f, bar](wxRibbonButtonBarEvent& event)
                  {
                      f.NoteRibbonButtonPressed(bar, event.GetId(), event.IsChecked());
                      event.Skip();
                  });
    };

    // Made in two steps, so that a failed Create can be seen and the object deleted before
    // anything else points to it.
    auto* ribbon = new RibbonBar();
    if (!ribbon->Create(&f, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxRIBBON_BAR_DEFAULT_STYLE))
    {
        wxLogError("The ribbon bar cannot be built.");
        // A failed Create leaves no window to Destroy, so plain delete is used.
        delete ribbon;
        return false;
    }
    // Set before any fail path below, which reads it to destroy the ribbon.
    f.m_ribbon = ribbon;

    // ------------------------------------------------------------ page "Shapes"
    auto* shapesPage = new wxRibbonPage(ribbon, wxID_ANY, "Shapes", wxNullBitmap, 0);

    wxRibbonPanel* shapesPanel = NewBarPanel(shapesPage, "Shapes", RibbonPicture::Hexagon);
    f.m_shapesBar = NewBar(shapesPanel);
    {
        std::vector<wxBitmap> tools;
        // The six tool pictures only need to exist here; the vector is discarded. The Line picture
        // is not required: without it, AddButtons simply leaves the Line button out.
        if (auto bad = required({RibbonPicture::Hexagon, RibbonPicture::FlatHexagon,
                                 RibbonPicture::Rectangle, RibbonPicture::RoundedRectangle,
                                 RibbonPicture::Circle, RibbonPicture::Title},
                                tools))
            return fail(*bad);
    }
    AddButtons(
        f.m_shapesBar,
        {
            {ID_HEXAGON, "Hexagon", RibbonPicture::Hexagon, wxRIBBON_BUTTON_TOGGLE},
            {ID_FLAT_HEXAGON, "Flat Hexagon", RibbonPicture::FlatHexagon, wxRIBBON_BUTTON_TOGGLE},
            {ID_RECTANGLE, "Rectangle", RibbonPicture::Rectangle, wxRIBBON_BUTTON_TOGGLE},
            {ID_ROUNDED_RECTANGLE, "Rounded Rect", RibbonPicture::RoundedRectangle,
             wxRIBBON_BUTTON_TOGGLE},
            {ID_CIRCLE, "Circle", RibbonPicture::Circle, wxRIBBON_BUTTON_TOGGLE},
            {ID_FREE_TITLE, "Title", RibbonPicture::Title, wxRIBBON_BUTTON_TOGGLE},
            {ID_LINE, "Line", RibbonPicture::Line, wxRIBBON_BUTTON_HYBRID},
        });
    // Every toggle click on this bar is remembered before the frame's dispatcher sees it.
    trackToggles(f.m_shapesBar);

    // Undo and Redo are the only buttons of the actions bar capped in size below.
    wxRibbonPanel* actionsPanel = NewBarPanel(shapesPage, "Actions", RibbonPicture::Copy);
    f.m_actionsBar = NewBar(actionsPanel);
    AddButtons(
        f.m_actionsBar,
        {
            {wxID_COPY, "Copy", RibbonPicture::Copy},
            {wxID_PASTE, "Paste", RibbonPicture::Paste},
            {ID_UNDO, "Undo", RibbonPicture::Undo},
            {ID_REDO, "Redo", RibbonPicture::Redo},
            {ID_SELECTION, "Selection", RibbonPicture::Selection, wxRIBBON_BUTTON_TOGGLE, "", 1},
            {ID_DELETE, "Delete", RibbonPicture::Delete, wxRIBBON_BUTTON_TOGGLE, "", 1},
            {ID_LINK, "Link", RibbonPicture::Link, wxRIBBON_BUTTON_TOGGLE, "", 2},
            {ID_BREAK_LINK, "Break link", RibbonPicture::BreakLink, wxRIBBON_BUTTON_TOGGLE, "", 2},
            {ID_ADD_NOTE, "Add a note", RibbonPicture::AddNote, wxRIBBON_BUTTON_TOGGLE},
            {ID_ERASE_NOTE, "Delete a note", RibbonPicture::EraseNote, wxRIBBON_BUTTON_TOGGLE},
            {ID_EDIT_PROPERTIES, "Shape properties", RibbonPicture::Properties},
        });
    // GetItemById is null for a button that AddButtons left out, and capping a missing button is
    // skipped.
    for (int id : {ID_UNDO, ID_REDO})
        if (f.m_actionsBar->GetItemById(id))
            f.m_actionsBar->SetButtonMaxSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
    trackToggles(f.m_actionsBar);

    // Colours: two toggles with their pickers and the fill style.
    {
        // A fixed panel, because its controls are laid out by a sizer.
        wxRibbonPanel* panel = NewFixedPanel(shapesPage, "Colours");
        // The panel takes the ribbon art's tool gradient colour as its background, and the pickers
        // copy it below, so the controls blend with the ribbon.
        panel->SetBackgroundColour(
            ribbon->GetArtProvider()->GetColour(wxRIBBON_ART_TOOL_BACKGROUND_GRADIENT_COLOUR));
        panel->SetBackgroundStyle(wxBG_STYLE_PAINT);

        // Null when the picture cannot be made; the layout and the Bind calls below then go
        // without that toggle.
        auto toggle = [&](int id, RibbonPicture which) -> wxToggleButton*
        {
            const wxBitmap picture = MakeRibbonPicture(which);
            if (!picture.IsOk())
                return nullptr;
            auto* button = new wxToggleButton(panel, id, wxString(), wxDefaultPosition,
                                              wxSize(32, 32), wxBU_EXACTFIT, wxDefaultValidator,
                                              "check");
            button->SetBitmap(picture, wxLEFT);
            FitPicture(button, wxSize(32, 32));
            return button;
        };
        // Each picker starts black and is then set to the frame's default colour, which
        // ShowPageColours later replaces with the current page's.
        auto picker = [&](const wxColour& colour, const wxString& tip)
        {
            auto* pPicker =
                new wxColourPickerCtrl(panel, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                       0, wxDefaultValidator, "colourpicker");
            pPicker->SetColour(colour);
            pPicker->SetToolTip(tip);
            pPicker->SetBackgroundColour(panel->GetBackgroundColour());
            return pPicker;
        };
        f.m_shapeColourToggle = toggle(ID_SHAPE_COLOUR, RibbonPicture::ShapeColour);
        wxColourPickerCtrl* shapePicker = picker(f.m_shapeColour, "Change default shape colour");
        f.m_textColourToggle = toggle(ID_TEXT_COLOUR, RibbonPicture::TextColour);
        wxColourPickerCtrl* textPicker = picker(f.m_textColour, "Change text colour");
        // Kept in the frame so that ShowPageColours can show each page's colours when the selected
        // page changes.
        f.m_shapeColourPicker = shapePicker;
        f.m_textColourPicker = textPicker;

        auto* radioPanel = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
        auto* radios = new wxBoxSizer(wxVERTICAL);
        // wxRB_GROUP starts the radio group; the solid radio made next joins it, so picking one
        // clears the other.
        f.m_gradientRadio =
            new wxRadioButton(radioPanel, wxID_ANY, "Gradiant Colour", wxDefaultPosition,
                              wxDefaultSize, wxRB_GROUP, wxDefaultValidator, "radioButton");
        f.m_solidRadio = new wxRadioButton(radioPanel, wxID_ANY, "Solid Colour", wxDefaultPosition,
                                           wxDefaultSize, 0, wxDefaultValidator, "radioButton");
        radios->Add(f.m_gradientRadio, 0, wxALL, 2);
        radios->Add(f.m_solidRadio, 0, wxALL, 2);
        radioPanel->SetSizer(radios);

        auto* group = new wxStaticBox(panel, wxID_ANY, "Fill Colour Style :", wxDefaultPosition,
                                      wxDefaultSize, 0, "groupBox");
        auto* groupSizer = new wxStaticBoxSizer(group, wxVERTICAL);
        groupSizer->Add(radioPanel, 0, wxEXPAND | wxALL, 2);

        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        auto* rows = new wxBoxSizer(wxVERTICAL);
        // One row per toggle and picker pair; a missing toggle leaves its picker alone in the row.
        for (auto [pToggle, pPicker] :
             {std::pair<wxWindow*, wxWindow*>(f.m_shapeColourToggle, shapePicker),
              std::pair<wxWindow*, wxWindow*>(f.m_textColourToggle, textPicker)})
        {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            if (pToggle)
                row->Add(pToggle, 0, wxEXPAND | wxBOTTOM, 5);
            row->Add(pPicker, 0, wxEXPAND | wxBOTTOM, 5);
            rows->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 1);
        }
        sizer->Add(rows, 1, wxEXPAND | wxALL, 5);
        sizer->Add(groupSizer, 1, wxEXPAND | wxALL, 5);
        panel->SetSizer(sizer);

        if (f.m_shapeColourToggle)
            f.m_shapeColourToggle->Bind(wxEVT_TOGGLEBUTTON, &HexlumeFrame::OnShapeColourToggle, &f);
        shapePicker->Bind(wxEVT_COLOURPICKER_CHANGED, &HexlumeFrame::OnShapeColourPicked, &f);
        if (f.m_textColourToggle)
            f.m_textColourToggle->Bind(wxEVT_TOGGLEBUTTON, &HexlumeFrame::OnTextColourToggle, &f);
        textPicker->Bind(wxEVT_COLOURPICKER_CHANGED, &HexlumeFrame::OnTextColourPicked, &f);
        // Both radios share one handler; FillStyleChosen tells them apart by comparing the event's
        // source with these two fields.
        f.m_gradientRadio->Bind(wxEVT_RADIOBUTTON, &HexlumeFrame::OnFillStyleRadio, &f);
        f.m_solidRadio->Bind(wxEVT_RADIOBUTTON, &HexlumeFrame::OnFillStyleRadio, &f);
    }

    // Cluster: the hybrid button and four small buttons beside it.
    {
        wxRibbonPanel* panel = NewFixedPanel(shapesPage, "Cluster");
        f.m_clusterBar = NewBar(panel);
        // A hybrid button: the button part runs the Cluster command and its arrow opens the shape
        // menu that FillDropDownMenu fills.
        AddButtons(f.m_clusterBar,
                   {{ID_CLUSTER, "Cluster", RibbonPicture::Cluster, wxRIBBON_BUTTON_HYBRID}});
        std::vector<wxBitmap> pictures;
        // All four small-button pictures must exist, or the whole ribbon is dropped.
        if (auto bad = required({RibbonPicture::Group, RibbonPicture::Uncluster,
                                 RibbonPicture::Ungroup, RibbonPicture::Reorganise},
                                pictures))
            return fail(*bad);
        const struct
        {
            int id;
            const char* tip;
        } buttons[] = {
            {ID_GROUP, "Group the selected shapes"},
            {ID_UNCLUSTER, "Uncluster the selected cluster"},
            {ID_UNGROUP, "Ungroup the selected group"},
            {ID_REORGANISE, "Reorganise the shapes inside the selected cluster"},
        };
        // Index order follows the buttons table and the pictures: 0 Group, 1 Uncluster, 2 Ungroup,
        // 3 Reorganise.
        wxBitmapButton* made[4];
        for (size_t i = 0; i < 4; ++i)
        {
            made[i] = NewBitmapButton(panel, buttons[i].id, pictures[i]);
            made[i]->SetToolTip(buttons[i].tip);
            made[i]->Bind(wxEVT_BUTTON, &HexlumeFrame::OnClusterButton, &f);
        }
        // Grouping without a cluster is not offered.
        made[0]->Hide();
        // Group (made[0]) and Ungroup (made[2]) are hidden, yet both still get a place in the
        // sizer's last column.
        made[2]->Hide();

        // The bar takes twice the stretch of each column; the visible column puts Reorganise above
        // Uncluster.
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(f.m_clusterBar, 2, wxEXPAND, 0);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(made[3], 0, wxEXPAND | wxALL, 2);
        column->Add(made[1], 0, wxEXPAND | wxALL, 2);
        sizer->Add(column, 1, 0);
        auto* hidden = new wxBoxSizer(wxVERTICAL);
        hidden->Add(made[0], 0, wxEXPAND | wxALL, 2);
        hidden->Add(made[2], 0, wxEXPAND | wxALL, 2);
        sizer->Add(hidden, 1, 0);
        sizer->Layout();
        panel->SetSizer(sizer);
    }

    // Connection: the three connector tools.
    {
        // A minimum width of 50, and fixed, since a sizer lays it out.
        wxRibbonPanel* panel = NewFixedPanel(shapesPage, "Connection", wxSize(50, -1));
        std::vector<wxBitmap> pictures;
        if (auto bad = required({RibbonPicture::StraightArrow, RibbonPicture::StairsArrow,
                                 RibbonPicture::CurvedArrow},
                                pictures))
            return fail(*bad);
        // pictures[0..2] follow the order of the required list: straight, stairs, curved.
        wxBitmapButton* straight = NewBitmapButton(panel, ID_STRAIGHT_ARROW, pictures[0]);
        straight->Bind(wxEVT_BUTTON, &HexlumeFrame::OnStraightArrowButton, &f);
        wxBitmapButton* stairs = NewBitmapButton(panel, ID_STAIRS_ARROW, pictures[1]);
        stairs->Bind(wxEVT_BUTTON, &HexlumeFrame::OnStairsArrowButton, &f);
        wxBitmapButton* curved = NewBitmapButton(panel, ID_CURVED_ARROW, pictures[2]);
        curved->Bind(wxEVT_BUTTON, &HexlumeFrame::OnCurvedArrowButton, &f);

        // A 2x2 grid with 10-pixel gaps; the three buttons fill it row by row, leaving the last
        // cell empty.
        auto* grid = new wxGridSizer(2, 2, 10, 10);
        for (wxWindow* button : {straight, stairs, curved})
            grid->Add(button, 0, wxALIGN_CENTER, 0);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->AddSpacer(10);
        sizer->Add(grid, 0, wxALIGN_CENTER);
        sizer->AddSpacer(10);
        panel->SetSizer(sizer);
    }

    // ------------------------------------------------------------ page "Model"
    auto* modelPage = new wxRibbonPage(ribbon, wxID_ANY, "Model", wxNullBitmap, 0);

    // Only the bar is kept; its panel is reached, when needed, as the bar's parent.
    f.m_newBar = NewBar(NewBarPanel(modelPage, "New", RibbonPicture::New));
    AddButtons(
        f.m_newBar,
        {
            {ID_NEW, "New", RibbonPicture::New, wxRIBBON_BUTTON_NORMAL, "Create a new empty model"},
            {ID_NEW_WITH_SHAPES, "New with shapes", RibbonPicture::NewWithShapes,
             wxRIBBON_BUTTON_NORMAL, "Create a new model allready filled with shapes"},
        });

    f.m_openBar = NewBar(NewBarPanel(modelPage, "Open", RibbonPicture::Open));
    AddButtons(f.m_openBar, {
                                {ID_OPEN, "Open", RibbonPicture::Open, wxRIBBON_BUTTON_NORMAL,
                                 "Open an existing model"},
                                {ID_OPEN_TEMPLATE, "Open a template", RibbonPicture::Open,
                                 wxRIBBON_BUTTON_NORMAL, "Open an existing template"},
                                {ID_IMPORT_TEXT, "Import a text file", RibbonPicture::TextFile,
                                 wxRIBBON_BUTTON_NORMAL, "Creates a model from a text file"},
                            });

    f.m_saveBar = NewBar(NewBarPanel(modelPage, "Save", RibbonPicture::Save));
    AddButtons(f.m_saveBar,
               {
                   {ID_SAVE, "Save", RibbonPicture::Save, wxRIBBON_BUTTON_NORMAL,
                    "Save the current model"},
                   {ID_SAVE_AS, "Save as", RibbonPicture::SaveAs, wxRIBBON_BUTTON_NORMAL,
                    "Save the current model under one other name"},
                   {ID_SAVE_PICTURE, "Save as picture", RibbonPicture::SavePicture,
                    wxRIBBON_BUTTON_HYBRID, "Save the current model as an image"},
                   {ID_SAVE_TEXT, "Save as text", RibbonPicture::TextFile, wxRIBBON_BUTTON_NORMAL,
                    "Save the current model as a text file"},
               });

    f.m_magnetBar = NewBar(NewBarPanel(modelPage, "Magnet", RibbonPicture::Magnet));
    AddButtons(f.m_magnetBar, {{ID_MAGNET, "Snap", RibbonPicture::Magnet, wxRIBBON_BUTTON_TOGGLE,
                                "Toggle the magnet or snap to hexagon function."}});
    trackToggles(f.m_magnetBar);

    f.m_printBar = NewBar(NewBarPanel(modelPage, "Print", RibbonPicture::Print));
    AddButtons(f.m_printBar, {
                                 {wxID_PRINT, "Print", RibbonPicture::Print, wxRIBBON_BUTTON_NORMAL,
                                  "Print the current model"},
                                 {wxID_PREVIEW, "Print preview", RibbonPicture::PrintPreview,
                                  wxRIBBON_BUTTON_NORMAL, "Preview the current model"},
                                 {ID_PAGE_SETUP, "Page set up", RibbonPicture::PageSetup,
                                  wxRIBBON_BUTTON_NORMAL, "Set up the page for printing"},
                             });

    f.m_brainstormingBar =
        NewBar(NewBarPanel(modelPage, "Brainstorming", RibbonPicture::Brainstorming));
    AddButtons(f.m_brainstormingBar,
               {
                   {ID_BRAINSTORMING, "Brainstorming mode", RibbonPicture::Brainstorming,
                    wxRIBBON_BUTTON_NORMAL, "Begin a cession of Brainstorming"},
                   {ID_ASK_AI, "Ask your AI", RibbonPicture::AskAI, wxRIBBON_BUTTON_NORMAL,
                    "Ask help from your AI"},
               });

    f.m_developBar = NewBar(NewBarPanel(modelPage, "Develop/simplify", RibbonPicture::Collapse));
    AddButtons(f.m_developBar,
               {
                   {ID_COLLAPSE, "Collapse", RibbonPicture::Collapse, wxRIBBON_BUTTON_NORMAL,
                    "Will simplify the current model, hiding shapes inside cluster"},
                   {ID_EXPAND, "Expand", RibbonPicture::Expand, wxRIBBON_BUTTON_NORMAL,
                    "Will show every shapes inside their cluster"},
                   {ID_DISTILL, "Distill", RibbonPicture::Distill, wxRIBBON_BUTTON_NORMAL,
                    "Will create a new model where every cluster is represented by one shape"},
               });

    // The fixed style keeps this panel from folding, as the long labels of its two toggles have no
    // smaller layout.
    f.m_iconsBar = NewBar(NewFixedPanel(modelPage, "Link and Note Icons"));
    AddButtons(f.m_iconsBar, {
                                 {ID_SHOW_ICONS, "Show link and note Icons",
                                  RibbonPicture::ShowIcons, wxRIBBON_BUTTON_TOGGLE},
                                 {ID_SHOW_NUMBERS, "Show numbers", RibbonPicture::ShowNumbers,
                                  wxRIBBON_BUTTON_TOGGLE},
                             });
    trackToggles(f.m_iconsBar);
    // Bound on the frame for these two ids: the bar's tracking handler above runs first and skips
    // the event on, so it reaches these.
    f.Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &HexlumeFrame::OnShowIcons, &f, ID_SHOW_ICONS);
    f.Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &HexlumeFrame::OnShowNumbers, &f, ID_SHOW_NUMBERS);

    // This bar is kept in no field, so the frame sets no state on it and Forget has nothing to
    // clear for it.
    AddButtons(NewBar(NewBarPanel(modelPage, "Parameters", RibbonPicture::Parameters)),
               {{ID_PARAMETERS, "Parameters", RibbonPicture::Parameters, wxRIBBON_BUTTON_NORMAL,
                 "Change the default parameters of Hexlume"}});

    // ------------------------------------------------------------ page "Display"
    auto* displayPage = new wxRibbonPage(ribbon, wxID_ANY, "Display", wxNullBitmap, 0);

    f.m_zoomBar = NewBar(NewBarPanel(displayPage, "Zoom", RibbonPicture::ZoomIn));
    AddButtons(f.m_zoomBar, {
                                {ID_FULL_SCREEN, "Full screen", RibbonPicture::FullScreen},
                                {ID_ZOOM_IN, "Zoom in", RibbonPicture::ZoomIn},
                                {ID_ZOOM_OUT, "Zoom out", RibbonPicture::ZoomOut},
                                {ID_ZOOM_FIT, "Zoom to fit", RibbonPicture::ZoomFit},
                                {ID_PANNING, "Panning", RibbonPicture::Panning},
                            });

    f.m_alignPanel = NewFixedPanel(displayPage, "Alignment");
    {
        // Two rows of three, filled in order: Left, Center, Right over Top, Middle, Bottom.
        auto* grid = new wxGridSizer(2, 3, 5, 5);
        const struct
        {
            int id;
            RibbonPicture picture;
        } aligns[] = {
            {ID_ALIGN_LEFT, RibbonPicture::AlignLeft},
            {ID_ALIGN_CENTER, RibbonPicture::AlignCenter},
            {ID_ALIGN_RIGHT, RibbonPicture::AlignRight},
            {ID_ALIGN_TOP, RibbonPicture::AlignTop},
            {ID_ALIGN_MIDDLE, RibbonPicture::AlignMiddle},
            {ID_ALIGN_BOTTOM, RibbonPicture::AlignBottom},
        };
        for (const auto& align : aligns)
        {
            const wxBitmap picture = MakeRibbonPicture(align.picture);
            // A button whose picture fails is left out, and the grid then holds fewer buttons.
            if (!picture.IsOk())
                continue;
            auto* button = new wxButton(f.m_alignPanel, align.id, wxString(), wxDefaultPosition,
                                        wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "button");
            button->SetBitmap(picture, wxLEFT);
            // Four pixels more than the picture each way, or more if the theme needs it.
            FitPicture(button, picture.GetSize() + wxSize(4, 4));
            grid->Add(button, 1, wxALIGN_CENTER | wxLEFT | wxRIGHT, 3);
            // Clicks go straight to the dispatcher, whose command ids include the alignments.
            button->Bind(wxEVT_BUTTON, &HexlumeFrame::HandleCommand, &f);
        }
        f.m_alignPanel->SetSizer(grid);
    }

    // The frame's handlers of the drop-down arrows and of the Alignment
    // buttons' states. The latter are asked before the update handler of
    // every command and let it run after them.
    f.Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &HexlumeFrame::OnClusterDropDown, &f,
           ID_CLUSTER);
    f.Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &HexlumeFrame::OnPictureDropDown, &f,
           ID_SAVE_PICTURE);
    f.Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &HexlumeFrame::OnLineDropDown, &f, ID_LINE);
    // Binds every id from ID_ALIGN_LEFT to ID_ALIGN_BOTTOM, counting up one at a time.
    for (int id = ID_ALIGN_LEFT; id <= ID_ALIGN_BOTTOM; ++id)
        f.Bind(wxEVT_UPDATE_UI, &HexlumeFrame::OnUpdateAlignButtons, &f, id);

    // Lays out every page and panel; it runs once, after all of them exist.
    ribbon->Realize();
    // A fresh ribbon starts with the selection tool as the frame's tool.
    f.m_tool = ID_SELECTION;
    return true;
}

// ---------------------------------------------------------------- handlers

void HexlumeRibbon::SetPageColour(HexlumeCanvas& page, bool fill, const wxColour& colour)
{
    // Only a non-empty selection is recoloured: then an undo step is pushed before the change and
    // the page is marked modified after it. With nothing selected, the colour is still set, but
    // without either step.
    const bool recolours = !page.m_selection.empty();
    if (recolours)
        page.PushUndo();
    if (fill)
        page.SetFillColour(colour);
    else
        page.SetTextColour(colour);
    if (recolours)
        page.m_modified = true;
}

// The frame's tool and then the page's are set to the shape colour tool, and the page's own fill
// colour is applied to its selection at once.
void HexlumeRibbon::ShapeColourToggled()
{
    m_frame.m_tool = ID_SHAPE_COLOUR;
    if (HexlumeCanvas* page = Page())
    {
        page->SetTool(ID_SHAPE_COLOUR);
        SetPageColour(*page, true, page->m_fillColour);
    }
}

void HexlumeRibbon::TextColourToggled()
{
    m_frame.m_tool = ID_TEXT_COLOUR;
    if (HexlumeCanvas* page = Page())
    {
        page->SetTool(ID_TEXT_COLOUR);
        SetPageColour(*page, false, page->m_textColour);
    }
}

// The picked colour becomes the page's fill colour and is applied to its selection; with no page,
// the pick changes only the picker.
void HexlumeRibbon::ShapeColourPicked(const wxColour& colour)
{
    if (HexlumeCanvas* page = Page())
    {
        page->m_fillColour = colour;
        SetPageColour(*page, true, colour);
    }
}

void HexlumeRibbon::TextColourPicked(const wxColour& colour)
{
    if (HexlumeCanvas* page = Page())
    {
        page->m_textColour = colour;
        SetPageColour(*page, false, colour);
    }
}

// Colours that are not valid, or equal to what a picker shows already, leave that picker
// untouched.
void HexlumeRibbon::ShowPageColours(const HexlumeCanvas& page)
{
    // Setting a picker's colour raises no event: the page stays as it is.
    if (m_frame.m_shapeColourPicker && page.m_fillColour.IsOk() &&
        m_frame.m_shapeColourPicker->GetColour() != page.m_fillColour)
        m_frame.m_shapeColourPicker->SetColour(page.m_fillColour);
    if (m_frame.m_textColourPicker && page.m_textColour.IsOk() &&
        m_frame.m_textColourPicker->GetColour() != page.m_textColour)
        m_frame.m_textColourPicker->SetColour(page.m_textColour);
}

// Ignores any source that is not a radio button. A radio other than the two fields leaves the
// frame's style as it was but still copies it to the page.
void HexlumeRibbon::FillStyleChosen(const wxObject* source)
{
    if (!source || !wxDynamicCast(const_cast<wxObject*>(source), wxRadioButton))
        return;
    if (source == m_frame.m_gradientRadio)
        m_frame.m_solidColour = false;
    else if (source == m_frame.m_solidRadio)
        m_frame.m_solidColour = true;
    if (HexlumeCanvas* page = Page())
    {
        // The fill style is saved with the model.
        if (page->m_solidColour != m_frame.m_solidColour)
            page->m_modified = true;
        page->m_solidColour = m_frame.m_solidColour;
        // Refresh(true) erases the background, so every shape is redrawn in its new fill style.
        page->Refresh(true);
    }
}

// Whatever the id, even one not handled here, the page goes back to the selection tool afterwards.
void HexlumeRibbon::ClusterButton(int id)
{
    HexlumeCanvas* page = Page();
    if (!page)
        return;
    switch (id)
    {
    case ID_UNCLUSTER:
        page->Uncluster();
        break;
    case ID_GROUP:
        page->ArrangeSelection();
        break;
    case ID_UNGROUP:
        page->UngroupSelection();
        break;
    case ID_REORGANISE:
        page->RelayoutCluster(nullptr);
        break;
    default:
        break;
    }
    page->SetTool(ID_SELECTION);
}

// Only the page's tool changes here; the frame's m_tool is left as it was.
void HexlumeRibbon::ConnectorButton(int tool)
{
    if (HexlumeCanvas* page = Page())
        page->SetTool(tool);
}

// The page's own flag decides, not the button's state, so the button follows the page: icons
// hidden on the page means show becomes true and the button is pressed, overriding the flip that
// the tracking handler noted.
void HexlumeRibbon::ShowIconsClicked()
{
    HexlumeCanvas* page = Page();
    if (!page)
        return;
    const bool show = !page->m_showIcons;
    page->m_showIcons = show;
    m_frame.PressRibbonButton(m_frame.m_iconsBar, ID_SHOW_ICONS, show);
    page->SetShowIcons(show);
    page->Refresh();
}

// Same flip as ShowIconsClicked for the numbers flag, with a repaint and no further call on the
// page.
void HexlumeRibbon::ShowNumbersClicked()
{
    HexlumeCanvas* page = Page();
    if (!page)
        return;
    const bool show = !page->m_showNumbers;
    page->m_showNumbers = show;
    m_frame.PressRibbonButton(m_frame.m_iconsBar, ID_SHOW_NUMBERS, show);
    page->Refresh();
}

// An id other than the three drop-down buttons leaves the menu empty.
void HexlumeRibbon::FillDropDownMenu(wxMenu& menu, int id)
{
    static const MenuItem kCluster[] = {{ID_CLUSTER_RECTANGLE, "Rectangle"},
                                        {ID_CLUSTER_ROUNDED, "Rounded rectangle"},
                                        {ID_CLUSTER_ELLIPSE, "Ellipse"}};
    static const MenuItem kPicture[] = {{ID_SAVE_BMP, "Save as BMP picture"},
                                        {ID_SAVE_GIF, "Save as GIF picture"},
                                        {ID_SAVE_JPEG, "Save as JPEG picture"},
                                        {ID_SAVE_XPM, "Save as XPM picture"},
                                        {ID_SAVE_TIFF, "Save as TIFF picture"}};
    static const MenuItem kLine[] = {
        {ID_LINE_1PX, "1px"}, {ID_LINE_2PX, "2px"}, {ID_LINE_5PX, "5px"}, {ID_LINE_10PX, "10px"}};
    // Generic lambda, so one body walks each of the three fixed-size arrays.
    auto fill = [&menu](const auto& items)
    {
        for (const MenuItem& item : items)
            menu.Append(item.id, item.label, wxString(), wxITEM_NORMAL);
    };
    switch (id)
    {
    case ID_CLUSTER:
        fill(kCluster);
        break;
    case ID_SAVE_PICTURE:
        fill(kPicture);
        break;
    case ID_LINE:
        fill(kLine);
        break;
    default:
        break;
    }
}

void HexlumeRibbon::ShowDropDownMenu(wxRibbonButtonBarEvent& event)
{
    // The menu lives on the stack only for the time of the popup.
    wxMenu menu;
    FillDropDownMenu(menu, event.GetId());
    // The chosen item's command rises from the bar to the frame's dispatcher.
    event.PopupMenu(&menu);
}

// Runs at each update event of the alignment ids, so a button is enabled or disabled only when its
// state has to change. For example, one selected object disables all six and two enable them. With
// no page, the buttons keep their last state.
void HexlumeRibbon::UpdateAlignButtons()
{
    HexlumeCanvas* page = Page();
    if (!page || !m_frame.m_alignPanel)
        return;
    const bool enable = page->m_selection.size() >= 2;
    for (wxWindow* child : m_frame.m_alignPanel->GetChildren())
        if (auto* button = wxDynamicCast(child, wxButton))
            if (button->IsThisEnabled() != enable)
                button->Enable(enable);
}

// The button of id is pressed when id is the frame's current tool and released otherwise. The bar
// is chosen from the two tool tables; any other id that is not one of the two colour toggles
// changes nothing.
void HexlumeRibbon::ShowToolPressed(int id)
{
    const bool current = id == m_frame.m_tool;
    if (Holds(kShapesBarTools, id))
        m_frame.PressRibbonButton(m_frame.m_shapesBar, id, current);
    else if (Holds(kActionsBarTools, id))
        m_frame.PressRibbonButton(m_frame.m_actionsBar, id, current);
    else if (id == ID_SHAPE_COLOUR || id == ID_TEXT_COLOUR)
    {
        wxToggleButton* toggle =
            id == ID_SHAPE_COLOUR ? m_frame.m_shapeColourToggle : m_frame.m_textColourToggle;
        // A missing toggle is skipped, and one already showing the wanted state is not set again.
        if (toggle && toggle->GetValue() != current)
            toggle->SetValue(current);
    }
}
