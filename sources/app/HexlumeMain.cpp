/*
 * Implements the main window: it builds the ribbon, status bar, menus and a notebook of model
 * pages, then sends every menu, ribbon and key command through one dispatcher to the page in
 * front. Menu and ribbon clicks reach HandleCommand, which ends any text being typed on the
 * current page and then calls the page, a ribbon helper or a document routine. OnUpdateUI runs for
 * each update of a bound id and enables or presses ribbon buttons from the page's state through
 * caches keyed by bar and id, so buttons whose state did not change are not repainted. Preferences
 * are read into the frame's fields before the first page is made, new pages take their defaults
 * from those fields, and the fields are written back on close and again in the destructor. The
 * current page is known both from the notebook selection and from m_currentCanvas, which focus,
 * close and destroy events clear or reset. AI questions go through one assistant made on first
 * use, whose web request events come back to the frame.
 */
#include "app/HexlumeMain.h"

#include <algorithm>
#include <iterator>

#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/clrpicker.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "ai/AIAssistant.h"
#include "ai/BrainstormingDlg.h"
#include "app/AddShapesDlg.h"
#include "app/HelpPages.h"
#include "app/HexlumeApp.h"
#include "app/HexlumeRibbon.h"
#include "app/MainMenuBar.h"
#include "app/NewModelLayout.h"
#include "app/ParamDlg.h"
#include "app/PrintCommands.h"
#include "app/SettingsManager.h"
#include "app/StderrLog.h"
#include "app/TextCommands.h"
#include "canvas/CommandIds.h"
#include "canvas/HexlumeCanvas.h"
#include "canvas/OneFileOnePage.h"
#include "platform/FileDialogPath.h"
#include "platform/SameFile.h"
#include "platform/WebRequestEvent.h"
#include "shapes/ColourText.h"
#include "shapes/ModelNumbers.h"
#include "shapes/Shape.h"
#include "shapes/ShapeClipboard.h"

namespace
{

// Drawn once, when the program starts.
const wxWindowID kStatusBarId = wxNewId();

// Fallbacks for the preference colours, used when a key is missing or its text cannot be read as a
// colour (see ReadColour).
const wxColour kDefaultShapeColour(0, 255, 255);
const wxColour kDefaultClusterColour(147, 112, 219);
const wxColour kDefaultTextColour(0, 0, 0);

// Service addresses used when the preferences hold none; a stored value replaces them in
// LoadSettings.
const char kDefaultOpenAIUrl[] = "https://api.openai.com";
const char kDefaultAnthropicUrl[] = "https://api.anthropic.com";
// The maker's site is not known here: a name under the reserved "example"
// domain, so that no request ever reaches a host that is not the program's.
const char kDefaultSiteUrl[] = "https://hexlume.example";

// Ties a preference key name to the frame member that holds that service's key, so reading,
// writing and the AI dialog can walk all four keys with one loop.
struct ApiKeyField
{
    const char* name;
    wxString HexlumeFrame::*field;
};

// The order matters: OnAskAI copies these into AIKeys by index, so entry i here is entry i of the
// dialog's keys, and AIKeys must have no more entries than this table.
const ApiKeyField kApiKeys[] = {
    {"gptapikey", &HexlumeFrame::m_gptApiKey},
    {"claudeapikey", &HexlumeFrame::m_claudeApiKey},
    {"geminiapikey", &HexlumeFrame::m_geminiApiKey},
    {"mistralapikey", &HexlumeFrame::m_mistralApiKey},
};

// Reads a colour stored as text under key and returns fallback when the stored text is missing or
// unreadable, so the result is always a valid colour.
wxColour ReadColour(SettingsManager& settings, const wxString& key, const wxColour& fallback)
{
    const wxColour colour = ColourFromText(settings.ReadString(key, wxString()));
    // An unreadable text would leave new shapes with no colour at all.
    return colour.IsOk() ? colour : fallback;
}

} // namespace

// The colour fields start at the built-in defaults so they hold valid colours even when Create
// fails and LoadSettings never runs.
HexlumeFrame::HexlumeFrame(wxWindow* parent, wxWindowID id)
    : m_shapeColour(kDefaultShapeColour), m_clusterColour(kDefaultClusterColour),
      m_textColour(kDefaultTextColour), m_lineColour(*wxBLACK)
{
    Bind(wxEVT_CLOSE_WINDOW, &HexlumeFrame::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &HexlumeFrame::OnCharHook, this);
    Bind(wxEVT_SIZE, &HexlumeFrame::OnSize, this);
    Bind(wxEVT_RIBBONBAR_HELP_CLICK, &HexlumeFrame::OnRibbonHelp, this);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &HexlumeFrame::OnPageChanged, this);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &HexlumeFrame::OnPageClose, this);
    // The notebook reports no page change when its last page goes.
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSED, &HexlumeFrame::OnPageClosed, this);

    // When Create fails the constructor stops before LoadSettings, leaving m_settings null, which
    // is what keeps the destructor from writing built-in values over the user's preferences.
    if (!Create(parent, id, wxGetApp().GetAppName(), wxDefaultPosition, wxSize(1200, 900),
                wxDEFAULT_FRAME_STYLE, "id"))
        return;

    // Commands are bound and preferences read before the ribbon and the first page exist, so the
    // page defaults (GetPageDefaults) already hold the stored colours and font sizes when
    // CreateCanvas makes the first page.
    BindCommands();
    LoadSettings();
    // A ribbon that could not be built ends construction here: no status bar, menus or notebook
    // are made, and every method that needs the notebook checks it for null.
    if (!SetupRibbon())
        return;
    SetupStatusBar();
    // Realize lays out the ribbon's pages and bars; it runs after the status bar is set up and
    // before the menu bar, whose shortcuts are built from the finished menus.
    m_ribbon->Realize();
    SetupMenuBar();

    m_notebook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(1200, 1000),
                                   wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB);

    HexlumeCanvas* first = CreateCanvas();
    // Like every new page, the first one starts with the selection tool that
    // the ribbon shows pressed (a page without a tool ignores clicks).
    first->SetTool(ID_SELECTION);
    // Freezing the notebook while the first tab is added and its tooltip set avoids painting the
    // page twice during start-up.
    m_notebook->Freeze();
    AddPage(first, NextModelTitle(), false);
    m_notebook->SetPageToolTip(0, "New Hexlume Model");
    m_notebook->Thaw();

    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->Add(m_ribbon, 0, wxEXPAND, 0);
    m_mainSizer->Add(m_notebook, 1, wxEXPAND, 0);
    // The notebook's creation size would be its minimum, and with the ribbon
    // the window's: taller than a laptop's screen. The window opens at its own
    // size within the screen's work area and can be made smaller.
    m_notebook->SetMinSize(wxSize(100, 100));
    SetSizer(m_mainSizer);
    SetMinSize(wxSize(200, 150));
    // The work area is the screen minus task bars; on a screen 1366 by 768 the window opens at
    // 1200 by 768 instead of 1200 by 900.
    const wxRect workArea = wxDisplay(this).GetClientArea();
    SetSize(std::min(1200, workArea.width), std::min(900, workArea.height));
    Layout();

    // The first page is recorded as current before it is selected, so handlers run by the
    // selection already find a current page.
    m_currentCanvas = first;
    m_notebook->SetSelection(0);

    // Forced so the toolkit's toggle matches the cached state even on the first call.
    PressRibbonButton(m_iconsBar, ID_SHOW_ICONS, true, true);
}

