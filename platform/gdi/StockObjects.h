#pragma once
// The stock objects, made on first use and never deleted.

#include "platform/base/WinTypes.h"

namespace platform::gdi {

void* StockObject(int index);
// The 1×1 one-bit bitmap every new memory context starts with.
HBITMAP StockBitmap();

} // namespace platform::gdi
