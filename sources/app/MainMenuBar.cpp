/*
 * Builds the main window's menu bar from tables of entries. Each menu is a list of MenuEntry rows,
 * and FillMenu turns each row into a plain item, a separator or a KeypadMenuItem; the six menus
 * are then appended to a new bar in a fixed order. The text after the tab in a label is the
 * accelerator the toolkit parses and binds. KeypadMenuItem replaces that parsed key with a key
 * code carried in the row. Some labels share a key, or use a letter that is also a title's
 * mnemonic; these are the keys MenuShortcuts looks for.
 */
#include "app/MainMenuBar.h"

#include <initializer_list>

#include <wx/accel.h>
#include <wx/menu.h>

#include "canvas/CommandIds.h"

namespace
{

// The zoom items are labelled with the keypad keys as NUMPAD "+" and
// NUMPAD "-", which the toolkit reads as the plain double-quote key: the item
// would fire whenever a double quote is typed. They keep their labels and
// bind the keypad keys instead.
class KeypadMenuItem : public wxMenuItem
{
public:
    // Keeps the key code for GetAccel; the label, tab part included, stays as passed, so the menu
    // still shows the keypad text.
    KeypadMenuItem(wxMenu* menu, int id, const wxString& label, int keyCode)
        : wxMenuItem(menu, id, label), m_keyCode(keyCode)
    {
    }
    // The toolkit calls this for the item's accelerator. Each call returns a new entry that the
    // caller owns (Collect in MenuShortcuts wraps it in a unique_ptr), bound to the stored key
    // with no modifier and the item's own id.
    wxAcceleratorEntry* GetAccel() const override
    {
        return new wxAcceleratorEntry(wxACCEL_NORMAL, m_keyCode, GetId());
    }

private:
    // A WXK_ key code that is not 0 here, since FillMenu builds this item only for rows with a
    // non-zero keypadKey.
    int m_keyCode;
};

// One row of a menu table, set by aggregate initialization; keypadKey stays 0 when a row gives
// only two values.
struct MenuEntry
{
    int id; // wxID_SEPARATOR for a separator
    // Separator rows pass nullptr; for items, the part after a tab is the accelerator.
    const char* label;
    int keypadKey = 0; // a keypad key bound in place of the label's accelerator
};

// Appends the rows in order. The separator test comes first, so a separator row's null label is
// never made into a wxString. The empty third argument is the help string.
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

} // namespace

// Returns a bar the caller owns. Each menu is filled before it is appended, and the Append order
// at the end, not the order the menus are built in, gives the bar's order.
wxMenuBar* CreateMainMenuBar()
{
    auto* menuBar = new wxMenuBar();
    // Short name for the tables, so separator rows read {sep, nullptr}.
    const int sep = wxID_SEPARATOR;

    auto* fileMenu = new wxMenu();
    // Ctrl-T here is also the key of "Add a note to a shape" in Tools; File comes first on the
    // bar, so MenuShortcuts runs this item for it.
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
    // Alt-F here is also the File title's "&F" mnemonic. Only File and Edit carry a "&", so among
    // Alt keys only F and E can open a menu.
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
    // Alt+Shift-C (Curved arrow) is also shown by Collapse in Tools; Shapes comes first on the
    // bar, so it is the item MenuShortcuts runs.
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
    // Alt-E (Expand) is also the Edit title's mnemonic, so without MenuShortcuts the key would
    // open that menu.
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
    // The two zoom rows carry a third value, so FillMenu builds them as KeypadMenuItem bound to
    // the keypad's plus and minus.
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

    // Only the File and Edit titles have a "&" mnemonic; MnemonicOf finds none in the other four.
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(editMenu, "&Edit");
    menuBar->Append(shapesMenu, "Shapes");
    menuBar->Append(toolsMenu, "Tools");
    menuBar->Append(displayMenu, "Display");
    menuBar->Append(helpMenu, "Help");
    return menuBar;
}
