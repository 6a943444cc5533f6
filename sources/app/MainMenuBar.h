// The main window's menu bar: its six menus with their items, labels and
// shortcuts, in the order the window shows them.
#pragma once

class wxMenuBar;

// A new bar; the caller owns it until it hands it to a frame.
wxMenuBar* CreateMainMenuBar();