// Deletes the notebook before the settings so pages that still refer to the frame go first, then
// detaches the frame from the application.
HexlumeFrame::~HexlumeFrame()
{
    // The window is going, and the program must end: a failure to write the
    // preferences is reported without a box.
    const StderrLog report;
    // A frame whose window was never made read no preferences: saving its
    // built-in values would overwrite the user's.
    if (m_settings)
        WriteSettings(FailureReport::ErrorOutput);
    // The pages point to this frame: let them go while it is still whole.
    delete m_notebook;
    // Cleared so that any handler running during the rest of destruction sees no notebook and no
    // current page.
    m_notebook = nullptr;
    m_currentCanvas = nullptr;
    delete m_settings;
    m_settings = nullptr;
    // The application only points to its main window.
    if (wxTheApp && wxGetApp().m_frame == this)
        wxGetApp().m_frame = nullptr;
}

// Reads the page from the notebook's selection, not from m_currentCanvas; it returns null without
// a notebook, with no page selected, or when the selected page is not a model page.
HexlumeCanvas* HexlumeFrame::GetCurrentCanvas()
{
    if (!m_notebook)
        return nullptr;
    const int sel = m_notebook->GetSelection();
    if (sel == wxNOT_FOUND)
        return nullptr;
    return dynamic_cast<HexlumeCanvas*>(m_notebook->GetPage(sel));
}

// Makes a model page owned by the notebook but not yet added to it; callers add it with AddPage.
// Returns null when there is no notebook.
HexlumeCanvas* HexlumeFrame::CreateCanvas()
{
    if (!m_notebook)
        return nullptr;
    auto* canvas = new HexlumeCanvas(m_notebook);
    canvas->m_frame = this;
    // The page reads its preferences after m_frame is set, since those come from this frame's
    // fields.
    canvas->ApplyPreferences();
    // Every page starts with the selection tool, also one whose file could
    // not be read: a page without a tool ignores clicks.
    canvas->SetTool(ID_SELECTION);
    // Lets the frame clear m_currentCanvas when the page window is destroyed, however it goes.
    canvas->Bind(wxEVT_DESTROY, &HexlumeFrame::OnCanvasDestroyed, this);
    return canvas;
}

// Copies the frame's current preference values into the defaults a new page starts from.
CanvasHost::PageDefaults HexlumeFrame::GetPageDefaults() const
{
    return {m_shapeColour,     m_clusterColour, m_textColour,    m_shapeFontSize,
            m_clusterFontSize, m_titleFontSize, m_numberFontSize};
}

// Records tool as the frame's tool and makes the shapes and actions bars show only that tool's
// toggle pressed.
void HexlumeFrame::ShowTool(int tool)
{
    m_tool = tool;
    // The ribbon is optional: a bar that is not there is skipped. Only the
    // bars' own tool toggles are touched, so an id that is not one of them
    // leaves every toggle released.
    for (int toggle : kShapesBarTools)
        PressRibbonButton(m_shapesBar, toggle, toggle == tool, true);
    for (int toggle : kActionsBarTools)
        PressRibbonButton(m_actionsBar, toggle, toggle == tool, true);
}

// Releases the free title toggle alone, without changing m_tool.
void HexlumeFrame::ReleaseTitleTool()
{
    PressRibbonButton(m_shapesBar, ID_FREE_TITLE, false, true);
}

// Writes to the status bar only when it exists, so pages can report status before or without one.
void HexlumeFrame::SetStatusText(const wxString& text, int field)
{
    if (m_statusBar)
        m_statusBar->SetStatusText(text, field);
}

wxString HexlumeFrame::GetStatusText(int field) const
{
    return m_statusBar ? m_statusBar->GetStatusText(field) : wxString();
}

// Called by a page that gains focus: it becomes the current page and the ribbon's fill style
// radios follow its setting.
void HexlumeFrame::PageFocused(HexlumeCanvas* page)
{
    m_currentCanvas = page;
    SetSolidColour(page->m_solidColour);
}

void HexlumeFrame::AddCanvasPage(HexlumeCanvas* page, const wxString& title)
{
    AddPage(page, title);
}

// Finds an open page whose file is the same file as path; an empty path never matches, so pages
// not yet saved are never reused.
HexlumeCanvas* HexlumeFrame::PageOfFile(const wxString& path)
{
    if (!m_notebook || path.empty())
        return nullptr;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    {
        auto* page = dynamic_cast<HexlumeCanvas*>(m_notebook->GetPage(i));
        // IsSameFile is used instead of a plain text comparison so two spellings of one file find
        // the same page.
        if (page && IsSameFile(page->m_fileName, path))
            return page;
    }
    return nullptr;
}

// Selects page when the notebook holds it; a page not in the notebook, or no notebook, leaves the
// selection unchanged.
void HexlumeFrame::ShowPage(HexlumeCanvas* page)
{
    const int index = m_notebook ? m_notebook->GetPageIndex(page) : wxNOT_FOUND;
    if (index != wxNOT_FOUND)
        m_notebook->SetSelection(index);
}

// Every tab gets the same generic file icon; with select false the caller chooses when the page
// becomes current.
void HexlumeFrame::AddPage(HexlumeCanvas* canvas, const wxString& title, bool select)
{
    const wxBitmap icon = wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16));
    m_notebook->AddPage(canvas, title, false, wxBitmapBundle(icon));
    if (select)
        m_notebook->SetSelection(m_notebook->GetPageIndex(canvas));
}

wxString HexlumeFrame::NextModelTitle()
{
    // Takes the counter's value and then advances it, so two new models made in a row get
    // consecutive numbers.
    return wxString::Format("Hexlume Model % d", m_modelCounter++);
}

// ---------------------------------------------------------------- documents

void HexlumeFrame::OnNewModel()
{
    // Both calls make the page start with the selection tool; the second runs after AddPage, once
    // the page is in the notebook.
    HexlumeCanvas* canvas = CreateCanvas();
    if (!canvas)
        return;
    AddPage(canvas, NextModelTitle());
    canvas->SetTool(ID_SELECTION);
}

// Opens path in a new page, or brings forward the page that already has that file open, so one
// file is never edited in two pages.
void HexlumeFrame::OpenModelInNewPage(const wxString& path)
{
    if (HexlumeCanvas* open = PageOfFile(path))
    {
        ShowPage(open);
        return;
    }
    HexlumeCanvas* canvas = CreateCanvas();
    if (!canvas)
        return;
    // A model that was read takes its path in LoadModel. A file that is not
    // there yet can be made by saving; one that is there but could not be
    // read must never be overwritten by the empty page.
    if (!canvas->LoadModel(path, true) && !wxFileName::Exists(path, wxFILE_EXISTS_ANY))
        canvas->m_fileName = path;
    // The tab shows the file's name without folder or extension, whether or not the file could be
    // read.
    AddPage(canvas, wxFileName(path).GetName());
}

