/*
 * Builds the main window: a ribbon, a three-field status bar, a menu bar filled from tables, and a
 * notebook whose pages are canvases. It also carries the preferences between the settings store
 * and the frame's fields. The constructor binds its events first and reads the settings before
 * making the ribbon and the first page, then lays out ribbon and notebook in one vertical sizer.
 * Pages are made through CreateCanvas, which ties each to the frame and clears m_currentCanvas
 * when that page is destroyed. Menu and ribbon commands all reach HandleCommand, which ends any
 * text edit on the page in front before acting.
 */
#include "HexlumeMain.h"

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "ColourText.h"
#include "CommandIds.h"
#include "HexlumeApp.h"
#include "HexlumeCanvas.h"
#include "SettingsManager.h"

namespace
{

// Drawn once, when the program starts.
const wxWindowID kStatusBarId = wxNewId();

// These values initialise the frame's colours and are also LoadSettings' fallbacks for unreadable
// text, so a fresh frame and one with bad settings start with the same colours.
const wxColour kDefaultShapeColour(0, 255, 255);
const wxColour kDefaultClusterColour(147, 112, 219);
const wxColour kDefaultTextColour(0, 0, 0);

// Pairs a settings key name with a pointer to the frame member it fills, so LoadSettings and
// SaveSettings walk one table; a new key needs only a new row in kApiKeys.
struct ApiKeyField
{
    const char* name;
    wxString HexlumeFrame::*field;
};

const ApiKeyField kApiKeys[] = {
    {"gptapikey", &HexlumeFrame::m_gptApiKey},
    {"claudeapikey", &HexlumeFrame::m_claudeApiKey},
    {"geminiapikey", &HexlumeFrame::m_geminiApiKey},
    {"mistralapikey", &HexlumeFrame::m_mistralApiKey},
};

// The zoom items are labelled with the keypad keys as NUMPAD "+" and
// NUMPAD "-", which the toolkit reads as the plain double-quote key: the item
// would fire whenever a double quote is typed. They keep their labels and
// bind the keypad keys instead.
class KeypadMenuItem : public wxMenuItem
{
public:
    // The label is passed unchanged, so the menu still shows the keypad text while GetAccel
    // supplies the real binding.
    KeypadMenuItem(wxMenu* menu, int id, const wxString& label, int keyCode)
        : wxMenuItem(menu, id, label), m_keyCode(keyCode)
    {
    }
    // The toolkit owns and deletes the returned entry, so each call builds a new one.
    // wxACCEL_NORMAL means no modifier: the bare keypad key fires this item's id.
    wxAcceleratorEntry* GetAccel() const override
    {
        return new wxAcceleratorEntry(wxACCEL_NORMAL, m_keyCode, GetId());
    }

private:
    int m_keyCode;
};

// Rows written with two values leave keypadKey at 0, which FillMenu reads as an ordinary item.
struct MenuEntry
{
    int id; // wxID_SEPARATOR for a separator
    const char* label;
    int keypadKey = 0; // a keypad key bound in place of the label's accelerator
};

// Separator rows carry a null label that is never read. Plain items get an empty help string, and
// the text after the tab in the label becomes their shortcut.
void FillMenu(wxMenu* menu, std::initializer_list<MenuEntry> entries)
{
    for (const MenuEntry& entry : entries)
    {
        if (entry.id == wxID_SEPARATOR)
            menu->AppendSeparator();
        else if (entry.keypadKey)
            menu->Append(new KeypadMenuItem(menu, entry.id, entry.label, entry.keypadKey));
        else
            menu->Append(entry.id, entry.label, wxString());
    }
}

// The empty default makes a missing key go through ColourFromText too, so a missing key and a bad
// text are handled alike: only a colour that IsOk is kept.
wxColour ReadColour(SettingsManager& settings, const wxString& key, const wxColour& fallback)
{
    const wxColour colour = ColourFromText(settings.ReadString(key, wxString()));
    // An unreadable text would leave new shapes with no colour at all.
    return colour.IsOk() ? colour : fallback;
}

} // namespace

