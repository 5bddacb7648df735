#pragma once
// Message boxes are modal dialogs of their own: an icon, the text wrapped to a readable
// width, and a row of buttons for the kind asked for.

namespace platform::user {

// The control that holds a message box's text (scripts read what a box said from it).
constexpr int kMessageBoxTextId = 0xFFFF;
constexpr int kMessageBoxIconId = 20;

} // namespace platform::user
