#pragma once
// The fixed sizes of the classic look that the window manager lays out with.

namespace platform::user {

enum class Metric {
    Border,        // thin border line
    DialogFrame,   // fixed (dialog) frame
    SizingFrame,   // resizable frame
    Edge,          // 3-D client edge
    Caption,       // caption band of a normal window, with its bottom line
    SmallCaption,  // caption band of a tool window
    MenuBar,       // one row of a menu bar
    CaptionButton, // width of a caption box
    SmallCaptionButton,
    MinTrackWidth,
    MinTrackHeight,
    MinimizedWidth,
    DoubleClickWidth,
    DoubleClickHeight,
    HoverWidth,
    HoverHeight,
};

int MetricValue(Metric metric);

} // namespace platform::user
