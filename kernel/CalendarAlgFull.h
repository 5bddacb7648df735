/*
 * Feeds the generic list walk with the calendar manager's list, which GetList fetches from the
 * manager on each call. The manager is not owned and must outlive the walk and its clones, which
 * share the pointer.
 */
#pragma once
// The walk over the calendar manager's list, forward or reverse.

#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTListAlgorithmT.h"

#include <memory>

class CCalendarAlgFull : public CKTListAlgorithmT<CKTCalendarMS, IKTCalendarMS> {
public:
    CCalendarAlgFull(const CKTCalendarManagerMS& manager, bool reverse)
        : CKTListAlgorithmT(&manager, reverse), m_manager(&manager) {}

    std::unique_ptr<IteratorAlgorithmBaseT<CKTCalendarMS, IKTCalendarMS>>
    CloneAlgorithm() const override {
        return std::make_unique<CCalendarAlgFull>(*this);
    }

protected:
    const List* GetList() const override { return m_manager->GetCalendarList(); }

private:
    const CKTCalendarManagerMS* m_manager;
};
