#pragma once
// Five values kept with every grid layout record; nothing in the program fills or reads them
// beyond keeping them in the file.

#include "platform/base/WinTypes.h"

#include <array>

class IKTSerializationStream;

class CKTDskStore_Window {
public:
    virtual ~CKTDskStore_Window() = default;
    // Five 32-bit values, both ways; reading starts the first from 0.
    virtual void Serialize(IKTSerializationStream& stream);

    std::array<LONG, 5> values = {1, 0, 0, 0, 0};
};
