/*
 * Hands out one shared handle per cursor shape and tells the display which shape the pointer has.
 * A handle is made on the first request for its shape and remembered in both directions, so that
 * it can later be turned back into the shape. Changes to the current cursor and to the show count
 * both end in Apply, which works out from the two what to show.
 */
#include "platform/user/CursorTable.h"

#include "platform/user/Desktop.h"
#include "platform/user/WindowTree.h"

namespace platform::user {

namespace {

struct StandardCursor {
    WORD id;
    backend::CursorShape shape;
};

constexpr StandardCursor kStandard[] = {
    {32512, backend::CursorShape::Arrow},       {32513, backend::CursorShape::IBeam},
    {32514, backend::CursorShape::Wait},        {32515, backend::CursorShape::Cross},
    {32516, backend::CursorShape::UpArrow},     {32642, backend::CursorShape::SizeNWSE},
    {32643, backend::CursorShape::SizeNESW},    {32644, backend::CursorShape::SizeWE},
    {32645, backend::CursorShape::SizeNS},      {32646, backend::CursorShape::SizeAll},
    {32648, backend::CursorShape::No},          {32649, backend::CursorShape::Hand},
    {32650, backend::CursorShape::AppStarting}, {32651, backend::CursorShape::Help},
};

} // namespace

HCURSOR CursorTable::Standard(LPCWSTR name) {
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const auto id = reinterpret_cast<ULONG_PTR>(name);
    auto known = m_byName.find(id);
    if (known != m_byName.end())
        return known->second;
    for (const StandardCursor& cursor : kStandard) {
        if (cursor.id == id) {
            const HCURSOR handle = ForShape(cursor.shape);
            m_byName.emplace(id, handle);
            return handle;
        }
    }
    return nullptr;
}

HCURSOR CursorTable::ForShape(backend::CursorShape shape) {
    auto known = m_byShape.find(shape);
    if (known != m_byShape.end())
        return known->second;
    const HCURSOR handle = reinterpret_cast<HCURSOR>(static_cast<ULONG_PTR>(NextHandleValue()));
    m_byShape.emplace(shape, handle);
    m_shapes.emplace(handle, shape);
    return handle;
}

backend::CursorShape CursorTable::ShapeOf(HCURSOR cursor) const {
    auto it = m_shapes.find(cursor);
    // A null handle gives the arrow here too, so Apply tests for null before asking.
    return it == m_shapes.end() ? backend::CursorShape::Arrow : it->second;
}

HCURSOR CursorTable::Set(HCURSOR cursor) {
    const HCURSOR previous = m_current;
    m_current = cursor;
    // Setting the cursor already shown costs no call to the display.
    if (cursor != previous)
        Apply();
    return previous;
}

int CursorTable::Show(bool show) {
    // Calls add up: two Show(false) from 0 give -2, and the pointer stays hidden until two
    // Show(true) bring the count back to 0.
    m_showCount += show ? 1 : -1;
    Apply();
    return m_showCount;
}

void CursorTable::Apply() {
    const bool hidden = m_showCount < 0 || !m_current;
    Desktop::Get().Display().SetCursorShape(hidden ? backend::CursorShape::Hidden
                                                   : ShapeOf(m_current));
}

} // namespace platform::user
