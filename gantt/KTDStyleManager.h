#pragma once
// The named styles of one draw manager, which owns them.

#include "gantt/KTDStyle.h"

#include <map>
#include <memory>
#include <string>

class CKTDStyleManager {
public:
    virtual ~CKTDStyleManager() = default;

    // The style of that name whatever its kind; otherwise a new one of the kind (0 plain, 1
    // task), null for other kinds.
    virtual CKTDStyle* CreateStyle(int kind, const std::wstring& name);
    // A style of the source's kind under the name, holding the source's values.
    virtual CKTDStyle* CreateStyleCopy(const CKTDStyle* source, const std::wstring& name);
    virtual CKTDStyle* FindStyle(const std::wstring& name) const;
    // Drawings that point at the style must have been given another one first.
    virtual void DeleteStyle(const std::wstring& name);

private:
    std::map<std::wstring, std::unique_ptr<CKTDStyle>> m_styles;
};
