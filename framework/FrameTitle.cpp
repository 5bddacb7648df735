/*
 * Builds a title such as "Plan:2" from the document title "Plan" and window number 2.
 */
#include "framework/FrameTitle.h"

CString MakeFrameTitle(const CString& documentTitle, int windowNumber) {
    CString title = documentTitle.Left(kMaxFrameTitle);
    if (windowNumber > 0) {
        CString number;
        number.Format(L":%d", windowNumber);
        title = (title + number).Left(kMaxFrameTitle);
    }
    return title;
}
