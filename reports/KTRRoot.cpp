#include "reports/KTRRoot.h"

#include "reports/KTROutput.h"

void CKTRRoot::Accept(IKTROutput* output) {
    output->WriteRoot(this);
    AcceptChildren(output);
}
