#include "toolkit/bars/RXKMToolbarButton.h"

#include "toolkit/bars/RXKMIsSystemCommand.h"

BOOL CRXKMToolbarButton::IsEditable() const {
    return !RXKMIsSystemCommand(m_nID);
}
