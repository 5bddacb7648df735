#pragma once
// Dialog templates written in code, for the dialogs the platform shows itself (printing, page
// setup): a modal frame in the standard dialog font with controls placed in dialog units.

#include "platform/user/DialogTemplate.h"

#include <string>

namespace platform::commdlg {

class DialogTemplateBuilder {
public:
    DialogTemplateBuilder(std::wstring title, short cx, short cy);

    void Static(const std::wstring& text, short x, short y, short cx, short cy);
    void Group(const std::wstring& text, short x, short y, short cx, short cy);
    // The first radio button of a group starts a tab stop and a group.
    void Radio(const std::wstring& text, int id, short x, short y, short cx, short cy,
               bool firstOfGroup);
    void Check(const std::wstring& text, int id, short x, short y, short cx, short cy);
    void NumberEdit(int id, short x, short y, short cx, short cy);
    void Edit(int id, short x, short y, short cx, short cy);
    // A drop-down list; cy is the height of the open list.
    void DropList(int id, short x, short y, short cx, short cy);
    void Button(const std::wstring& text, int id, short x, short y, bool isDefault);

    const user::DialogTemplate& Template() const { return m_template; }

private:
    void Add(WORD windowClass, const std::wstring& text, int id, DWORD style, short x, short y,
             short cx, short cy);

    user::DialogTemplate m_template;
};

} // namespace platform::commdlg
