/*
 * Sorts a command number by three closed ranges and one open-ended one.
 */
#include "toolkit/bars/RXKMIsSystemCommand.h"

BOOL RXKMIsSystemCommand(UINT uiCmd) {
    return (uiCmd >= 0xE110 && uiCmd <= 0xE11F) || (uiCmd >= 0xF000 && uiCmd <= 0xF1EF) ||
           (uiCmd >= 0xE210 && uiCmd <= 0xE21F) || uiCmd > 0xFEFF;
}
