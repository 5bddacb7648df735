#pragma once
// The style of task and phase bars: a style with a brush for the completed part.

#include "gantt/KTDStyle.h"

class CKTDGanttTaskStyle : public CKTDStyle {
public:
    TKTDStyle GetType() const override { return dsTaskStyle; }
    bool IsKindOf(TKTDStyle kind) const override { return kind == dsTaskStyle || kind == dsStyle; }
    // The completion brush only from another task style.
    void CopyFrom(const CKTDStyle& source) override;

    const CVNBrush& GetCompletionBrush() const { return m_completionBrush; }
    void SetCompletionBrush(const CVNBrush& brush) { m_completionBrush = brush; }

private:
    CVNBrush m_completionBrush;
};
