// The one main window: ribbon, menu bar, status bar and a notebook of model
// pages. It holds the preference values new pages start from, the API keys and
// the tool and command state of the dispatcher.
//
// Ownership: the toolkit owns the child windows (ribbon, status bar, menu bar,
// notebook and, through it, every HexlumeCanvas page); the bar, panel and
// control fields only point to them. m_settings is owned and deleted by the
// destructor after the preferences are saved. m_currentCanvas only points to
// a page: it is cleared when that page closes or is destroyed in any other
// way. The destructor deletes the notebook itself, so that pages never
// outlive the frame they point to.
#pragma once

#include <wx/colour.h>
#include <wx/frame.h>

#include <initializer_list>
#include <map>
#include <utility>

#include "app/MenuShortcuts.h"
#include "canvas/CanvasHost.h"

class HexlumeCanvas;
class SettingsManager;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxBoxSizer;
class wxCloseEvent;
class wxCommandEvent;
class wxKeyEvent;
class wxUpdateUIEvent;
class wxSizeEvent;
class wxWindowDestroyEvent;
class wxRadioButton;
class wxRibbonBar;
class wxRibbonButtonBar;
class wxRibbonPanel;
class wxStatusBar;
class wxToggleButton;

class HexlumeFrame : public wxFrame, public CanvasHost
{
public:
    HexlumeFrame(wxWindow* parent, wxWindowID id);
    ~HexlumeFrame() override;

    // The notebook's selected page, or null (no page, or no notebook).
    HexlumeCanvas* GetCurrentCanvas();

    // CanvasHost: what a page needs of its main window.
    PageDefaults GetPageDefaults() const override;
    int GetLineWidth() const override { return m_lineWidth; }
    wxColour GetLineColour() const override { return m_lineColour; }
    int GetClusterShape() const override { return m_clusterShape; }
    void SetClusterShape(int shape) override { m_clusterShape = shape; }
    void ShowTool(int tool) override;
    void ReleaseTitleTool() override;
    void SetStatusText(const wxString& text, int field) override;
    wxString GetStatusText(int field) const override;
    void PageFocused(HexlumeCanvas* page) override;
    // A new page holding the frame's preferences; the caller adds it to the
    // notebook. Null only when the frame has no notebook.
    HexlumeCanvas* CreateCanvas() override;
    void AddCanvasPage(HexlumeCanvas* page, const wxString& title) override;

    // Documents. Each new page is added after the last tab and selected.
    void OnNewModel();
    // A page holding the model read from path, titled with the file's name
    // without folder and last extension. The page takes the path as its file
    // when it was read, or when no file is there yet (saving creates it); a
    // file that exists but is no readable model leaves the page without one.
    void OpenModelInNewPage(const wxString& path);
    void OnOpenCommand();
    void OnOpenTemplate();
    void OnSave();
    void OnSaveAs();
    // The save question for every modified page, in tab order; false as soon
    // as one of them must stay (its Yes did not end in a save).
    bool AskToSaveEveryPage();

    bool SetupRibbon();
    bool SetupStatusBar();
    void SetupMenuBar();
    void SetSolidColour(bool solid) override;

    // Command dispatch: every command id reaches HandleCommand once.
    void BindCommand(int id);
    void BindCommands();
    void HandleCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void SelectTool();
    void SelectLineTool();
    void ToggleMagnet();
    void OnCreateCluster();
    void AlignLeft();
    void AlignCenter();
    void AlignRight();
    void AlignTop();
    void AlignMiddle();
    void AlignBottom();

    // What the update handler last set on a ribbon button (the toolkit's bar
    // has no getter); true for a button it never touched.
    bool IsRibbonButtonEnabled(const wxRibbonButtonBar* bar, int id) const;

    // Commands whose windows come later; dispatched to, they do nothing yet.
    void OnPrint() {}
    void OnPrintPreview() {}
    void OnPageSetup() {}
    void OnAbout() {}
    void OnTutorial() {}
    void OnKeyboardShortcuts() {}
    void OnAllFunctions() {}
    void OnHowTo() {}
    void OnPreferences() {}
    void OnBrainstorming() {}
    void OnAskAI() {}
    void OnSaveAsText() {}
    void OnImportText() {}
    void OnNewWithShapes() {}

