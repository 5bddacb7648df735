#pragma once
// The standard cursors (LoadCursor with a null module and an IDC_* name) and the cursor the
// pointer shows now, which the display back end is told about.

#include "platform/backend/DisplayBackend.h"
#include "platform/user/UserTypes.h"

#include <map>

namespace platform::user {

class CursorTable {
public:
    // The shared handle of a standard cursor; null for a name that is none.
    HCURSOR Standard(LPCWSTR name);
    // The shared handle of a built-in cursor by its shape, also those without an IDC_* name
    // (the drag-and-drop cursors).
    HCURSOR ForShape(backend::CursorShape shape);
    // The shape a cursor shows as; resource cursors show as the arrow where the back end has
    // no picture of them.
    backend::CursorShape ShapeOf(HCURSOR cursor) const;

    HCURSOR Set(HCURSOR cursor);
    HCURSOR Current() const { return m_current; }
    int Show(bool show);

private:
    void Apply();

    std::map<ULONG_PTR, HCURSOR> m_byName;
    std::map<backend::CursorShape, HCURSOR> m_byShape;
    std::map<HCURSOR, backend::CursorShape> m_shapes;
    HCURSOR m_current = nullptr;
    int m_showCount = 0;
};

} // namespace platform::user
