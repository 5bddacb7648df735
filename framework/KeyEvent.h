#pragma once
// A key as the views' and panels' key hooks receive it.

#include <cstdint>

struct KeyEvent {
    std::int32_t key = 0; // virtual-key code
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};
