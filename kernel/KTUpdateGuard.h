#pragma once
// Opens a kernel update bracket for the lifetime of a scope. Leaving the scope normally (an
// early return included) closes it with EndUpdate; leaving it by an exception cancels it, so
// a throwing caller never leaves the bracket open, and at the outermost level its half-made
// change is withdrawn.

#include "kernel/KTDateOverrun.h"

class CKTKernel;

class CKTUpdateGuard {
public:
    explicit CKTUpdateGuard(CKTKernel& kernel);
    CKTUpdateGuard(const CKTUpdateGuard&) = delete;
    CKTUpdateGuard& operator=(const CKTUpdateGuard&) = delete;
    // EndUpdate may deliver events, and a listener may throw: the exception goes on to the
    // caller, which is why this destructor may throw (never while another exception is in
    // flight).
    ~CKTUpdateGuard() noexcept(false);

    // Leaves the bracket now with CancelUpdate; the destructor then does nothing.
    void Cancel();
    // Leaves the bracket now with CKTKernel::EndUpdateWithinDates, and answers what ran past
    // the supported dates (the change is then withdrawn); the destructor then does nothing.
    EKTDateOverrun EndWithinDates();

private:
    CKTKernel* m_kernel;
    int m_exceptionsAtStart;
};
