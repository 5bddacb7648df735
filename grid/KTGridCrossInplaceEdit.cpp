/*
 * Ends an edit from inside the editor by calling back into its grid; without a grid, each key is
 * left unhandled.
 */
#include "grid/KTGridCrossInplaceEdit.h"

#include "grid/KTGridCross.h"

namespace {
constexpr unsigned kKeyEnter = 13;
constexpr unsigned kKeyEscape = 27;
} // namespace

bool CKTGridCrossInplaceEdit::OnKey(unsigned key) {
    if (m_grid == nullptr)
        return false;
    if (key == kKeyEnter)
        m_grid->CommitEdit();
    else if (key == kKeyEscape)
        m_grid->CancelEdit();
    else
        return false;
    m_grid->SetFocus();
    return true;
}
