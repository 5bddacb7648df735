#pragma once
// The item at the foot of a shortened personalised menu that shows all of it.

#include "toolkit/bars/RXKMToolbarMenuButton.h"

class CRXKMShowAllButton : public CRXKMToolbarMenuButton {};
