/*
 * Copies the base style first; the kind check then makes the downcast valid.
 */
#include "gantt/KTDGanttTaskStyle.h"

void CKTDGanttTaskStyle::CopyFrom(const CKTDStyle& source) {
    CKTDStyle::CopyFrom(source);
    if (source.IsKindOf(dsTaskStyle)) {
        m_completionBrush = static_cast<const CKTDGanttTaskStyle&>(source).m_completionBrush;
    }
}