// The dialog requires an existing file, yet the file can still be gone by the time it is opened;
// that case is only logged.
void HexlumeFrame::OnOpenCommand()
{
    const std::optional<wxString> path =
        ChooseFile(this, "Open a Hexlume Model", wxGetApp().m_modelsDir,
                   "Hexlume Model (*.hxm)|*.hxm", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!path)
        return;
    if (wxFileExists(*path))
        OpenModelInNewPage(*path);
    else
        wxLogError("Fichier introuvable : %s", *path);
}

// The template is read into a new page like a model, then detached from its file so that saving
// cannot overwrite the template.
void HexlumeFrame::OnOpenTemplate()
{
    const std::optional<wxString> path =
        ChooseFile(this, "Open a Hexlume Template", wxGetApp().m_templatesDir,
                   "Hexlume Template(*.hxt)|*.hxt", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!path)
        return;
    HexlumeCanvas* canvas = CreateCanvas();
    if (!canvas)
        return;
    canvas->LoadModel(*path, true);
    // Saving a page made from a template asks for a file of its own.
    canvas->m_fileName.clear();
    AddPage(canvas, wxFileName(*path).GetName());
}

// A page without a file is sent to Save As, which asks for one; otherwise the page writes to its
// own file.
void HexlumeFrame::OnSave()
{
    HexlumeCanvas* page = GetCurrentCanvas();
    if (!page)
        return;
    if (page->m_fileName.empty())
    {
        OnSaveAs();
        return;
    }
    wxString path; // empty: the page's own file
    page->SaveModel(path);
}

// The file is chosen before the page is looked up, and the page writes to the new path only when
// MaySaveAs agrees.
void HexlumeFrame::OnSaveAs()
{
    std::optional<wxString> path =
        ChooseFile(this, "Save the current model", wxGetApp().m_modelsDir,
                   "Hexlume Model (*.hxm)|*.hxm", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path)
        return;
    HexlumeCanvas* page = GetCurrentCanvas();
    if (page && OneFileOnePage::MaySaveAs(this, page, *path))
        page->SaveModel(*path);
}

// Asks about each modified page in tab order and stops at the first one the user keeps open; pages
// after it are not asked, and true means every page may close.
bool HexlumeFrame::AskToSaveEveryPage()
{
    if (!m_notebook)
        return true;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
    {
        auto* page = dynamic_cast<HexlumeCanvas*>(m_notebook->GetPage(i));
        if (!page)
            continue;
        // A text being typed is a change to save, kept as typed.
        page->EndTextEdit();
        if (!page->m_modified)
            continue;
        // The question is about the page in front of the user.
        m_notebook->SetSelection(i);
        if (!HexlumeCanvas::MayClose(page->AskToSave()))
            return false;
    }
    return true;
}

// With a veto allowed, a refusal keeps the window and all pages; when the close cannot be vetoed,
// the window goes even if a save was refused.
void HexlumeFrame::OnClose(wxCloseEvent& event)
{
    if (!AskToSaveEveryPage() && event.CanVeto())
    {
        event.Veto();
        return;
    }
    // Saved while the window can still carry the box that says why it
    // failed; the destructor's save then has nothing new to write.
    SaveSettings();
    event.Skip();
}

// Each of the ribbon handlers below wraps the frame in a new HexlumeRibbon helper for that one
// call, so any state the helper holds lasts only for the call.
bool HexlumeFrame::SetupRibbon()
{
    return HexlumeRibbon(*this).Build();
}

void HexlumeFrame::OnShapeColourToggle(wxCommandEvent&)
{
    HexlumeRibbon(*this).ShapeColourToggled();
}

void HexlumeFrame::OnTextColourToggle(wxCommandEvent&)
{
    HexlumeRibbon(*this).TextColourToggled();
}

void HexlumeFrame::OnShapeColourPicked(wxColourPickerEvent& event)
{
    HexlumeRibbon(*this).ShapeColourPicked(event.GetColour());
}

void HexlumeFrame::OnTextColourPicked(wxColourPickerEvent& event)
{
    HexlumeRibbon(*this).TextColourPicked(event.GetColour());
}

void HexlumeFrame::OnFillStyleRadio(wxCommandEvent& event)
{
    HexlumeRibbon(*this).FillStyleChosen(event.GetEventObject());
}

void HexlumeFrame::OnClusterButton(wxCommandEvent& event)
{
    HexlumeRibbon(*this).ClusterButton(event.GetId());
}

void HexlumeFrame::OnStraightArrowButton(wxCommandEvent&)
{
    HexlumeRibbon(*this).ConnectorButton(ID_STRAIGHT_ARROW);
}

void HexlumeFrame::OnStairsArrowButton(wxCommandEvent&)
{
    HexlumeRibbon(*this).ConnectorButton(ID_STAIRS_ARROW);
}

void HexlumeFrame::OnCurvedArrowButton(wxCommandEvent&)
{
    HexlumeRibbon(*this).ConnectorButton(ID_CURVED_ARROW);
}

void HexlumeFrame::OnShowIcons(wxRibbonButtonBarEvent&)
{
    HexlumeRibbon(*this).ShowIconsClicked();
}

void HexlumeFrame::OnShowNumbers(wxRibbonButtonBarEvent&)
{
    HexlumeRibbon(*this).ShowNumbersClicked();
}

void HexlumeFrame::OnClusterDropDown(wxRibbonButtonBarEvent& event)
{
    HexlumeRibbon(*this).ShowDropDownMenu(event);
}

void HexlumeFrame::OnPictureDropDown(wxRibbonButtonBarEvent& event)
{
    HexlumeRibbon(*this).ShowDropDownMenu(event);
}

void HexlumeFrame::OnLineDropDown(wxRibbonButtonBarEvent& event)
{
    HexlumeRibbon(*this).ShowDropDownMenu(event);
}

// Bound ahead of the per-command update handlers, so the align buttons are refreshed first on each
// update.
void HexlumeFrame::OnUpdateAlignButtons(wxUpdateUIEvent& event)
{
    HexlumeRibbon(*this).UpdateAlignButtons();
    // The update handler of every command runs after this one.
    event.Skip();
}

void HexlumeFrame::OnPreferences()
{
    ParamDlg::EditPreferences(*this);
}

bool HexlumeFrame::SetupStatusBar()
{
    // The status bar has three fields: the first stretches (width -1) and the other two are 200
    // pixels wide each, holding state and zoom text.
    m_statusBar = new wxStatusBar(this, kStatusBarId, wxSTB_DEFAULT_STYLE, "ID_STATUSBAR");
    const int widths[] = {-1, 200, 200};
    m_statusBar->SetFieldsCount(3, widths);
    m_statusBar->SetStatusText("Ready", 0);
    m_statusBar->SetStatusText("State : OK", 1);
    m_statusBar->SetStatusText("Zoom level : 100%", 2);
    SetStatusBar(m_statusBar);
    return true;
}

