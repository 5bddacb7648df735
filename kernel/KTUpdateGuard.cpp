#include "kernel/KTUpdateGuard.h"

#include "kernel/KTKernel.h"

#include <exception>

CKTUpdateGuard::CKTUpdateGuard(CKTKernel& kernel) : m_kernel(&kernel), m_exceptionsAtStart(0) {
    // A bracket opened while the kernel flushes is no bracket at all: begin, end and cancel
    // do nothing then, and the flush outlasts this scope. Such a guard stays idle and does not
    // ask for the exceptions in flight, which a recalculation of every task would pay for
    // twice per task.
    if (kernel.IsFlushing()) {
        m_kernel = nullptr;
        return;
    }
    m_exceptionsAtStart = std::uncaught_exceptions();
    m_kernel->BeginUpdate();
}

CKTUpdateGuard::~CKTUpdateGuard() noexcept(false) {
    if (m_kernel == nullptr) {
        return;
    }
    CKTKernel* kernel = m_kernel;
    m_kernel = nullptr;
    if (std::uncaught_exceptions() > m_exceptionsAtStart) {
        kernel->CancelUpdate();
    } else {
        kernel->EndUpdate();
    }
}

void CKTUpdateGuard::Cancel() {
    if (m_kernel != nullptr) {
        m_kernel->CancelUpdate();
        m_kernel = nullptr;
    }
}

EKTDateOverrun CKTUpdateGuard::EndWithinDates() {
    if (m_kernel == nullptr) {
        return EKTDateOverrun::NoOverrun;
    }
    CKTKernel* kernel = m_kernel;
    m_kernel = nullptr;
    return kernel->EndUpdateWithinDates();
}
