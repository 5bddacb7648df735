// Registration of every control class.

#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ComboList.h"
#include "platform/controls/Controls.h"
#include "platform/controls/DateTimePicker.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Header.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListView.h"
#include "platform/controls/MonthCalendar.h"
#include "platform/controls/Progress.h"
#include "platform/controls/ReBar.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Static.h"
#include "platform/controls/TabControl.h"
#include "platform/controls/ToolTip.h"
#include "platform/controls/Trackbar.h"
#include "platform/controls/TreeView.h"
#include "platform/controls/UpDown.h"
#include "platform/controls/WindowScrollBars.h"

using namespace platform::controls;

// Registers a window class for each control type, pairing the class name with the style bits and
// cursor its windows get. InitCommonControls does the work, and InitCommonControlsEx puts a size
// check in front of it. A class must be registered before a window of it can be created by name.
void InitCommonControls() {
    WindowScrollBars::Instance();
    Control::Register<Button>(WC_BUTTONW, CS_DBLCLKS | CS_PARENTDC);
    Control::Register<Edit>(WC_EDITW, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM);
    Control::Register<ListBox>(WC_LISTBOXW, CS_DBLCLKS | CS_PARENTDC);
    Control::Register<ComboBox>(WC_COMBOBOXW, CS_DBLCLKS | CS_PARENTDC);
    // CS_SAVEBITS suits a list that pops up briefly: the system can keep the pixels it covers and
    // put them back when it closes.
    Control::Register<ComboList>(WC_COMBOLBOXW, CS_DBLCLKS | CS_SAVEBITS);
    Control::Register<ScrollBar>(WC_SCROLLBARW, CS_DBLCLKS | CS_PARENTDC);
    Control::Register<Static>(WC_STATICW, CS_DBLCLKS | CS_PARENTDC);
    // Without CS_DBLCLKS a quick second press arrives as another WM_LBUTTONDOWN instead of
    // WM_LBUTTONDBLCLK.
    Control::Register<UpDown>(UPDOWN_CLASSW, CS_HREDRAW | CS_VREDRAW);
    Control::Register<Progress>(PROGRESS_CLASSW, CS_HREDRAW | CS_VREDRAW);
    Control::Register<Trackbar>(TRACKBAR_CLASSW, CS_HREDRAW | CS_VREDRAW);
    Control::Register<ReBar>(REBARCLASSNAMEW, CS_DBLCLKS);
    Control::Register<DateTimePicker>(DATETIMEPICK_CLASSW, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    Control::Register<MonthCalendar>(MONTHCAL_CLASSW, CS_HREDRAW | CS_VREDRAW);
    Control::Register<Header>(WC_HEADERW, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    Control::Register<ListView>(WC_LISTVIEWW, CS_DBLCLKS);
    Control::Register<TreeView>(WC_TREEVIEWW, CS_DBLCLKS);
    Control::Register<TabControl>(WC_TABCONTROLW, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    Control::Register<ToolTip>(TOOLTIPS_CLASSW, CS_DBLCLKS | CS_SAVEBITS);
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    // A null pointer or a structure of another size registers nothing.
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    // dwICC is not consulted, so a caller asking for one family of controls gets them all.
    InitCommonControls();
    return TRUE;
}
