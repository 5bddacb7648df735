#pragma once
// File names as people in other countries, and other systems, give them: every place where a
// name becomes a file, or a file a name, must reach the disk with exactly these bytes and give
// back the same name. The tests of those places walk this one table.

#include <string>
#include <vector>

struct ForeignName {
    const char* what;
    std::string bytes; // a name without folder or extension, as it is on disk
};

inline const std::vector<ForeignName>& ForeignNames() {
    static const std::vector<ForeignName> names = {
        {"Latin-1", "B\xC3\xBC"
                    "cherei-S\xC3\xBC"
                    "d"},
        {"typographic punctuation", "Plan \xE2\x80\x93 2027"},
        {"CJK", "\xE5\x9B\xB3\xE6\x9B\xB8\xE9\xA4\xA8"},
        {"an emoji", "Plan \xF0\x9F\x93\x85"},
        {"right to left", "\xD7\xAA\xD7\x95\xD7\x9B\xD7\xA0\xD7\x99\xD7\xAA 2027"},
        {"combining marks", "Cafe\xCC\x81 plan"},
        {"a backslash", "Nord\\S\xC3\xBC"
                        "d"},
        // Written on a system whose names were Latin-1: 0xFF alone is no UTF-8, and must not be
        // taken for the other file "plan\xC3\xBF" (its Windows-1252 reading, y with diaeresis).
        {"not UTF-8", "plan\xFF"},
    };
    return names;
}
