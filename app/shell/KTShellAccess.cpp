/*
 * The lookups from frame to document build on one another: main window, active frame, active view,
 * document. A null or a failed cast at one step passes through the later ones as null, so callers
 * need to test only the final result. ReplaceAll stands apart and works on text alone.
 */
#include "app/shell/KTShellAccess.h"

#include "app/IKTGanttView.h"
#include "app/shell/KTDocument.h"
#include "framework/BaseApplication.h"
#include "framework/VNDocument.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/FrameWnd.h"

CVNBaseApplication* GetApplication() {
    return dynamic_cast<CVNBaseApplication*>(AfxGetApp());
}

CFrameWnd* GetActiveChildFrame() {
    auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return main != nullptr ? main->GetActiveFrame() : nullptr;
}

CVNView* GetActiveView() {
    CFrameWnd* frame = GetActiveChildFrame();
    return frame != nullptr ? dynamic_cast<CVNView*>(frame->GetActiveView()) : nullptr;
}

CVNDocument* GetActiveDocument() {
    CVNView* view = GetActiveView();
    return view != nullptr ? dynamic_cast<CVNDocument*>(view->CView::GetDocument()) : nullptr;
}

CKTDocument* GetActiveKTDocument() {
    return dynamic_cast<CKTDocument*>(GetActiveDocument());
}

IKTGanttView* GetActiveGanttView() {
    auto* view = GetActiveViewAs<IKTGanttView>();
    return view != nullptr && view->HasProject() ? view : nullptr;
}

void ReplaceAll(CString& text, const CString& search, const CString& replacement) {
    // An empty search would be found at every position, and the loop below would never end.
    if (search.IsEmpty()) {
        return;
    }
    std::wstring result = text.GetString();
    const std::wstring from = search.GetString();
    const std::wstring to = replacement.GetString();
    // Resuming after the inserted text keeps the loop finite when that text contains the search:
    // replacing "a" by "aa" turns "aba" into "aabaa".
    for (std::size_t at = result.find(from); at != std::wstring::npos;
         at = result.find(from, at + to.size())) {
        result.replace(at, from.size(), to);
    }
    text = result.c_str();
}