// The shortcut table is built from the finished menu bar, so OnCharHook finds the same keys the
// menus show.
void HexlumeFrame::SetupMenuBar()
{
    wxMenuBar* menuBar = CreateMainMenuBar();
    SetMenuBar(menuBar);
    m_menuShortcuts.Build(*menuBar);
}

// Turns a key press that matches a menu shortcut into the menu command, sent to the frame as if
// the menu item had been chosen; other keys go on to the focused window.
void HexlumeFrame::OnCharHook(wxKeyEvent& event)
{
    int item = m_menuShortcuts.CommandFor(event);
    // The notebook's tabs, focused by a click on one, use the keys the menus
    // show as their own (Ctrl+I turns the page, the keypad's + and - are
    // lost): there every such key runs its item.
    if (item == wxID_NONE && dynamic_cast<wxAuiTabCtrl*>(FindFocus()))
        item = m_menuShortcuts.ShownCommandFor(event);
    if (item == wxID_NONE)
    {
        event.Skip();
        return;
    }
    // The command takes the same route as a real menu click, through the bindings made in
    // BindCommands.
    wxCommandEvent command(wxEVT_MENU, item);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

// The fill style radios may not exist yet; each one is set only if present, and the ribbon is
// repainted so the change shows.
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

// ---------------------------------------------------------------- command dispatch

void HexlumeFrame::BindCommand(int id)
{
    // Each command id gets the same handler for menu items and ribbon buttons, plus the update
    // handler that enables its ribbon buttons.
    Bind(wxEVT_MENU, &HexlumeFrame::HandleCommand, this, id);
    Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &HexlumeFrame::HandleCommand, this, id);
    Bind(wxEVT_UPDATE_UI, &HexlumeFrame::OnUpdateUI, this, id);
}

void HexlumeFrame::BindCommands()
{
    // Newest bindings are asked first and the dispatcher never passes an
    // event on: each command reaches it once, through its own id's binding or
    // through the one for every id (-1), which also takes the ids bound
    // nowhere else (pop-up and drop-down menu items).
    static const int kIds[] = {
        ID_NEW,
        ID_OPEN,
        ID_OPEN_TEMPLATE,
        ID_SAVE,
        ID_SAVE_AS,
        ID_SAVE_TEXT,
        ID_SAVE_PICTURE,
        ID_IMPORT_TEXT,
        wxID_PRINT,
        wxID_PREVIEW,
        ID_PAGE_SETUP,
        wxID_COPY,
        wxID_PASTE,
        wxID_EXIT,
        ID_UNDO,
        ID_REDO,
        ID_EDIT_PROPERTIES,
        ID_HEXAGON,
        ID_FLAT_HEXAGON,
        ID_RECTANGLE,
        ID_ROUNDED_RECTANGLE,
        ID_CIRCLE,
        ID_FREE_TITLE,
        ID_STRAIGHT_ARROW,
        ID_SELECTION,
        ID_DELETE,
        ID_LINK,
        ID_BREAK_LINK,
        ID_ADD_NOTE,
        ID_ERASE_NOTE,
        ID_CLUSTER,
        ID_BRAINSTORMING,
        ID_ASK_AI,
        ID_ZOOM_IN,
        ID_ZOOM_OUT,
        ID_ZOOM_FIT,
        ID_PANNING,
        ID_FULL_SCREEN,
        ID_SHAPE_COLOUR,
        ID_TEXT_COLOUR,
        ID_COLLAPSE,
        ID_EXPAND,
        ID_DISTILL,
        wxID_ABOUT,
        ID_MAGNET,
        wxID_HELP,
        ID_KEYBOARD_SHORTCUTS,
        ID_ALL_FUNCTIONS,
        wxID_PREFERENCES,
        ID_PARAMETERS,
        wxID_ANY,
        wxID_ABOUT,
        ID_CHECK_UPDATES,
        ID_HOW_TO,
    };
    // Binding wxID_ANY makes HandleCommand and OnUpdateUI run for every id, including those listed
    // nowhere here.
    for (int id : kIds)
        BindCommand(id);
}

