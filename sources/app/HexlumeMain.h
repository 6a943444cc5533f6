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
// outlive the frame they point to. m_ai is owned: the AI requests are
// addressed to this window, and end quietly with it.
#pragma once

#include <wx/colour.h>
#include <wx/frame.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

#include "app/MenuShortcuts.h"
#include "canvas/CanvasHost.h"

class AIAssistant;
class HexlumeCanvas;
class SettingsManager;
class WebRequestEvent;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxBoxSizer;
class wxCloseEvent;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxCommandEvent;
class wxKeyEvent;
class wxRibbonButtonBarEvent;
class wxUpdateUIEvent;
class wxSizeEvent;
class wxWindowDestroyEvent;
class wxRadioButton;
class wxRibbonBar;
class wxRibbonBarEvent;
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
    HexlumeCanvas* PageOfFile(const wxString& path) override;
    void ShowPage(HexlumeCanvas* page) override;

    // Documents. Each new page is added after the last tab and selected.
    void OnNewModel();
    // A page holding the model read from path, titled with the file's name
    // without folder and last extension. The page takes the path as its file
    // when it was read, or when no file is there yet (saving creates it); a
    // file that exists but is no readable model leaves the page without one.
    // A file that a page holds already is shown in that page instead.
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

    // Handlers of the ribbon's own controls; HexlumeRibbon does their work.
    void OnShapeColourToggle(wxCommandEvent& event);
    void OnTextColourToggle(wxCommandEvent& event);
    void OnShapeColourPicked(wxColourPickerEvent& event);
    void OnTextColourPicked(wxColourPickerEvent& event);
    void OnFillStyleRadio(wxCommandEvent& event);
    void OnClusterButton(wxCommandEvent& event);
    void OnStraightArrowButton(wxCommandEvent& event);
    void OnStairsArrowButton(wxCommandEvent& event);
    void OnCurvedArrowButton(wxCommandEvent& event);
    void OnShowIcons(wxRibbonButtonBarEvent& event);
    void OnShowNumbers(wxRibbonButtonBarEvent& event);
    void OnClusterDropDown(wxRibbonButtonBarEvent& event);
    void OnPictureDropDown(wxRibbonButtonBarEvent& event);
    void OnLineDropDown(wxRibbonButtonBarEvent& event);
    void OnUpdateAlignButtons(wxUpdateUIEvent& event);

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

    // What the program last set on a ribbon button, or the toolkit's own
    // flip of a toggle that was clicked (the toolkit's bar has no getter):
    // enabled for a button never touched, pressed only once set so.
    bool IsRibbonButtonEnabled(const wxRibbonButtonBar* bar, int id) const;
    bool IsRibbonButtonPressed(const wxRibbonButtonBar* bar, int id) const;
    // A click flipped a toggle of bar: remember its new state.
    void NoteRibbonButtonPressed(const wxRibbonButtonBar* bar, int id, bool pressed);

    // Printing (PrintCommands.h), help and About (HelpPages.h), text import
    // and export (TextCommands.h), a new model filled with shapes.
    void OnPrint();
    void OnPrintPreview();
    void OnPageSetup();
    void OnAbout();
    void OnTutorial();
    void OnRibbonHelp(wxRibbonBarEvent& event);
    void OnKeyboardShortcuts();
    void OnAllFunctions();
    void OnHowTo();
    void OnSaveAsText();
    void OnImportText();
    void OnNewWithShapes();

    // The preferences dialog (ParamDlg.h); brainstorming and the AI dialog
    // (ai/).
    void OnPreferences();
    void OnBrainstorming();
    void OnAskAI();

    void LoadSettings();
    // Writes the preferences; a first failure to write them is told in a box.
    bool SaveSettings();

    // Brainstorming and "Ask your AI" (OnBrainstorming, OnAskAI and these): the
    // work is done in ai/ (BrainstormingDlg, AIAssistant); the window passes it
    // the page, the keys and the services' addresses.
    bool ValidateApiKey(wxString& key);
    void AskOpenAI(const wxString& theme, const wxString& answerFormat, const wxString& model,
                   int count);
    void AskAnthropic(const wxString& theme, const wxString& answerFormat, const wxString& model,
                      int count);
    void CheckGeminiKey(const wxString& theme, const wxString& answerFormat, const wxString& model,
                        int count);
    void CheckMistralKey(const wxString& theme, const wxString& answerFormat, const wxString& model,
                         int count);
    // State events of the AI requests, which are addressed to this window.
    void OnAnyModelRequestState(WebRequestEvent& event);
    // The assistant, made (and its events bound) on first use.
    AIAssistant& Assistant();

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
    // The Colours panel's pickers: they show the current page's colours.
    wxColourPickerCtrl* m_shapeColourPicker = nullptr;
    wxColourPickerCtrl* m_textColourPicker = nullptr;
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
    // Owned; its running requests end quietly when it goes with the window.
    std::unique_ptr<AIAssistant> m_ai;

private:
    friend class HexlumeRibbon;

    void OnClose(wxCloseEvent& event);
    // Writes the preferences; a first failure to write them is told in a box
    // while the window is there to carry it, else (the window going) on the
    // error output.
    enum class FailureReport
    {
        Box,
        ErrorOutput
    };
    bool WriteSettings(FailureReport report);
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
    // Enables or presses a ribbon button and repaints its bar, only when that
    // changes anything: the update handler runs at every idle time. force
    // sets the state whatever the button showed.
    bool EnableRibbonButton(wxRibbonButtonBar* bar, int id, bool enable);
    void EnableRibbonButtons(wxRibbonButtonBar* bar, std::initializer_list<int> ids, bool enable);
    void PressRibbonButton(wxRibbonButtonBar* bar, int id, bool pressed, bool force = false);

    // The states last set on ribbon buttons, keyed by bar and id; the bars
    // are only compared, never reached through these keys.
    std::map<std::pair<const wxRibbonButtonBar*, int>, bool> m_ribbonEnabled;
    std::map<std::pair<const wxRibbonButtonBar*, int>, bool> m_ribbonPressed;
    MenuShortcuts m_menuShortcuts;
};
