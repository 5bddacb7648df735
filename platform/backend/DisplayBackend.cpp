#include "platform/backend/DisplayBackend.h"

#include "platform/backend/HeadlessBackend.h"

namespace platform::backend {

std::unique_ptr<DisplayBackend> CreateDisplayBackend() {
    return std::make_unique<HeadlessBackend>();
}

} // namespace platform::backend