// Every command id ends here; the current page is read once, and each case checks it for null,
// since a command can come when no page is open.
void HexlumeFrame::HandleCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    m_lastCommand = id;
    HexlumeCanvas* page = GetCurrentCanvas();
    // Every command first ends the text being typed on the page.
    if (page)
        page->EndTextEdit();

    // The picture, cluster and line width helpers store the choice in the frame first, so later
    // commands that do not say which (Save Picture, Cluster, the line tool) reuse it.
    auto savePicture = [&](int type)
    {
        m_pictureType = type;
        if (page)
            page->SaveAsPicture(type);
    };
    auto createCluster = [&](int shape)
    {
        m_clusterShape = shape;
        if (page)
            page->CreateCluster(shape);
    };
    auto lineWidth = [&](int width)
    {
        m_lineWidth = width;
        SelectLineTool();
    };
    // Returns the page, null when there is none, so a case can set the tool and act on the page
    // only when a page exists.
    auto pageTool = [&](int tool)
    {
        m_tool = tool;
        if (page)
            page->SetTool(tool);
        return page;
    };

    switch (id)
    {
    // Stock ids.
    case wxID_ANY:
    case wxID_ABOUT:
        OnAbout();
        break;
    case wxID_EXIT:
        // Closing asks about every modified page and stays open when a save
        // the user asked for did not happen.
        Close(false);
        break;
    case wxID_HELP:
        OnTutorial();
        break;
    case wxID_PRINT:
        OnPrint();
        break;
    case wxID_PREVIEW:
        OnPrintPreview();
        break;
    case wxID_PREFERENCES:
    case ID_PARAMETERS:
        OnPreferences();
        break;
    case wxID_CUT:
        if (page)
            page->Cut();
        break;
    case wxID_COPY:
        if (page)
            page->Copy();
        break;
    case wxID_PASTE:
        if (page)
            page->Paste();
        break;

    // Tools and editing.
    case ID_CIRCLE:
    case ID_RECTANGLE:
    case ID_HEXAGON:
    case ID_FLAT_HEXAGON:
    case ID_ROUNDED_RECTANGLE:
    case ID_FREE_TITLE:
    case ID_SELECTION:
        // SelectTool reads the id from m_lastCommand, set at the top of this method.
        SelectTool();
        break;
    case ID_UNDO:
        if (page)
            page->Undo();
        break;
    case ID_REDO:
        if (page)
            page->Redo();
        break;
    case ID_DELETE:
        // Delete, Link and Break Link also move the ribbon to their own toggle before acting on
        // the page.
        SelectTool();
        if (page)
            page->DeleteShape(nullptr);
        break;
    case ID_ZOOM_IN:
        if (page)
            page->ZoomIn();
        break;
    case ID_ZOOM_OUT:
        if (page)
            page->ZoomOut();
        break;
    case ID_ZOOM_FIT:
        if (page)
            page->ZoomToFit();
        break;
    case ID_PANNING:
        if (page)
            page->SetPanningTool();
        break;
    case ID_LINK:
        SelectTool();
        if (page)
            page->AddLink();
        break;
    case ID_BREAK_LINK:
        SelectTool();
        if (page)
            page->BreakLink();
        break;
    case ID_ADD_NOTE:
        if (pageTool(ID_ADD_NOTE))
            page->EditNote();
        break;
    case ID_ERASE_NOTE:
        if (pageTool(ID_ERASE_NOTE))
            page->EraseNote();
        break;
    case ID_CLUSTER:
        OnCreateCluster();
        break;
    case ID_UNCLUSTER:
        // As after the ribbon's cluster buttons, the selection tool is current.
        if (page)
        {
            page->Uncluster();
            page->SetTool(ID_SELECTION);
        }
        break;
    case ID_COLLAPSE:
        if (page)
            page->CollapseAllClusters();
        break;
    case ID_EXPAND:
        if (page)
            page->ExpandAllClusters();
        break;
    case ID_DISTILL:
        if (page)
            page->Distill();
        break;
    case ID_EDIT_PROPERTIES:
        if (page)
            page->EditProperties();
        break;
    case ID_SHAPE_COLOUR:
        // The page's current fill or text colour is applied through the ribbon helper's
        // SetPageColour, with true choosing the fill.
        if (pageTool(ID_SHAPE_COLOUR))
            HexlumeRibbon::SetPageColour(*page, true, page->m_fillColour);
        break;
    case ID_TEXT_COLOUR:
        if (pageTool(ID_TEXT_COLOUR))
            HexlumeRibbon::SetPageColour(*page, false, page->m_textColour);
        break;
    case ID_CLUSTER_RECTANGLE:
        // The numbers match the cluster shape stored in preferences, whose valid range is 1 to 4
        // (see LoadSettings).
        createCluster(3);
        break;
    case ID_CLUSTER_ROUNDED:
        createCluster(2);
        break;
    case ID_CLUSTER_ELLIPSE:
        createCluster(4);
        break;
    case ID_STAIRS_ARROW:
    case ID_CURVED_ARROW:
    case ID_STRAIGHT_ARROW:
        if (page)
            page->SetTool(id);
        break;
    case ID_LINE:
        SelectLineTool();
        break;
    case ID_MAGNET:
        ToggleMagnet();
        break;
    case ID_ALIGN_LEFT:
        AlignLeft();
        break;
    case ID_ALIGN_CENTER:
        AlignCenter();
        break;
    case ID_ALIGN_RIGHT:
        AlignRight();
        break;
    case ID_ALIGN_TOP:
        AlignTop();
        break;
    case ID_ALIGN_MIDDLE:
        AlignMiddle();
        break;
    case ID_ALIGN_BOTTOM:
        AlignBottom();
        break;
    case ID_LINE_1PX:
        lineWidth(1);
        break;
    case ID_LINE_2PX:
        lineWidth(2);
        break;
    case ID_LINE_5PX:
        lineWidth(5);
        break;
    case ID_LINE_10PX:
        lineWidth(10);
        break;

    // Documents and pictures.
    case ID_NEW_WITH_SHAPES:
        OnNewWithShapes();
        break;
    case ID_NEW:
        OnNewModel();
        break;
    case ID_SAVE:
        OnSave();
        break;
    case ID_SAVE_AS:
        OnSaveAs();
        break;
    case ID_SAVE_PICTURE:
        // Saves the picture in the type chosen last from the picture drop-down.
        if (page)
            page->SaveAsPicture(m_pictureType);
        break;
    case ID_SAVE_BMP:
        savePicture(wxBITMAP_TYPE_BMP);
        break;
    case ID_SAVE_GIF:
        savePicture(wxBITMAP_TYPE_GIF);
        break;
    case ID_SAVE_PNG:
        savePicture(wxBITMAP_TYPE_PNG);
        break;
    case ID_SAVE_JPEG:
        savePicture(wxBITMAP_TYPE_JPEG);
        break;
    case ID_SAVE_XPM:
        savePicture(wxBITMAP_TYPE_XPM);
        break;
    case ID_SAVE_TIFF:
        savePicture(wxBITMAP_TYPE_TIFF);
        break;
    case ID_SAVE_TEXT:
        OnSaveAsText();
        break;
    case ID_OPEN:
        OnOpenCommand();
        break;
    case ID_OPEN_TEMPLATE:
        OnOpenTemplate();
        break;
    case ID_IMPORT_TEXT:
        OnImportText();
        break;
    case ID_PAGE_SETUP:
        OnPageSetup();
        break;

    // The model, the window and help.
    case ID_BRAINSTORMING:
        OnBrainstorming();
        break;
    case ID_ASK_AI:
        OnAskAI();
        break;
    case ID_KEYBOARD_SHORTCUTS:
        OnKeyboardShortcuts();
        break;
    case ID_ALL_FUNCTIONS:
        OnAllFunctions();
        break;
    case ID_FULL_SCREEN:
        // Toggles full screen: a second use restores the window.
        ShowFullScreen(!IsFullScreen(), wxFULLSCREEN_ALL);
        break;
    case ID_CHECK_UPDATES:
        wxGetApp().CheckForUpdates(true);
        break;
    case ID_HOW_TO:
        OnHowTo();
        break;

    default:
        // Ids bound only through wxID_ANY that no case handles end here with a warning instead of
        // being ignored silently.
        wxLogWarning("Commande inconnue : ID = %d", id);
        break;
    }
}

// Enables or disables one ribbon button and remembers the state per bar and id; it returns true
// only when the state changed, so callers repaint a bar only when needed. A null bar does nothing.
bool HexlumeFrame::EnableRibbonButton(wxRibbonButtonBar* bar, int id, bool enable)
{
    if (!bar)
        return false;
    // try_emplace stores the state on first use; a button not seen before always reaches
    // EnableButton, since added is true.
    auto [entry, added] = m_ribbonEnabled.try_emplace({bar, id}, enable);
    if (!added && entry->second == enable)
        return false;
    entry->second = enable;
    bar->EnableButton(id, enable);
    return true;
}

// Repaints the bar once, after all the buttons, and only if at least one of them changed.
void HexlumeFrame::EnableRibbonButtons(wxRibbonButtonBar* bar, std::initializer_list<int> ids,
                                       bool enable)
{
    bool changed = false;
    for (int id : ids)
        changed |= EnableRibbonButton(bar, id, enable);
    if (changed)
        bar->Refresh();
}

// Presses or releases a toggle button and caches the state; force sends the state to the bar even
// when the cache already has it, for when the toolkit's toggle may differ from the cache.
void HexlumeFrame::PressRibbonButton(wxRibbonButtonBar* bar, int id, bool pressed, bool force)
{
    if (!bar)
        return;
    auto [entry, added] = m_ribbonPressed.try_emplace({bar, id}, pressed);
    if (!added && !force && entry->second == pressed)
        return;
    entry->second = pressed;
    bar->ToggleButton(id, pressed);
    bar->Refresh();
}

