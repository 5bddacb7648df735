#pragma once
// What the outline text reader hands from the line level to the tree level: one node with
// its title and note, or the start of a further map.

#include <string>

// How a line of an outline text file reads: by its marker at position 0, else as text.
enum class OutlineLineKind { kNone = 0, kText = 1, kNote = 2, kNewMap = 3, kLink = 4 };

struct OutlineEntry {
    enum Kind { kNone = 0, kNode = 1, kNewMap = 2 };

    Kind kind = kNone;
    int level = 0;
    std::wstring title;
    std::wstring note;
};
