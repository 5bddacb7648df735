#pragma once
// A button of a shortcut-bar page: drawn with the darker shadow and window-coloured text.

#include "toolkit/bars/RXKMToolbarButton.h"

class CRXKMOutlookButton : public CRXKMToolbarButton {};