// A button never passed to EnableRibbonButton counts as enabled, matching the ribbon's own
// default.
bool HexlumeFrame::IsRibbonButtonEnabled(const wxRibbonButtonBar* bar, int id) const
{
    const auto entry = m_ribbonEnabled.find({bar, id});
    return entry == m_ribbonEnabled.end() || entry->second;
}

// A button never passed to PressRibbonButton counts as released.
bool HexlumeFrame::IsRibbonButtonPressed(const wxRibbonButtonBar* bar, int id) const
{
    const auto entry = m_ribbonPressed.find({bar, id});
    return entry != m_ribbonPressed.end() && entry->second;
}

// Records a toggle's state without touching the bar, for a toggle that the toolkit has already
// changed itself.
void HexlumeFrame::NoteRibbonButtonPressed(const wxRibbonButtonBar* bar, int id, bool pressed)
{
    m_ribbonPressed[{bar, id}] = pressed;
}

// Runs for every update event; with no page the page commands are disabled, otherwise the general
// ones are enabled and each id's own rule follows.
void HexlumeFrame::OnUpdateUI(wxUpdateUIEvent& event)
{
    HexlumeCanvas* page = GetCurrentCanvas();
    if (!page)
    {
        EnableRibbonButtons(m_developBar, {ID_EXPAND, ID_COLLAPSE, ID_DISTILL}, false);
        EnableRibbonButtons(m_saveBar, {ID_SAVE, ID_SAVE_AS, ID_SAVE_PICTURE, ID_SAVE_TEXT}, false);
        EnableRibbonButtons(m_magnetBar, {ID_MAGNET}, false);
        EnableRibbonButtons(m_brainstormingBar, {ID_ASK_AI}, false);
        return;
    }
    EnableRibbonButtons(m_saveBar, {ID_SAVE, ID_SAVE_AS, ID_SAVE_PICTURE, ID_SAVE_TEXT}, true);
    EnableRibbonButtons(m_magnetBar, {ID_MAGNET}, true);
    EnableRibbonButtons(m_brainstormingBar, {ID_ASK_AI}, true);
    // Keeps the ribbon's tool toggles in step with the current page's tool for the id being
    // updated.
    HexlumeRibbon(*this).ShowToolPressed(event.GetId());

    // Shapes or clusters count as objects: a page holding only clusters still allows delete, link
    // and the note commands.
    const bool hasObjects = !page->m_shapes.empty() || !page->m_clusters.empty();
    switch (event.GetId())
    {
    case wxID_COPY:
        EnableRibbonButtons(m_actionsBar, {wxID_COPY}, !page->m_selection.empty());
        break;
    case wxID_PASTE:
        EnableRibbonButtons(m_actionsBar, {wxID_PASTE}, !g_shapeClipboard.IsEmpty());
        break;
    case ID_DELETE:
    case ID_LINK:
    case ID_BREAK_LINK:
    case ID_ADD_NOTE:
    case ID_ERASE_NOTE:
        EnableRibbonButtons(m_actionsBar,
                            {ID_DELETE, ID_LINK, ID_BREAK_LINK, ID_ADD_NOTE, ID_ERASE_NOTE},
                            hasObjects);
        break;
    case ID_ZOOM_FIT:
        EnableRibbonButton(m_zoomBar, ID_ZOOM_FIT, true);
        break;
    case ID_CLUSTER:
        EnableRibbonButtons(m_clusterBar, {ID_CLUSTER}, !page->m_shapes.empty());
        break;
    case ID_COLLAPSE:
    case ID_EXPAND:
    case ID_DISTILL:
        EnableRibbonButtons(m_developBar, {ID_EXPAND, ID_COLLAPSE, ID_DISTILL},
                            !page->m_clusters.empty());
        break;
    // The Save panel has no rule of its own: it stays enabled while a page is
    // open (above). Rules that disabled its buttons by the page's state were
    // undone by the next update of any other id, so that every idle pass
    // flipped them, and repainted the bar, twice.
    case ID_EDIT_PROPERTIES:
        EnableRibbonButton(m_actionsBar, ID_EDIT_PROPERTIES, !page->m_shapes.empty());
        break;
    case ID_MAGNET:
        // Not forced, so an unchanged magnet state costs nothing on each update, and switching
        // pages shows the new page's own magnet setting.
        PressRibbonButton(m_magnetBar, ID_MAGNET, page->m_magnet);
        break;
    default:
        break;
    }
    // Skipped so the other update handlers for this id also run.
    event.Skip();
}

// Moves the ribbon toggle from the frame's tool to the command just chosen (m_lastCommand) on both
// tool bars and gives that tool to the current page; choosing the current tool again does nothing.
void HexlumeFrame::SelectTool()
{
    if (m_lastCommand == m_tool)
        return;
    for (wxRibbonButtonBar* pBar : {m_shapesBar, m_actionsBar})
    {
        // Releasing on both bars covers a tool whose toggle is on either one; a bar without that
        // button is not asked about any other.
        PressRibbonButton(pBar, m_tool, false, true);
        PressRibbonButton(pBar, m_lastCommand, true, true);
    }
    if (HexlumeCanvas* page = GetCurrentCanvas())
        page->SetTool(m_lastCommand);
}

// The line tool is given only to the page; the ribbon's tool toggles are not changed.
void HexlumeFrame::SelectLineTool()
{
    if (HexlumeCanvas* page = GetCurrentCanvas())
        page->SetTool(ID_LINE);
}

// The magnet is a setting of each page, so toggling it changes only the current page; the button
// is forced to match.
void HexlumeFrame::ToggleMagnet()
{
    HexlumeCanvas* page = GetCurrentCanvas();
    if (!page)
        return;
    page->m_magnet = !page->m_magnet;
    PressRibbonButton(m_magnetBar, ID_MAGNET, page->m_magnet, true);
}

// A cluster is made from the selection in the shape stored last (see createCluster); an empty
// selection gets a message instead.
void HexlumeFrame::OnCreateCluster()
{
    HexlumeCanvas* page = GetCurrentCanvas();
    if (!page)
        return;
    if (!page->m_selection.empty())
        page->CreateCluster(m_clusterShape);
    else
        wxMessageBox("You must select at least one shape to create a cluster", "Message", wxOK);
}

