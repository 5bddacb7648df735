/*
 * Delivers one mouse event to each registered listener, with the handler taken from a table by
 * index.
 */
#include "grid/KTGMouseBroadcaster.h"

namespace {
using MouseMember = int (IKTGMouseListener::*)(int, double, double);
// Must stay in the order of the broadcaster's enum: kMouseMove is 2, so entry 2 has to be
// OnMouseMove.
constexpr MouseMember kMembers[IKTGMouseBroadcaster::kCount] = {
    &IKTGMouseListener::OnLButtonUp,  &IKTGMouseListener::OnLButtonDown,
    &IKTGMouseListener::OnMouseMove,  &IKTGMouseListener::OnLButtonDblClk,
    &IKTGMouseListener::OnRButtonUp,  &IKTGMouseListener::OnRButtonDown,
    &IKTGMouseListener::OnMouseLeave,
};
} // namespace

int IKTGMouseBroadcaster::Broadcast(int index, int modifiers, double x, double y) {
    if (index < 0 || index >= kCount)
        return 0;
    int result = 0;
    for (IKTGMouseListener* listener : Listeners())
        result = (listener->*kMembers[index])(modifiers, x, y);
    return result;
}