// The colour members start at the built-in values, so they hold a colour even if Create fails and
// LoadSettings never runs.
HexlumeFrame::HexlumeFrame(wxWindow* parent, wxWindowID id)
    : m_shapeColour(kDefaultShapeColour), m_clusterColour(kDefaultClusterColour),
      m_textColour(kDefaultTextColour), m_lineColour(*wxBLACK)
{
    // These bindings exist before the ribbon does, which is why OnSize tests m_ribbon for null.
    Bind(wxEVT_SIZE, &HexlumeFrame::OnSize, this);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &HexlumeFrame::OnPageChanged, this);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &HexlumeFrame::OnPageClose, this);
    // The notebook reports no page change when its last page goes.
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, &HexlumeFrame::OnPageClosed, this);

    // On failure the constructor leaves at once: LoadSettings is never called, and the
    // destructor's m_settings test depends on that.
    if (!Create(parent, id, wxGetApp().GetAppName(), wxDefaultPosition, wxSize(1200, 900),
                wxDEFAULT_FRAME_STYLE, "id"))
        return;

    BindCommands();
    LoadSettings();
    if (!SetupRibbon())
        return;
    SetupStatusBar();
    m_ribbon->Realize();
    SetupMenuBar();

    // The notebook must exist before CreateCanvas, which returns null without it.
    m_notebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(1200, 1000),
                                   wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB);

    HexlumeCanvas* first = CreateCanvas();
    // Like every new page, the first one starts with the selection tool that
    // the ribbon shows pressed (a page without a tool ignores clicks).
    first->SetTool(ID_SELECTION);
    // Freezing keeps the notebook from repainting between adding the page and setting its tooltip.
    m_notebook->Freeze();
    const wxBitmap icon = wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16));
    // The page is added unselected; it is selected only once m_currentCanvas is set. The
    // post-increment names this page with the counter's current value and leaves the next number
    // for the next page.
    m_notebook->AddPage(first, wxString::Format("Hexlume Model % d", m_modelCounter++), false,
                        wxBitmapBundle(icon));
    // Index 0 is this first page, since the notebook was empty.
    m_notebook->SetPageToolTip(0, "New Hexlume Model");
    m_notebook->Thaw();

    // The ribbon keeps its own height (proportion 0) and the notebook takes all the remaining
    // height. SetSizerAndFit then resizes the frame to suit the sizer.
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->Add(m_ribbon, 0, wxEXPAND, 0);
    m_mainSizer->Add(m_notebook, 1, wxEXPAND, 0);
    SetSizerAndFit(m_mainSizer);

    m_currentCanvas = first;
    // SetSelection sends the page-changed event, so OnPageChanged enables the ribbon's first page
    // and fills the status bar from this canvas.
    m_notebook->SetSelection(0);

    // A canvas starts with m_showIcons true, so the button is pressed to match. The bar is tested
    // because SetupRibbon does not create it.
    if (m_iconsBar)
        m_iconsBar->ToggleButton(ID_SHOW_ICONS, true);
}

HexlumeFrame::~HexlumeFrame()
{
    // A frame whose window was never made read no preferences: saving its
    // built-in values would overwrite the user's.
    if (m_settings)
        SaveSettings();
    // The pages point to this frame: let them go while it is still whole.
    delete m_notebook;
    // Deleting the notebook destroys each canvas, and each destruction runs OnCanvasDestroyed; the
    // pointers are then reset so nothing refers to freed windows.
    m_notebook = nullptr;
    m_currentCanvas = nullptr;
    // The settings object goes last, after SaveSettings has used it.
    delete m_settings;
    m_settings = nullptr;
}

// Asks the notebook on every call instead of trusting m_currentCanvas. Returns null before the
// notebook exists, with no page open, or when the selected page is not a canvas.
HexlumeCanvas* HexlumeFrame::GetCurrentCanvas()
{
    if (!m_notebook)
        return nullptr;
    const int sel = m_notebook->GetSelection();
    if (sel == wxNOT_FOUND)
        return nullptr;
    return dynamic_cast<HexlumeCanvas*>(m_notebook->GetPage(sel));
}

// The caller must add the page to the notebook. ApplyPreferences runs only after m_frame points to
// this frame. The destroy binding keeps m_currentCanvas from pointing at a freed page.
HexlumeCanvas* HexlumeFrame::CreateCanvas()
{
    if (!m_notebook)
        return nullptr;
    auto* canvas = new HexlumeCanvas(m_notebook);
    canvas->m_frame = this;
    canvas->ApplyPreferences();
    canvas->Bind(wxEVT_DESTROY, &HexlumeFrame::OnCanvasDestroyed, this);
    return canvas;
}

// Expects m_notebook to exist. Selecting after adding sends the page-changed event, which updates
// the ribbon and status bar for the new page.
void HexlumeFrame::AddPage(HexlumeCanvas* canvas, const wxString& title)
{
    const wxBitmap icon = wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16));
    m_notebook->AddPage(canvas, title, false, wxBitmapBundle(icon));
    m_notebook->SetSelection(m_notebook->GetPageIndex(canvas));
}

