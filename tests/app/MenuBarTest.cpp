// The menu bar: titles, every item with its label and place, and what each
// accelerator really binds.
#include <gtest/gtest.h>

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/stockitem.h>

#include <memory>
#include <set>
#include <vector>

#include "FrameTestUtil.h"
#include "canvas/CommandIds.h"

namespace
{

// Rows with this id stand for separators; for them only the id and the separator kind are checked,
// never a label.
constexpr int kSep = wxID_SEPARATOR;

// One expected row: the item's id and its label as GetItemLabel returns it, the accelerator text
// after the tab included.
struct Item
{
    int id;
    const char* label;
};

// A menu's title as GetMenuLabel returns it, with its mnemonic ampersand, and its rows in menu
// order.
struct Menu
{
    const char* title;
    std::vector<Item> items;
};

// The whole menu bar as it must be built, row for row. Ctrl-T stands in both File and Tools, and
// Alt+Shift-C in both Shapes and Tools; the last test checks that both items of each pair bind the
// key.
const std::vector<Menu>& ExpectedMenus()
{
    // A function-local static is built on the first call and lives to the program's end, so the
    // returned reference stays valid.
    static const std::vector<Menu> menus = {
        {"&File",
         {{ID_NEW, "Create a new model\tCtrl-N"},
          {ID_OPEN, "Open a saved model...\tCtrl-O"},
          {ID_OPEN_TEMPLATE, "Open a template...\tCtrl-T"},
          {kSep, ""},
          {ID_IMPORT_TEXT, "Import a text file...\tCtrl-I"},
          {kSep, ""},
          {ID_SAVE, "Save\tCtrl-S"},
          {ID_SAVE_AS, "Save as...\tCtrl+Shift+S"},
          {ID_SAVE_PICTURE, "Save as a picture (*.jpg)"},
          {ID_SAVE_TEXT, "Save as a text file (*.txt)"},
          {kSep, ""},
          {wxID_PRINT, "Print the current model...\tCtrl-P"},
          {ID_PAGE_SETUP, "Printing setup...\tCtrl+Alt-P"},
          {wxID_PREVIEW, "Print preview\tCtrl+Shift-P"},
          {kSep, ""},
          {wxID_EXIT, "Quit\tCtrl-Q"}}},
        {"&Edit",
         {{wxID_COPY, "Copy\tCtrl-C"},
          {wxID_PASTE, "Paste\tCtrl-V"},
          {ID_UNDO, "Undo\tCtrl-Z"},
          {ID_REDO, "Redo\tCtrl+Shift-Z"},
          {kSep, ""},
          {ID_EDIT_PROPERTIES, "Edit shapes property\tCtrl-E"}}},
        {"Shapes",
         {{ID_SELECTION, "Selection\tAlt-S"},
          {kSep, ""},
          {ID_HEXAGON, "Hexagon\tAlt-H"},
          {ID_FLAT_HEXAGON, "Flat hexagon\tAlt+Shift-H"},
          {ID_RECTANGLE, "Rectangle\tAlt-R"},
          {ID_ROUNDED_RECTANGLE, "Rounded rectangle\tAlt+Shift-R"},
          {ID_CIRCLE, "Circle\tAlt-C"},
          {ID_FREE_TITLE, "Free title\tAlt-T"},
          {ID_LINE, "Line\tALT-L"},
          {kSep, ""},
          {ID_STRAIGHT_ARROW, "Straight arrow\tALT-A"},
          {ID_STAIRS_ARROW, "Stairs arrow\tALT+SHIFT-A"},
          {ID_CURVED_ARROW, "Curved arrow\tALT+SHIFT-C"}}},
        {"Tools",
         {{ID_DELETE, "Delete\tDEL"},
          {kSep, ""},
          {ID_LINK, "Link a shape\tCtrl-L"},
          {ID_BREAK_LINK, "Break a link\tCtrl+Shift-L"},
          {ID_ADD_NOTE, "Add a note to a shape\tCtrl-T"},
          {ID_ERASE_NOTE, "Erase a note\tCtrl+Shift-T"},
          {kSep, ""},
          {ID_CLUSTER, "Create a cluster\tCtrl-K"},
          {ID_UNCLUSTER, "Uncluster\tCTRL+SHIFT+K"},
          {kSep, ""},
          {ID_COLLAPSE, "Collapse all the clusters\tAlt+Shift-C"},
          {ID_EXPAND, "Expand the collapsed clusters\tAlt-E"},
          {ID_DISTILL, "Distill into a new model\tCtrl-D"},
          {kSep, ""},
          {ID_BRAINSTORMING, "Capture/Branstorming mode\tCtrl-B"},
          {ID_ASK_AI, "Ask your AI\tCtrl+Shift-B"}}},
        {"Display",
         {{ID_FULL_SCREEN, "Full screen\tCtrl-W"},
          {kSep, ""},
          {ID_ZOOM_IN, "Zoom in\tNUMPAD \"+\""},
          {ID_ZOOM_OUT, "Zoom out\tNUMPAD \"-\""},
          {ID_ZOOM_FIT, "Zoom to fit\tCTRL-F"},
          {ID_PANNING, "Drag the model / Panning\tALT-D"},
          {kSep, ""},
          {ID_SHAPE_COLOUR, "Change the shape's colour"},
          {ID_TEXT_COLOUR, "Change the text colour"}}},
        {"Help",
         {{wxID_HELP, "Tutorial\tCtrl-H"},
          {ID_KEYBOARD_SHORTCUTS, "Keyboard shortcuts\tAlt-K"},
          {ID_ALL_FUNCTIONS, "List of All the functions\tAlt-F"},
          {ID_HOW_TO, "How to...\tCTRL+Alt-F"},
          {kSep, ""},
          {wxID_PREFERENCES, "Preferences\tAlt-P"},
          {ID_CHECK_UPDATES, "Check for updates"},
          {kSep, ""},
          {wxID_ABOUT, "About"}}},
    };
    return menus;
}

// Flattens the menus in menu bar order, separators included. It reads only each menu's own item
// list and goes into no submenu, which is enough because the first test finds none.
std::vector<wxMenuItem*> AllItems(wxMenuBar* bar)
{
    std::vector<wxMenuItem*> items;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            items.push_back(item);
    return items;
}

} // namespace

