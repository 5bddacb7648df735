#pragma once
// Numbers the outlines an outline event of a flush of the kernel bus named, at the end of that
// flush, in the order the outlines were made. One listener serves every outline: with each
// outline hearing every outline event of the workspace, an import of many projects took time
// growing with the square of their number.

#include "kernel/KTKernelEventListener.h"

#include <vector>

class CKTKernelEventManager;
class CKTTreeItemManager;

class CKTOutlineNumbering : public IKTKernelEventListener {
public:
    // The outline is numbered from now on; the first one joins this listener to the bus.
    void Join(CKTTreeItemManager& outline, CKTKernelEventManager& bus);
    // The outline noted changed children, which are forgotten at the end of the flush.
    void NoteTouched(CKTTreeItemManager& outline);

    void OnFlushBegin() override;
    void OnFlushEnd() override;
    const Kinds* GetHeardKinds() const override;
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;

private:
    std::vector<CKTTreeItemManager*> m_marked;
    std::vector<CKTTreeItemManager*> m_touched;
    bool m_joined = false;
};
