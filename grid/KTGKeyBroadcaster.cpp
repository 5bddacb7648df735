/*
 * Passes one key event to the listeners in the order they registered; an unknown index reaches
 * none and gives 0.
 */
#include "grid/KTGKeyBroadcaster.h"

int IKTGKeyBroadcaster::Broadcast(int index, unsigned key, int modifiers) {
    int result = 0;
    for (IKTGKeyListener* listener : Listeners()) {
        if (index == kKeyDown)
            result = listener->OnKeyDown(key, modifiers);
        else if (index == kChar)
            result = listener->OnChar(key, modifiers);
    }
    return result;
}