// The tab shows the file name without folder or extension: "models/plan.hxl" gives "plan".
void HexlumeFrame::OpenModelInNewPage(const wxString& path)
{
    HexlumeCanvas* canvas = CreateCanvas();
    if (!canvas)
        return;
    // Reading the file comes with the model file reader; until then the page
    // starts empty, tied to its file.
    canvas->m_fileName = path;
    AddPage(canvas, wxFileName(path).GetName());
}

// Makes an empty ribbon and sets the frame's tool to selection, matching the tool each new page
// gets. It always returns true.
bool HexlumeFrame::SetupRibbon()
{
    m_ribbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxRIBBON_BAR_DEFAULT_STYLE);
    m_ribbon->Realize();
    m_tool = ID_SELECTION;
    return true;
}

bool HexlumeFrame::SetupStatusBar()
{
    // Field 0 stretches (-1) and fields 1 and 2 are 200 pixels each; the texts set here are only
    // the starting texts.
    m_statusBar = new wxStatusBar(this, kStatusBarId, wxSTB_DEFAULT_STYLE, "ID_STATUSBAR");
    const int widths[] = {-1, 200, 200};
    m_statusBar->SetFieldsCount(3, widths);
    m_statusBar->SetStatusText("Ready", 0);
    m_statusBar->SetStatusText("State : OK", 1);
    m_statusBar->SetStatusText("Zoom level : 100%", 2);
    SetStatusBar(m_statusBar);
    return true;
}