// Aligns every selected shape to the first one selected, which does not move; for Center, with ref
// x 10 and width 21 and a shape at x 0 of width 11, delta.x is 20 - 5 - 0 = 15, so both centres
// end at x 20.
void HexlumeFrame::Align(Alignment alignment)
{
    HexlumeCanvas* page = GetCurrentCanvas();
    if (!page)
        return;
    // The list may not change while objects move: work on a copy.
    const std::vector<Shape*> selection = page->m_selection;
    // A null first entry gives no reference rectangle, so nothing moves.
    if (selection.empty() || !selection.front())
        return;
    // A move like any other: one undo step, and a change to save.
    if (selection.size() > 1)
    {
        page->PushUndo();
        page->m_modified = true;
    }
    const wxRect ref = selection.front()->m_rect;
    // Null entries later in the selection are skipped; the others move by their own delta only
    // along the chosen axis.
    for (size_t i = 1; i < selection.size(); ++i)
    {
        Shape* pObject = selection[i];
        if (!pObject)
            continue;
        const wxRect r = pObject->m_rect;
        wxPoint delta;
        switch (alignment)
        {
        case Alignment::Left:
            delta.x = ref.x - r.x;
            break;
        case Alignment::Center:
            // Integer halves: (2 * 10 + 21 - 1) / 2 is 20, the reference's centre column, found
            // without losing the odd pixel of ref.width / 2.
            delta.x = (2 * ref.x + ref.width - 1) / 2 - r.width / 2 - r.x;
            break;
        case Alignment::Right:
            delta.x = (ref.x + ref.width) - r.width - r.x;
            break;
        case Alignment::Top:
            delta.y = ref.y - r.y;
            break;
        case Alignment::Middle:
            delta.y = (2 * ref.y + ref.height - 1) / 2 - r.height / 2 - r.y;
            break;
        case Alignment::Bottom:
            delta.y = (ref.y + ref.height) - r.height - r.y;
            break;
        }
        pObject->Move(delta);
    }
    page->Refresh();
}

void HexlumeFrame::AlignLeft()
{
    Align(Alignment::Left);
}

void HexlumeFrame::AlignCenter()
{
    Align(Alignment::Center);
}

void HexlumeFrame::AlignRight()
{
    Align(Alignment::Right);
}

void HexlumeFrame::AlignTop()
{
    Align(Alignment::Top);
}

void HexlumeFrame::AlignMiddle()
{
    Align(Alignment::Middle);
}

void HexlumeFrame::AlignBottom()
{
    Align(Alignment::Bottom);
}

// Reads every preference into the frame's fields, creating the settings store on first use; stored
// values that cannot be used fall back to the built-in defaults.
void HexlumeFrame::LoadSettings()
{
    if (!m_settings)
        m_settings = new SettingsManager("HexlumePro", "HexlumeSoft");
    SettingsManager& s = *m_settings;

    m_shapeColour = ReadColour(s, "shapefillcolor", kDefaultShapeColour);
    m_clusterColour = ReadColour(s, "clusterfillcolor", kDefaultClusterColour);
    m_textColour = ReadColour(s, "textcolor", kDefaultTextColour);
    m_lineColour = ReadColour(s, "linecolor", *wxBLACK);

    // Absurd values go back to their defaults or bounds, as a model file's do.
    m_clusterShape = s.ReadInt("clustershape", 2);
    // Cluster shapes are numbered 1 to 4; any other stored number becomes 2, the default.
    if (m_clusterShape < 1 || m_clusterShape > 4)
        m_clusterShape = 2;
    m_shapeFontSize = ModelNumbers::FontSize(s.ReadInt("shapefontsize", 12), 12);
    m_clusterFontSize = ModelNumbers::FontSize(s.ReadInt("clusterfontsize", 16), 16);
    m_titleFontSize = ModelNumbers::FontSize(s.ReadInt("titlefontsize", 18), 18);
    m_numberFontSize = ModelNumbers::FontSize(s.ReadInt("numberfontsize", 12), 12);
    m_lineWidth = ModelNumbers::LineWidth(s.ReadInt("linewidth", 2), 2);
    m_openAIUrl = s.ReadString("openaiurl", kDefaultOpenAIUrl);
    m_anthropicUrl = s.ReadString("anthropicurl", kDefaultAnthropicUrl);
    m_siteUrl = s.ReadString("siteurl", kDefaultSiteUrl);

    // The keys are not needed to show the window: they come when the secret
    // service answers, into the fields the user has not filled meanwhile.
    std::vector<wxString> keyNames;
    for (const ApiKeyField& key : kApiKeys)
        keyNames.push_back(key.name);
    // The callback writes only empty fields, so a key the user typed before the answer arrives is
    // kept and not replaced by the stored one.
    s.LoadApiKeysLater(keyNames,
                       [this](const wxString& keyName, const wxString& value)
                       {
                           for (const ApiKeyField& key : kApiKeys)
                               if (keyName == key.name && (this->*key.field).empty())
                                   this->*key.field = value;
                       });
}

// The save for a window that is still shown: a failure is reported in a message box.
bool HexlumeFrame::SaveSettings()
{
    return WriteSettings(FailureReport::Box);
}

// Writes the colours, cluster shape, font sizes and API keys, then flushes; the return value is
// whether the flush succeeded, and a write failure is shown as a box or logged, as report asks.
bool HexlumeFrame::WriteSettings(FailureReport report)
{
    // Creating the store here lets a save work even for a frame whose LoadSettings did not run.
    if (!m_settings)
        m_settings = new SettingsManager("HexlumePro", "HexlumeSoft");
    SettingsManager& s = *m_settings;

    s.WriteString("shapefillcolor", ColourToText(m_shapeColour));
    s.WriteString("clusterfillcolor", ColourToText(m_clusterColour));
    s.WriteString("textcolor", ColourToText(m_textColour));
    s.WriteString("linecolor", ColourToText(m_lineColour));

    s.WriteInt("clustershape", m_clusterShape);
    s.WriteInt("shapefontsize", m_shapeFontSize);
    s.WriteInt("clusterfontsize", m_clusterFontSize);
    s.WriteInt("titlefontsize", m_titleFontSize);
    s.WriteInt("numberfontsize", m_numberFontSize);

    // Only keys that differ from what was read are written (see SettingsManager).
    for (const ApiKeyField& key : kApiKeys)
        s.SetApiKey(key.name, this->*key.field);

    const bool saved = s.Flush();
    // Told once a run.
    const wxString failure = s.TakeWriteFailure();
    if (!failure.empty())
    {
        if (report == FailureReport::Box)
            wxMessageBox(failure, "Error", wxOK | wxICON_ERROR, this);
        else
            wxLogError("%s", failure);
    }
    return saved;
}

// ---------------------------------------------------------------- AI and brainstorming

void HexlumeFrame::OnBrainstorming()
{
    HexlumeCanvas* page = GetCurrentCanvas();
    if (!BrainstormingDlg::IsEmptyPage(page))
    {
        OnNewModel();
        page = GetCurrentCanvas();
    }
    BrainstormingDlg::Run(this, page);
}

// Shows the AI dialog with the stored keys, keeps only keys that pass validation, saves them, then
// sends the question to the chosen service.
void HexlumeFrame::OnAskAI()
{
    // The dialog shows the stored keys: those the secret service has not
    // given yet are asked for now.
    if (m_settings)
        m_settings->FinishApiKeys();
    AIKeys keys;
    // keys[i] and kApiKeys[i] are the same service, by the order of kApiKeys.
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = this->*kApiKeys[i].field;
    const std::optional<AIQuestion> question = AIAssistant::AskQuestion(this, keys);
    if (!question)
        return;
    // Every key is cleaned, not only the chosen service's; a refused one is
    // kept empty.
    for (size_t i = 0; i < keys.size(); ++i)
        this->*kApiKeys[i].field = ValidateApiKey(keys[i]) ? keys[i] : wxString();
    // Saved before the request is sent, so the keys are kept even if the request never returns.
    SaveSettings();

    const AIQuestion& q = *question;
    // Agent names are compared without regard to case; a name that matches none sends nothing.
    if (q.agent.IsSameAs("ChatGPT", false))
        AskOpenAI(q.theme, q.answerFormat, q.model, q.count);
    else if (q.agent.IsSameAs("Claude", false))
        AskAnthropic(q.theme, q.answerFormat, q.model, q.count);
    else if (q.agent.IsSameAs("Gemini", false))
        CheckGeminiKey(q.theme, q.answerFormat, q.model, q.count);
    else if (q.agent.IsSameAs("Mistral", false))
        CheckMistralKey(q.theme, q.answerFormat, q.model, q.count);
}

