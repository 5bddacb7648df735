#include "platform/afx/ThreadState.h"

namespace platform::afx {

ThreadState& State() {
    static ThreadState state;
    return state;
}

} // namespace platform::afx
