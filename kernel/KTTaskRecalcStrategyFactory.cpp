/*
 * Uses the task's kind as an index into an array of owned strategies, fills an empty slot on
 * demand and answers a raw pointer that stays valid as long as the factory lives.
 */
#include "kernel/KTTaskRecalcStrategyFactory.h"

CKTTaskRecalcStrategy* CKTTaskRecalcStrategyFactory::GetStrategy(CKTTask& task) {
    const EKTTaskKind kind = task.GetKind();
    // Must precede the lookup, because the kind indexes an array of 3 slots.
    if (kind < tkTask || kind > tkMilestone) {
        return nullptr;
    }
    std::unique_ptr<CKTTaskRecalcStrategy>& kept = m_strategies[static_cast<std::size_t>(kind)];
    if (kept != nullptr) {
        return kept.get();
    }
    std::unique_ptr<CKTTaskRecalcStrategy> strategy;
    switch (kind) {
    case tkTask:
        strategy = std::make_unique<CKTTaskRecalcStrategyTask>(m_kernel);
        break;
    case tkPhase:
        strategy = std::make_unique<CKTTaskRecalcStrategyPhase>(m_kernel);
        break;
    case tkMilestone:
        strategy = std::make_unique<CKTTaskRecalcStrategyMilstone>(m_kernel);
        break;
    default:
        return nullptr;
    }
    return (kept = std::move(strategy)).get();
}
