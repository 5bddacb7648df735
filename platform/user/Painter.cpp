#include "platform/user/Painter.h"

namespace platform::user {

Window* Painter::NextToPaint(const Window*) {
    return nullptr;
}

void Painter::Present() {}

} // namespace platform::user