TEST(MenuBar, HasEveryMenuAndItemInPlace)
{
    FrameGuard frame;
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const auto& expected = ExpectedMenus();
    // Stops here if the menu count differs, so the loop below never indexes a menu the bar lacks.
    ASSERT_EQ(bar->GetMenuCount(), expected.size());

    // Tallied over every menu and checked against the table's totals at the end.
    int commands = 0, separators = 0;
    for (size_t m = 0; m < expected.size(); ++m)
    {
        EXPECT_EQ(bar->GetMenuLabel(m), expected[m].title);
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        // Stops this menu on a size mismatch, so items[i] and the expected row stay in range
        // together.
        ASSERT_EQ(items.size(), expected[m].items.size()) << expected[m].title;
        for (size_t i = 0; i < items.size(); ++i)
        {
            const wxMenuItem* item = items[i];
            const Item& want = expected[m].items[i];
            // The trace names the menu and the 1-based position, for example "Tools #3" for Link a
            // shape.
            SCOPED_TRACE(testing::Message() << expected[m].title << " #" << i + 1);
            EXPECT_EQ(item->GetId(), want.id);
            if (want.id == kSep)
            {
                EXPECT_TRUE(item->IsSeparator());
                ++separators;
                continue;
            }
            ++commands;
            // Comparing the full label checks the accelerator text as well as the words.
            EXPECT_EQ(item->GetItemLabel(), wxString(want.label));
            EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
            EXPECT_FALSE(item->IsSubMenu());
            // Appended without help; stock items get the toolkit's own.
            EXPECT_TRUE(item->GetHelp().empty() ||
                        item->GetHelp() == wxGetStockHelpString(item->GetId()));
            // Every item is enabled on a freshly built frame, before any page or selection could
            // change that.
            EXPECT_TRUE(item->IsEnabled());
        }
    }
    // 12+5+11+12+7+7 commands and 4+1+2+4+2+2 separators, the table's own counts; an edit to the
    // table must keep these numbers in step.
    EXPECT_EQ(commands, 54);
    EXPECT_EQ(separators, 15);
}

