/*
 * Opens the print preview of a view and adapts it to the program. StartPrintPreview has the view
 * create a CVNPrintPreviewView, whose OnCreate maximises the frame and labels the toolbar and
 * whose OnActivateView takes the starting page from the document. StartPrintPreview then sets the
 * application's status texts and can choose the page once more, this time from the print manager.
 */
#include "framework/PrintPreviewView.h"

#include "framework/AbstractDocument.h"
#include "framework/AbstractView.h"
#include "framework/BaseApplication.h"
#include "framework/PrintIFace.h"
#include "framework/VNDocument.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PrintPreviewState.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMToolbarButton.h"

IMPLEMENT_DYNCREATE(CVNPrintPreviewView, CRXKMPrintPreviewView)

BEGIN_MESSAGE_MAP(CVNPrintPreviewView, CRXKMPrintPreviewView)
ON_WM_CREATE()
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CVNPrintPreviewView::OnUpdateNumPageChange)
END_MESSAGE_MAP()

namespace {

// Beyond the button itself, what its frame and focus take.
constexpr int kButtonMargin = 3;
// The preview bar's dialog, empty: the toolbar is the bar.
constexpr UINT kPreviewBarTemplate = 16658;

} // namespace

int CVNPrintPreviewView::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMPrintPreviewView::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    if (CFrameWnd* frame = GetParentFrame()) {
        // Posted and not sent, so the frame handles it from the message loop and not in the middle
        // of this creation.
        frame->PostMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    }
    if (m_wndToolBar.GetSafeHwnd() != nullptr) {
        m_wndToolBar.EnableTextLabels(TRUE);
        CString onePage;
        onePage.LoadString(AFX_IDS_ONEPAGE);
        m_wndToolBar.SetButtonText(m_iPagesBtnIndex, onePage);
        PositionToolbar();
    }
    return 0;
}

void CVNPrintPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
    CRXKMToolbarButton* button =
        m_wndToolBar.GetSafeHwnd() != nullptr ? m_wndToolBar.GetButton(m_iPagesBtnIndex) : nullptr;
    // The image index is read on both sides of the base call, since the base handler is what may
    // change it.
    const int before = button != nullptr ? button->GetImage() : -1;
    CRXKMPrintPreviewView::OnUpdateNumPageChange(pCmdUI);
    // As the toolkit's, only a change is painted, with the button's surroundings.
    if (button == nullptr || button->GetImage() == before) {
        return;
    }
    CRect rect;
    m_wndToolBar.GetItemRect(m_iPagesBtnIndex, &rect);
    rect.InflateRect(kButtonMargin, kButtonMargin);
    m_wndToolBar.InvalidateRect(&rect, TRUE);
}

void CVNPrintPreviewView::OnActivateView(BOOL bActivate, CView* pActivateView,
                                         CView* pDeactiveView) {
    // A view of another type, or one without a document, leaves the starting page to the base
    // class.
    auto* view = dynamic_cast<CVNAbstractView*>(m_pPrintView);
    CVNDocument* document = view != nullptr ? view->GetDocument() : nullptr;
    if (bActivate && document != nullptr) {
        // The document counts its start page from 0 and the preview from 1, so a value of 0 opens
        // page 1. The page is set before the base class handles the activation.
        SetCurrentPage(1 + static_cast<UINT>(document->GetPreviewStartPage()), FALSE);
    }
    CRXKMPrintPreviewView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

BOOL CVNPrintPreviewView::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        OnPreviewClose();
        // TRUE tells the message loop that the key is used up, so it is neither translated nor
        // dispatched after the close.
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void StartPrintPreview(CView* pView) {
    if (pView == nullptr) {
        return;
    }
    // On the heap because the preview is modeless: DoPrintPreview returns while it is still open
    // and using the state. The state is deleted here only when the start fails.
    auto* state = new CPrintPreviewState;
    if (!pView->DoPrintPreview(kPreviewBarTemplate, pView, RUNTIME_CLASS(CVNPrintPreviewView),
                               state)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK);
        delete state;
    }
    auto* app = dynamic_cast<CVNBaseApplication*>(AfxGetApp());
    if (app == nullptr) {
        return;
    }
    app->SetStatusTexts(L"", {L""});
    auto* abstractView = dynamic_cast<CVNAbstractView*>(pView);
    CVNPrintIFace* printManager =
        abstractView != nullptr ? abstractView->GetPrintManager() : nullptr;
    CFrameWnd* frame = pView->GetParentFrame();
    // The cast gives null unless the frame's active view is now a preview, so no page is set on an
    // ordinary view.
    auto* preview =
        frame != nullptr ? dynamic_cast<CPreviewView*>(frame->GetActiveView()) : nullptr;
    if (app->m_hDevMode != nullptr && printManager != nullptr && preview != nullptr) {
        // This comes after the choice made on activation and so has the last word, but only when
        // the application holds printer settings in m_hDevMode.
        preview->SetCurrentPage(static_cast<UINT>(printManager->GetFirstPreviewPage()), TRUE);
        preview->UpdateWindow();
    }
}
