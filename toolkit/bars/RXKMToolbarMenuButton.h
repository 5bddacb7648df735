#pragma once
// A toolbar button that opens a popup menu or stands for a menu item.

#include "toolkit/bars/RXKMToolbarButton.h"

class CRXKMToolbarMenuButton : public CRXKMToolbarButton {
public:
    using CRXKMToolbarButton::CRXKMToolbarButton;
};
