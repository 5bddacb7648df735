/*
 * Collects a dialog's frame and controls into one in-memory template, which callers read through
 * Template(). The constructor fixes the frame and font, and each public method then turns its
 * control into a class number and style bits and passes them to Add, which appends an item. Call
 * order matters: items keep it in the template, and it decides tab order and which radio buttons
 * belong together.
 */
#include "platform/commdlg/DialogTemplateBuilder.h"

#include "platform/controls/ControlTypes.h"
#include "platform/user/DialogTypes.h"

namespace platform::commdlg {

namespace {

// The predefined classes of dialog templates.
constexpr WORD kButtonClass = 0x80;
constexpr WORD kEditClass = 0x81;
constexpr WORD kStaticClass = 0x82;
constexpr WORD kComboBoxClass = 0x85;

constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;

} // namespace

DialogTemplateBuilder::DialogTemplateBuilder(std::wstring title, short cx, short cy) {
    // The common dialogs open centred on the window that asked for them.
    m_template.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    m_template.cx = cx;
    m_template.cy = cy;
    m_template.title = std::move(title);
    // DS_SETFONT above announces this size and typeface. Dialog units are measured in the dialog's
    // font, so another font also rescales the controls and the frame.
    m_template.pointSize = 8;
    m_template.typeface = L"MS Sans Serif";
}

void DialogTemplateBuilder::Add(WORD windowClass, const std::wstring& text, int id, DWORD style,
                                short x, short y, short cx, short cy) {
    user::DialogItemTemplate item;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = static_cast<DWORD>(id);
    // The class is given by its predefined number, not by a name.
    item.windowClass.isNumber = true;
    item.windowClass.number = windowClass;
    item.text.name = text;
    m_template.items.push_back(std::move(item));
}

// Labels and group boxes share the id -1, so they cannot be told apart by id.
void DialogTemplateBuilder::Static(const std::wstring& text, short x, short y, short cx, short cy) {
    Add(kStaticClass, text, -1, SS_LEFT, x, y, cx, cy);
}

void DialogTemplateBuilder::Group(const std::wstring& text, short x, short y, short cx, short cy) {
    Add(kButtonClass, text, -1, BS_GROUPBOX, x, y, cx, cy);
}

// Only the first button carries WS_GROUP; the rest join it until the next control with WS_GROUP.
// The other input controls here set that style themselves, so one added after the radio buttons
// closes their group.
void DialogTemplateBuilder::Radio(const std::wstring& text, int id, short x, short y, short cx,
                                  short cy, bool firstOfGroup) {
    Add(kButtonClass, text, id, BS_AUTORADIOBUTTON | (firstOfGroup ? WS_GROUP | WS_TABSTOP : 0), x,
        y, cx, cy);
}

void DialogTemplateBuilder::Check(const std::wstring& text, int id, short x, short y, short cx,
                                  short cy) {
    Add(kButtonClass, text, id, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, x, y, cx, cy);
}

void DialogTemplateBuilder::NumberEdit(int id, short x, short y, short cx, short cy) {
    Add(kEditClass, L"", id, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP, x, y,
        cx, cy);
}

void DialogTemplateBuilder::Edit(int id, short x, short y, short cx, short cy) {
    Add(kEditClass, L"", id, ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP, x, y, cx, cy);
}

void DialogTemplateBuilder::DropList(int id, short x, short y, short cx, short cy) {
    Add(kComboBoxClass, L"", id, CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP | WS_TABSTOP, x, y, cx,
        cy);
}

void DialogTemplateBuilder::Button(const std::wstring& text, int id, short x, short y,
                                   bool isDefault) {
    Add(kButtonClass, text, id,
        (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_GROUP | WS_TABSTOP, x, y, kButtonWidth,
        kButtonHeight);
}

} // namespace platform::commdlg
