/*
 * Hands the generic list walk the manager's resource list, fetched through the manager at each
 * GetList call.
 */
#pragma once
// The walk over the resource manager's list, forward or reverse.

#include "kernel/KTListAlgorithmT.h"
#include "kernel/KTResourceManager.h"

#include <memory>

class CResAlgFull : public CKTListAlgorithmT<CKTResource, IKTResource> {
public:
    CResAlgFull(const CKTResourceManager& manager, bool reverse)
        : CKTListAlgorithmT(&manager, reverse), m_manager(&manager) {}

    std::unique_ptr<IteratorAlgorithmBaseT<CKTResource, IKTResource>>
    CloneAlgorithm() const override {
        return std::make_unique<CResAlgFull>(*this);
    }

protected:
    const List* GetList() const override { return m_manager->GetResourceList(); }

private:
    // Not owned, and shared by the clones: the manager has to outlive the walk and each copy.
    const CKTResourceManager* m_manager;
};
