/*
 * Builds two lookup tables from the accelerators of a menu bar's items and matches key events
 * against them. Build walks every menu through Collect, which records each distinct key once, with
 * the first item that shows it, and flags keys seen again; it also reads each title's mnemonic
 * with MnemonicOf. It then keeps every key in m_shownKeys and only the repeated or menu-opening
 * ones in m_keys. CommandFor and ShownCommandFor both go through Find, which turns the event's
 * modifiers into the same flag form.
 */
#include "app/MenuShortcuts.h"

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/menu.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace
{

constexpr int kModifiers = wxACCEL_CTRL | wxACCEL_ALT | wxACCEL_SHIFT;

// One distinct key met in the bar: item is the first item showing it, and twice is set once a
// later item shows it too.
struct Shown
{
    int flags;
    int code;
    int item;
    bool twice;
};

void Collect(const wxMenu& menu, std::vector<Shown>& shown)
{
    for (const wxMenuItem* pItem : menu.GetMenuItems())
    {
        if (pItem->IsSubMenu())
        {
            Collect(*pItem->GetSubMenu(), shown);
            continue;
        }
        // The key as the toolkit binds it, which is what GTK is given.
        const std::unique_ptr<wxAcceleratorEntry> accel(pItem->GetAccel());
        // An item whose label has no accelerator shows no key and is skipped.
        if (!accel || !accel->IsOk())
            continue;
        // Other flag bits are dropped, so keys compare only on Ctrl, Alt and Shift, the same flags
        // Find builds from an event.
        const int flags = accel->GetFlags() & kModifiers;
        const int code = accel->GetKeyCode();
        auto same = std::find_if(shown.begin(), shown.end(), [&](const Shown& s)
                                 { return s.flags == flags && s.code == code; });
        if (same != shown.end())
            same->twice = true;
        else
            shown.push_back({flags, code, pItem->GetId(), false});
    }
}

// The upper-case letter after the first single "&" of a menu title, or 0.
int MnemonicOf(const wxString& title)
{
    // Example: "Save && &Quit" skips the escaped "&&" pair and returns 'Q'; a "&" at the very end
    // has no letter after it, so the result is 0.
    for (size_t i = 0; i + 1 < title.length(); ++i)
    {
        if (title[i] != '&')
            continue;
        if (title[i + 1] == '&')
        {
            ++i;
            continue;
        }
        const wxUniChar letter = title[i + 1];
        return letter.IsAscii() ? std::toupper(static_cast<int>(letter.GetValue())) : 0;
    }
    return 0;
}

} // namespace

void MenuShortcuts::Build(const wxMenuBar& bar)
{
    std::vector<Shown> shown;
    std::vector<int> mnemonics;
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
    {
        Collect(*bar.GetMenu(i), shown);
        if (const int letter = MnemonicOf(bar.GetMenuLabel(i)))
            mnemonics.push_back(letter);
    }
    // Clearing first lets Build run again on a changed bar without keeping old keys.
    m_keys.clear();
    m_shownKeys.clear();
    for (const Shown& s : shown)
    {
        m_shownKeys.push_back({s.flags, s.code, s.item});
        // Alt with a title's letter opens that menu, with or without Shift.
        const bool opensAMenu =
            (s.flags & ~wxACCEL_SHIFT) == wxACCEL_ALT &&
            std::find(mnemonics.begin(), mnemonics.end(), s.code) != mnemonics.end();
        if (s.twice || opensAMenu)
            m_keys.push_back({s.flags, s.code, s.item});
    }
}

int MenuShortcuts::Find(const std::vector<Key>& keys, const wxKeyEvent& event)
{
    int flags = 0;
    if (event.ControlDown())
        flags |= wxACCEL_CTRL;
    if (event.AltDown())
        flags |= wxACCEL_ALT;
    if (event.ShiftDown())
        flags |= wxACCEL_SHIFT;
    int code = event.GetKeyCode();
    // Letters are stored in upper case, so a lower-case code from the event is folded to match.
    if (code >= 'a' && code <= 'z')
        code -= 'a' - 'A';
    // Searches in bar order and the first match wins, though Collect already keeps one entry per
    // key.
    for (const Key& key : keys)
        if (key.flags == flags && key.code == code)
            return key.item;
    return wxID_NONE;
}

int MenuShortcuts::CommandFor(const wxKeyEvent& event) const
{
    return Find(m_keys, event);
}

int MenuShortcuts::ShownCommandFor(const wxKeyEvent& event) const
{
    return Find(m_shownKeys, event);
}
