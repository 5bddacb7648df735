#include "kernel/KTTaskRecalcStrategyFactory.h"

CKTTaskRecalcStrategy* CKTTaskRecalcStrategyFactory::GetStrategy(CKTTask& task) {
    const EKTTaskKind kind = task.GetKind();
    auto found = m_strategies.find(kind);
    if (found != m_strategies.end()) {
        return found->second.get();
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
    return (m_strategies[kind] = std::move(strategy)).get();
}