TEST(MenuBar, CarriesNoRibbonOnlyOrPopupOnlyIds)
{
    FrameGuard frame;
    // Every id in the bar, separators included, so one lookup per absent id suffices.
    std::set<int> ids;
    for (wxMenuItem* item : AllItems(frame->GetMenuBar()))
        ids.insert(item->GetId());
    const int absent[] = {ID_GROUP,
                          ID_UNGROUP,
                          ID_REORGANISE,
                          ID_NEW_WITH_SHAPES,
                          ID_SHOW_ICONS,
                          ID_SHOW_NUMBERS,
                          ID_PARAMETERS,
                          ID_MAGNET,
                          ID_ALIGN_LEFT,
                          ID_ALIGN_CENTER,
                          ID_ALIGN_RIGHT,
                          ID_ALIGN_TOP,
                          ID_ALIGN_MIDDLE,
                          ID_ALIGN_BOTTOM,
                          ID_SAVE_BMP,
                          ID_SAVE_GIF,
                          ID_SAVE_PNG,
                          ID_SAVE_JPEG,
                          ID_SAVE_XPM,
                          ID_SAVE_TIFF,
                          ID_CLUSTER_RECTANGLE,
                          ID_CLUSTER_ROUNDED,
                          ID_CLUSTER_ELLIPSE,
                          ID_LINE_1PX,
                          ID_LINE_2PX,
                          ID_LINE_5PX,
                          ID_LINE_10PX,
                          wxID_CUT};
    // The message prints the numeric id of any that is found.
    for (int id : absent)
        EXPECT_EQ(ids.count(id), 0u) << id;
}

// Each item binds the key its label names, except the zoom items, whose
// labels the toolkit would read as the bare double-quote key.
TEST(MenuBar, AcceleratorsBindTheKeysTheLabelsName)
{
    FrameGuard frame;
    for (wxMenuItem* item : AllItems(frame->GetMenuBar()))
    {
        if (item->IsSeparator())
            continue;
        SCOPED_TRACE(item->GetItemLabel().utf8_string());
        std::unique_ptr<wxAcceleratorEntry> bound(item->GetAccel());
        // These two must bind the bare keypad keys, with no modifier flags.
        if (item->GetId() == ID_ZOOM_IN || item->GetId() == ID_ZOOM_OUT)
        {
            ASSERT_NE(bound, nullptr);
            EXPECT_EQ(bound->GetFlags(), wxACCEL_NORMAL);
            EXPECT_EQ(bound->GetKeyCode(),
                      item->GetId() == ID_ZOOM_IN ? WXK_NUMPAD_ADD : WXK_NUMPAD_SUBTRACT);
            continue;
        }
        // Parses the accelerator part of the label the way the toolkit does; a label with no key
        // after a tab gives null. Both this entry and the one from GetAccel are owned here, hence
        // the unique_ptr.
        std::unique_ptr<wxAcceleratorEntry> named(wxAcceleratorEntry::Create(item->GetItemLabel()));
        // An item binds a key exactly when its label names one.
        ASSERT_EQ(bound == nullptr, named == nullptr);
        if (bound)
        {
            EXPECT_EQ(bound->GetFlags(), named->GetFlags());
            EXPECT_EQ(bound->GetKeyCode(), named->GetKeyCode());
        }
    }
}

TEST(MenuBar, NoItemFiresOnAPlainTypedCharacter)
{
    FrameGuard frame;
    for (wxMenuItem* item : AllItems(frame->GetMenuBar()))
    {
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (!accel)
            continue;
        // Shift alone does not count: Shift with a letter still types a character.
        const bool withModifier = (accel->GetFlags() & (wxACCEL_CTRL | wxACCEL_ALT)) != 0;
        const int key = accel->GetKeyCode();
        // Codes below 32 or from 127 up are not printable ASCII. Delete (127) passes by its code,
        // the keypad zoom keys pass by theirs, and Alt-S passes by its modifier.
        EXPECT_TRUE(withModifier || key < 32 || key >= 127)
            << item->GetItemLabel().utf8_string() << " binds key " << key;
    }
}

TEST(MenuBar, SharedAcceleratorsStandInBothItems)
{
    FrameGuard frame;
    const struct
    {
        int flags;
        int key;
        std::set<int> ids;
    } shared[] = {
        {wxACCEL_CTRL, 'T', {ID_OPEN_TEMPLATE, ID_ADD_NOTE}},
        {wxACCEL_ALT | wxACCEL_SHIFT, 'C', {ID_CURVED_ARROW, ID_COLLAPSE}},
    };
    for (const auto& s : shared)
    {
        // Every item that binds exactly this key, whatever menu it is in.
        std::set<int> found;
        for (wxMenuItem* item : AllItems(frame->GetMenuBar()))
        {
            std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            // The flags must match exactly, so Ctrl+Shift-T (Erase a note) is not counted with
            // Ctrl-T.
            if (accel && accel->GetFlags() == s.flags && accel->GetKeyCode() == s.key)
                found.insert(item->GetId());
        }
        // Comparing the sets catches a missing item as well as a third one.
        EXPECT_EQ(found, s.ids);
    }
}
