// The keys of the menu bar that GTK would not give to the item showing them: a
// key that is also a menu title's mnemonic (Alt and the title's underlined
// letter opens that menu before any accelerator is looked at), and a key that
// two items show (GTK runs the later one). The main window looks every key up
// here before GTK handles it and runs the first item, in the menu bar's order,
// that shows such a key; every other key goes its usual way, so that the page
// and text fields still see the keys they act on themselves.
//
// Owns only its table of keys; the menu bar it was built from is not kept.
#pragma once

#include <vector>

class wxKeyEvent;
class wxMenuBar;

class MenuShortcuts
{
public:
    // Reads the items and titles of the bar (submenus included).
    void Build(const wxMenuBar& bar);
    // The item to run for the key, or wxID_NONE when the key is not one that
    // GTK would give to another item or to a menu title.
    int CommandFor(const wxKeyEvent& event) const;
    // The first item, in the menu bar's order, that shows the key, or
    // wxID_NONE. For a window that takes keys the menus show for itself
    // (the notebook's tabs: Ctrl+I, read as Ctrl+Tab, goes to the next page).
    int ShownCommandFor(const wxKeyEvent& event) const;

private:
    struct Key
    {
        int flags; // wxACCEL_CTRL, wxACCEL_ALT and wxACCEL_SHIFT
        int code;  // upper case for letters
        int item;
    };
    static int Find(const std::vector<Key>& keys, const wxKeyEvent& event);

    // The keys GTK would give to something else, and every key shown.
    std::vector<Key> m_keys;
    std::vector<Key> m_shownKeys;
};
