/*
 * Builds the parameter object for a kind number, hands it the string decoder and keeps it. Nothing
 * is taken out of the list again, so the pointers returned stay valid until the factory is
 * destroyed. The decoder is passed on at creation, so SetStringDecoder has to come before
 * CreateParam; a later call does not reach parameters already made.
 */
#include "reports/KTRParamFactory.h"

#include "reports/KTRParamColums.h"
#include "reports/KTRParamDatePeriod.h"
#include "reports/KTRParamLevelTasks.h"
#include "reports/KTRParamProjects.h"
#include "reports/KTRParamResources.h"
#include "reports/KTRParamTimeInterval.h"

CKTRParamFactory::CKTRParamFactory(CKTKernel* kernel) : m_kernel(kernel) {}

// Defined here, where CKTRParam is a complete type: the header only declares it, and destroying
// the vector of unique_ptr has to delete it.
CKTRParamFactory::~CKTRParamFactory() = default;

IKTRParam* CKTRParamFactory::CreateParam(int kind) {
    std::unique_ptr<CKTRParam> param;
    switch (kind) {
    case kParamColums:
        param = std::make_unique<CKTRParamColums>();
        break;
    case kParamProjects:
        param = std::make_unique<CKTRParamProjects>(m_kernel);
        break;
    case kParamResources:
        param = std::make_unique<CKTRParamResources>(m_kernel);
        break;
    case kParamDatePeriod:
        param = std::make_unique<CKTRParamDatePeriod>();
        break;
    case kParamTimeInterval:
        param = std::make_unique<CKTRParamTimeInterval>();
        break;
    case kParamLevelTasks:
        param = std::make_unique<CKTRParamLevelTasks>();
        break;
    default:
        return nullptr;
    }
    param->SetStringDecoder(m_decoder);
    m_params.push_back(std::move(param));
    return m_params.back().get();
}