// The key is passed by reference, so AIAssistant::ValidateApiKey can change the text kept.
bool HexlumeFrame::ValidateApiKey(wxString& key)
{
    return AIAssistant::ValidateApiKey(key);
}

void HexlumeFrame::AskOpenAI(const wxString& theme, const wxString& answerFormat,
                             const wxString& model, int count)
{
    Assistant().AskOpenAI(m_openAIUrl, m_gptApiKey, GetCurrentCanvas(), theme, answerFormat, model,
                          count);
}

void HexlumeFrame::AskAnthropic(const wxString& theme, const wxString& answerFormat,
                                const wxString& model, int count)
{
    Assistant().AskAnthropic(m_anthropicUrl, m_claudeApiKey, GetCurrentCanvas(), theme,
                             answerFormat, model, count);
}

// Gemini and Mistral are offered but get no request, which the user is told.
void HexlumeFrame::CheckGeminiKey(const wxString&, const wxString&, const wxString&, int)
{
    AIAssistant::CheckKey("Gemini", m_geminiApiKey);
}

void HexlumeFrame::CheckMistralKey(const wxString&, const wxString&, const wxString&, int)
{
    AIAssistant::CheckKey("Mistral", m_mistralApiKey);
}

// The answer goes to the page current when the web request event arrives, which is not always the
// page that was current when the question was asked.
void HexlumeFrame::OnAnyModelRequestState(WebRequestEvent& event)
{
    Assistant().OnRequestState(event, GetCurrentCanvas());
}

// Made on first use; the web request handler is bound in the same step, so it is bound only once
// however many questions are asked.
AIAssistant& HexlumeFrame::Assistant()
{
    if (!m_ai)
    {
        m_ai = std::make_unique<AIAssistant>(this);
        Bind(EVT_WEBREQUEST_STATE, &HexlumeFrame::OnAnyModelRequestState, this);
    }
    return *m_ai;
}

// Below 200 pixels wide the ribbon is hidden; the window's minimum width is 200, so at that width
// the ribbon still shows.
void HexlumeFrame::OnSize(wxSizeEvent& event)
{
    if (m_ribbon)
        m_ribbon->Show(event.GetSize().GetWidth() >= 200);
    event.Skip();
}

// Page 0 of the ribbon holds the shapes tools; it is enabled only while a model page is open.
void HexlumeFrame::EnableShapesPage(bool enable)
{
    if (m_ribbon && m_ribbon->GetPageCount() > 0)
        m_ribbon->GetPage(0)->Enable(enable);
}

// With no page selected the shapes page is disabled; otherwise the status bar, fill style radios
// and colour pickers are set from the newly selected page.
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
        HexlumeRibbon(*this).ShowPageColours(*page);
    }
}

// Asks to save a modified page before its tab closes; a refusal vetoes the close, and an accepted
// close of the current page clears m_currentCanvas first.
void HexlumeFrame::OnPageClose(wxAuiNotebookEvent& event)
{
    const int sel = event.GetSelection();
    if (sel != wxNOT_FOUND && m_notebook)
    {
        if (auto* page = dynamic_cast<HexlumeCanvas*>(m_notebook->GetPage(sel)))
        {
            // A Yes whose save did not happen keeps the page and its changes.
            if (!HexlumeCanvas::MayClose(page->AskToSave()))
            {
                event.Veto();
                return;
            }
            if (page == m_currentCanvas)
                m_currentCanvas = nullptr;
        }
    }
    event.Skip();
}

// Runs after the tab is gone, so a count of zero means the last page was closed.
void HexlumeFrame::OnPageClosed(wxAuiNotebookEvent& event)
{
    if (m_notebook && m_notebook->GetPageCount() == 0)
        EnableShapesPage(false);
    event.Skip();
}

// Skipped so the destroy event still reaches the toolkit's own handlers.
void HexlumeFrame::OnCanvasDestroyed(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == m_currentCanvas)
        m_currentCanvas = nullptr;
    event.Skip();
}

// ---------------------------------------------------------------- text, new model with shapes

void HexlumeFrame::OnImportText()
{
    TextCommands::Import(*this);
}

void HexlumeFrame::OnSaveAsText()
{
    TextCommands::Export(*this);
}

// The new page is added unselected, filled with the counts from the dialog, and only then
// selected, so the page change handler updates the status from the filled page.
void HexlumeFrame::OnNewWithShapes()
{
    AddShapesDlg dialog(this, wxID_ANY,
                        "Create a new Model with the following shapes :", wxDefaultPosition,
                        wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return;
    HexlumeCanvas* canvas = CreateCanvas();
    if (!canvas)
        return;
    AddPage(canvas, NextModelTitle(), false);
    NewModelLayout::Fill(*canvas, dialog.GetCounts());
    m_notebook->SetSelection(m_notebook->GetPageIndex(canvas));
    canvas->SetTool(ID_SELECTION);
}

// ---------------------------------------------------------------- printing, help

void HexlumeFrame::OnPrint()
{
    // Printing and preview act on the current page, which may be null when no page is open.
    PrintCommands::Print(this, GetCurrentCanvas());
}

void HexlumeFrame::OnPrintPreview()
{
    PrintCommands::Preview(this, GetCurrentCanvas());
}

void HexlumeFrame::OnPageSetup()
{
    PrintCommands::PageSetup(this);
}

// The About box shows the version held by the application object.
void HexlumeFrame::OnAbout()
{
    HelpPages::ShowAbout(wxGetApp().m_version);
}

void HexlumeFrame::OnTutorial()
{
    // Help pages are opened on the site read from the "siteurl" preference.
    HelpPages::Open(m_siteUrl, HelpPages::Page::Tutorial);
}

void HexlumeFrame::OnRibbonHelp(wxRibbonBarEvent&)
{
    HelpPages::Open(m_siteUrl, HelpPages::Page::Tutorial);
}

void HexlumeFrame::OnKeyboardShortcuts()
{
    HelpPages::Open(m_siteUrl, HelpPages::Page::KeyboardShortcuts);
}

void HexlumeFrame::OnAllFunctions()
{
    HelpPages::Open(m_siteUrl, HelpPages::Page::AllFunctions);
}

void HexlumeFrame::OnHowTo()
{
    HelpPages::Open(m_siteUrl, HelpPages::Page::HowTo);
}
