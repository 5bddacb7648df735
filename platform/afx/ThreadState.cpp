#include "platform/afx/ThreadState.h"

namespace platform::afx {

ThreadState& State() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* state = new ThreadState;
    return *state;
}

} // namespace platform::afx