void HexlumeFrame::SetupMenuBar()
{
    // The order of the menus on the bar is set by the Append calls at the end, not by the order
    // they are built in.
    auto* menuBar = new wxMenuBar();
    const int sep = wxID_SEPARATOR;

    auto* fileMenu = new wxMenu();
    FillMenu(fileMenu, {
                           {ID_NEW, "Create a new model\tCtrl-N"},
                           {ID_OPEN, "Open a saved model...\tCtrl-O"},
                           {ID_OPEN_TEMPLATE, "Open a template...\tCtrl-T"},
                           {sep, nullptr},
                           {ID_IMPORT_TEXT, "Import a text file...\tCtrl-I"},
                           {sep, nullptr},
                           {ID_SAVE, "Save\tCtrl-S"},
                           {ID_SAVE_AS, "Save as...\tCtrl+Shift+S"},
                           {ID_SAVE_PICTURE, "Save as a picture (*.jpg)"},
                           {ID_SAVE_TEXT, "Save as a text file (*.txt)"},
                           {sep, nullptr},
                           {wxID_PRINT, "Print the current model...\tCtrl-P"},
                           {ID_PAGE_SETUP, "Printing setup...\tCtrl+Alt-P"},
                           {wxID_PREVIEW, "Print preview\tCtrl+Shift-P"},
                           {sep, nullptr},
                           {wxID_EXIT, "Quit\tCtrl-Q"},
                       });

    auto* helpMenu = new wxMenu();
    FillMenu(helpMenu, {
                           {wxID_HELP, "Tutorial\tCtrl-H"},
                           {ID_KEYBOARD_SHORTCUTS, "Keyboard shortcuts\tAlt-K"},
                           {ID_ALL_FUNCTIONS, "List of All the functions\tAlt-F"},
                           {ID_HOW_TO, "How to...\tCTRL+Alt-F"},
                           {sep, nullptr},
                           {wxID_PREFERENCES, "Preferences\tAlt-P"},
                           {ID_CHECK_UPDATES, "Check for updates"},
                           {sep, nullptr},
                           {wxID_ABOUT, "About"},
                       });

    auto* editMenu = new wxMenu();
    FillMenu(editMenu, {
                           {wxID_COPY, "Copy\tCtrl-C"},
                           {wxID_PASTE, "Paste\tCtrl-V"},
                           {ID_UNDO, "Undo\tCtrl-Z"},
                           {ID_REDO, "Redo\tCtrl+Shift-Z"},
                           {sep, nullptr},
                           {ID_EDIT_PROPERTIES, "Edit shapes property\tCtrl-E"},
                       });

    auto* shapesMenu = new wxMenu();
    FillMenu(shapesMenu, {
                             {ID_SELECTION, "Selection\tAlt-S"},
                             {sep, nullptr},
                             {ID_HEXAGON, "Hexagon\tAlt-H"},
                             {ID_FLAT_HEXAGON, "Flat hexagon\tAlt+Shift-H"},
                             {ID_RECTANGLE, "Rectangle\tAlt-R"},
                             {ID_ROUNDED_RECTANGLE, "Rounded rectangle\tAlt+Shift-R"},
                             {ID_CIRCLE, "Circle\tAlt-C"},
                             {ID_FREE_TITLE, "Free title\tAlt-T"},
                             {ID_LINE, "Line\tALT-L"},
                             {sep, nullptr},
                             {ID_STRAIGHT_ARROW, "Straight arrow\tALT-A"},
                             {ID_STAIRS_ARROW, "Stairs arrow\tALT+SHIFT-A"},
                             {ID_CURVED_ARROW, "Curved arrow\tALT+SHIFT-C"},
                         });

    auto* toolsMenu = new wxMenu();
    FillMenu(toolsMenu, {
                            {ID_DELETE, "Delete\tDEL"},
                            {sep, nullptr},
                            {ID_LINK, "Link a shape\tCtrl-L"},
                            {ID_BREAK_LINK, "Break a link\tCtrl+Shift-L"},
                            {ID_ADD_NOTE, "Add a note to a shape\tCtrl-T"},
                            {ID_ERASE_NOTE, "Erase a note\tCtrl+Shift-T"},
                            {sep, nullptr},
                            {ID_CLUSTER, "Create a cluster\tCtrl-K"},
                            {ID_UNCLUSTER, "Uncluster\tCTRL+SHIFT+K"},
                            {sep, nullptr},
                            {ID_COLLAPSE, "Collapse all the clusters\tAlt+Shift-C"},
                            {ID_EXPAND, "Expand the collapsed clusters\tAlt-E"},
                            {ID_DISTILL, "Distill into a new model\tCtrl-D"},
                            {sep, nullptr},
                            {ID_BRAINSTORMING, "Capture/Branstorming mode\tCtrl-B"},
                            {ID_ASK_AI, "Ask your AI\tCtrl+Shift-B"},
                        });

    auto* displayMenu = new wxMenu();
    FillMenu(displayMenu, {
                              {ID_FULL_SCREEN, "Full screen\tCtrl-W"},
                              {sep, nullptr},
                              {ID_ZOOM_IN, "Zoom in\tNUMPAD \"+\"", WXK_NUMPAD_ADD},
                              {ID_ZOOM_OUT, "Zoom out\tNUMPAD \"-\"", WXK_NUMPAD_SUBTRACT},
                              {ID_ZOOM_FIT, "Zoom to fit\tCTRL-F"},
                              {ID_PANNING, "Drag the model / Panning\tALT-D"},
                              {sep, nullptr},
                              {ID_SHAPE_COLOUR, "Change the shape's colour"},
                              {ID_TEXT_COLOUR, "Change the text colour"},
                          });

    menuBar->Append(fileMenu, "&File");
    menuBar->Append(editMenu, "&Edit");
    menuBar->Append(shapesMenu, "Shapes");
    menuBar->Append(toolsMenu, "Tools");
    menuBar->Append(displayMenu, "Display");
    menuBar->Append(helpMenu, "Help");
    SetMenuBar(menuBar);
}

// The two radios always show opposite values. Each control is tested because it may not have been
// created.
void HexlumeFrame::SetSolidColour(bool solid)
{
    m_solidColour = solid;
    if (m_gradientRadio)
        m_gradientRadio->SetValue(!solid);
    if (m_solidRadio)
        m_solidRadio->SetValue(solid);
    if (m_ribbon)
        m_ribbon->Refresh(true);
}

// Menu items and ribbon buttons share one handler, which tells commands apart by event id.
void HexlumeFrame::BindCommands()
{
    Bind(wxEVT_MENU, &HexlumeFrame::HandleCommand, this);
    Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &HexlumeFrame::HandleCommand, this);
}

// The id is recorded before anything else. Ending the text edit first means the command sees the
// committed text of the page in front.
void HexlumeFrame::HandleCommand(wxCommandEvent& event)
{
    m_lastCommand = event.GetId();
    HexlumeCanvas* page = GetCurrentCanvas();
    if (page)
        page->EndTextEdit();

    switch (event.GetId())
    {
    // Only the page in front is offered a save, and only when modified. The answer is not used:
    // Close(true) forces the close, and it cannot be vetoed.
    case wxID_EXIT:
        if (page && page->m_modified)
            page->AskSaveIfModified();
        Close(true);
        break;
    default:
        break;
    }
}

