#pragma once
// Hands out the recalculation strategy for a task's current kind. One strategy per kind
// serves every task; each is made on the first request for its kind and kept.

#include "kernel/KTTask.h"
#include "kernel/KTTaskRecalcStrategy.h"

#include <array>
#include <memory>

class CKTTaskRecalcStrategyFactory {
public:
    explicit CKTTaskRecalcStrategyFactory(CKTKernel* kernel) : m_kernel(kernel) {}
    CKTTaskRecalcStrategyFactory(const CKTTaskRecalcStrategyFactory&) = delete;
    CKTTaskRecalcStrategyFactory& operator=(const CKTTaskRecalcStrategyFactory&) = delete;
    virtual ~CKTTaskRecalcStrategyFactory() = default;

    // Null for a kind outside 0 to 2.
    CKTTaskRecalcStrategy* GetStrategy(CKTTask& task);

private:
    // By kind; asked once for every task recalculated.
    std::array<std::unique_ptr<CKTTaskRecalcStrategy>, 3> m_strategies;
    CKTKernel* m_kernel;
};
