/*
 * Delivers one scroll operation to each registered listener, with the handler taken from a table
 * by index; their answers are dropped.
 */
#include "grid/KTGScrollBroadcaster.h"

namespace {
using ScrollMember = int (IKTGScrollListener::*)(int);
// Must stay in the order of the broadcaster's enum: kThumbHorz is 4, so entry 4 has to be
// ThumbHorz.
constexpr ScrollMember kMembers[IKTGScrollBroadcaster::kCount] = {
    &IKTGScrollListener::LineLeft,     &IKTGScrollListener::LineRight,
    &IKTGScrollListener::PageLeft,     &IKTGScrollListener::PageRight,
    &IKTGScrollListener::ThumbHorz,    &IKTGScrollListener::LineUp,
    &IKTGScrollListener::LineDown,     &IKTGScrollListener::PageUp,
    &IKTGScrollListener::PageDown,     &IKTGScrollListener::ThumbVert,
    &IKTGScrollListener::ScrollHorzBy, &IKTGScrollListener::ScrollVertBy,
};
} // namespace

void IKTGScrollBroadcaster::Broadcast(int index, int value) {
    if (index < 0 || index >= kCount)
        return;
    for (IKTGScrollListener* listener : Listeners())
        (listener->*kMembers[index])(value);
}
