#include "reports/KTRText.h"

#include "reports/KTROutput.h"

void CKTRText::Accept(IKTROutput* output) {
    output->WriteText(this);
}