    void LoadSettings();
    bool SaveSettings();

    // Fields, in declaration order.
    wxRibbonButtonBar* m_shapesBar = nullptr;
    wxRibbonButtonBar* m_actionsBar = nullptr;
    wxRibbonButtonBar* m_newBar = nullptr;
    wxRibbonButtonBar* m_openBar = nullptr;
    wxRibbonButtonBar* m_zoomBar = nullptr;
    wxRibbonButtonBar* m_iconsBar = nullptr;
    wxRibbonButtonBar* m_clusterBar = nullptr;
    wxRibbonButtonBar* m_developBar = nullptr;
    wxRibbonButtonBar* m_brainstormingBar = nullptr;
    wxRibbonButtonBar* m_saveBar = nullptr;
    wxRibbonButtonBar* m_printBar = nullptr;
    wxRibbonButtonBar* m_magnetBar = nullptr;
    wxRibbonPanel* m_alignPanel = nullptr;
    wxToggleButton* m_shapeColourToggle = nullptr;
    wxToggleButton* m_textColourToggle = nullptr;
    wxRadioButton* m_gradientRadio = nullptr;
    wxRadioButton* m_solidRadio = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    wxRibbonBar* m_ribbon = nullptr;
    wxBoxSizer* m_mainSizer = nullptr;
    wxString m_gptApiKey;
    wxString m_claudeApiKey;
    wxString m_geminiApiKey;
    wxString m_mistralApiKey;
    int m_tool = 0;
    int m_lastCommand = 0;
    bool m_solidColour = false;
    HexlumeCanvas* m_currentCanvas = nullptr;
    wxColour m_shapeColour;
    wxColour m_clusterColour;
    wxColour m_textColour;
    wxColour m_lineColour;
    int m_clusterShape = 2;
    int m_pictureType = 17;
    int m_shapeFontSize = 12;
    int m_clusterFontSize = 16;
    int m_titleFontSize = 18;
    int m_numberFontSize = 12;
    int m_lineWidth = 2;
    wxAuiNotebook* m_notebook = nullptr;
    SettingsManager* m_settings = nullptr;
    int m_modelCounter = 1;
    // Base addresses of the services the program talks to, read from the
    // preferences at start ("openaiurl", "anthropicurl", "siteurl") and never
    // written back: tests and administrators point them elsewhere.
    wxString m_openAIUrl;
    wxString m_anthropicUrl;
    wxString m_siteUrl;

private:
    void OnClose(wxCloseEvent& event);
    // Runs the item of a menu key that GTK would give to something else.
    void OnCharHook(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);
    void OnPageClosed(wxAuiNotebookEvent& event);
    void OnCanvasDestroyed(wxWindowDestroyEvent& event);
    void EnableShapesPage(bool enable);
    // Adds a page with the page icon, selected unless asked otherwise.
    void AddPage(HexlumeCanvas* canvas, const wxString& title, bool select = true);
    // "Hexlume Model  N" for the next new model.
    wxString NextModelTitle();
    // The six alignments: which edge or centre of the later selected objects
    // comes onto the first one's.
    enum class Alignment
    {
        Left,
        Center,
        Right,
        Top,
        Middle,
        Bottom
    };
    void Align(Alignment alignment);
    // Enables a ribbon button and repaints its bar, only when that changes
    // anything: the update handler runs at every idle time.
    bool EnableRibbonButton(wxRibbonButtonBar* bar, int id, bool enable);
    void EnableRibbonButtons(wxRibbonButtonBar* bar, std::initializer_list<int> ids, bool enable);
    void PressRibbonButton(wxRibbonButtonBar* bar, int id, bool pressed);

    // The states last set on ribbon buttons, keyed by bar and id; the bars
    // are only compared, never reached through these keys.
    std::map<std::pair<const wxRibbonButtonBar*, int>, bool> m_ribbonEnabled;
    std::map<std::pair<const wxRibbonButtonBar*, int>, bool> m_ribbonPressed;
    MenuShortcuts m_menuShortcuts;
};