void HexlumeFrame::LoadSettings()
{
    // The manager is created only once; SaveSettings reuses it.
    if (!m_settings)
        m_settings = new SettingsManager("HexlumePro", "HexlumeSoft");
    SettingsManager& s = *m_settings;

    m_shapeColour = ReadColour(s, "shapefillcolor", kDefaultShapeColour);
    m_clusterColour = ReadColour(s, "clusterfillcolor", kDefaultClusterColour);
    m_textColour = ReadColour(s, "textcolor", kDefaultTextColour);

    // Each integer falls back to its default when absent: with no stored shape font size,
    // m_shapeFontSize becomes 12.
    m_clusterShape = s.ReadInt("clustershape", 2);
    m_shapeFontSize = s.ReadInt("shapefontsize", 12);
    m_clusterFontSize = s.ReadInt("clusterfontsize", 16);
    m_titleFontSize = s.ReadInt("titlefontsize", 18);
    m_numberFontSize = s.ReadInt("numberfontsize", 12);
    m_lineWidth = s.ReadInt("linewidth", 2);

    // The member pointer selects the field, so the first row fills m_gptApiKey from its settings
    // key.
    for (const ApiKeyField& key : kApiKeys)
        this->*key.field = s.GetApiKey(key.name);
}

// Returns the store's Flush result. It creates the manager itself if LoadSettings never did.
bool HexlumeFrame::SaveSettings()
{
    if (!m_settings)
        m_settings = new SettingsManager("HexlumePro", "HexlumeSoft");
    SettingsManager& s = *m_settings;

    s.WriteString("shapefillcolor", ColourToText(m_shapeColour));
    s.WriteString("clusterfillcolor", ColourToText(m_clusterColour));
    s.WriteString("textcolor", ColourToText(m_textColour));

    s.WriteInt("clustershape", m_clusterShape);
    s.WriteInt("shapefontsize", m_shapeFontSize);
    s.WriteInt("clusterfontsize", m_clusterFontSize);
    s.WriteInt("titlefontsize", m_titleFontSize);
    s.WriteInt("numberfontsize", m_numberFontSize);

    // Only keys that differ from what was read are written (see SettingsManager).
    for (const ApiKeyField& key : kApiKeys)
        s.SetApiKey(key.name, this->*key.field);

    return s.Flush();
}

// Below 200 pixels of width the ribbon is hidden: a width of 150 hides it, 200 shows it. Skip lets
// the default size handling and sizer layout run.
void HexlumeFrame::OnSize(wxSizeEvent& event)
{
    if (m_ribbon)
        m_ribbon->Show(event.GetSize().GetWidth() >= 200);
    event.Skip();
}

// Enables or disables only the ribbon's first page. With no ribbon or no pages nothing happens.
void HexlumeFrame::EnableShapesPage(bool enable)
{
    if (m_ribbon && m_ribbon->GetPageCount() > 0)
        m_ribbon->GetPage(0)->Enable(enable);
}

// wxNOT_FOUND means no page is selected, so the ribbon's first page is disabled. Otherwise the
// frame's solid or gradient choice is set to the new page's own flag.
void HexlumeFrame::OnPageChanged(wxAuiNotebookEvent& event)
{
    const int sel = event.GetSelection();
    if (sel == wxNOT_FOUND)
    {
        EnableShapesPage(false);
        return;
    }
    EnableShapesPage(true);
    m_notebook->SetSelection(sel);
    if (HexlumeCanvas* page = GetCurrentCanvas())
    {
        page->UpdateStatus();
        SetSolidColour(page->m_solidColour);
    }
}

// Runs before the page is removed. Skip lets the notebook go on and close it. m_currentCanvas is
// cleared so it does not outlive the page.
void HexlumeFrame::OnPageClose(wxAuiNotebookEvent& event)
{
    const int sel = event.GetSelection();
    if (sel != wxNOT_FOUND && m_notebook)
    {
        if (auto* page = dynamic_cast<HexlumeCanvas*>(m_notebook->GetPage(sel)))
        {
            // The answer does not keep the page open.
            page->AskSaveIfModified();
            if (page == m_currentCanvas)
                m_currentCanvas = nullptr;
        }
    }
    event.Skip();
}

// Runs after the removal, when the page count already excludes the closed page.
void HexlumeFrame::OnPageClosed(wxAuiNotebookEvent& event)
{
    if (m_notebook && m_notebook->GetPageCount() == 0)
        EnableShapesPage(false);
    event.Skip();
}

// Fires for every canvas made by CreateCanvas. Skip lets other handlers of the destroy event see
// it too.
void HexlumeFrame::OnCanvasDestroyed(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == m_currentCanvas)
        m_currentCanvas = nullptr;
    event.Skip();
}
