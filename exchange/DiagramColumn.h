#pragma once
// One column of a diagram page's task table: what it shows, its title, where it starts (from
// the table's left edge, the row-number column included) and how wide it is, in page units.

#include <string>

// The columns the Gantt view's stored layout can hold, by their stored column id.
enum class DiagramColumnKind : int {
    kRowNumber = 0,
    kName = 1,
    kStart = 2,
    kFinish = 3,
    kDuration = 4,
    kComplete = 5,
    kDeadline = 6,
    kCost = 7,
    kBaseCost = 8,
};

struct DiagramColumn {
    static constexpr int kKindCount = 9;

    std::wstring title;
    DiagramColumnKind kind = DiagramColumnKind::kRowNumber;
    double x = 0.0;
    double width = 0.0;

    // The title and the page width of a kind shown with the Gantt view's default layout.
    static const wchar_t* Title(DiagramColumnKind kind);
    static double DefaultWidth(DiagramColumnKind kind);
};
