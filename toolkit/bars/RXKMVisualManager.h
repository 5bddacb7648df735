#pragma once
// The active drawing style: every toolkit window paints its backgrounds, borders, grippers,
// buttons, menu highlights, captions, tabs and status panes through the virtual operations of
// the one active manager. This class draws the classic look (and its flatter 2000 variant);
// other looks derive from it, keep the order of its operations and append their own.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"

class CDC;
class CWnd;
class CImageList;
class CRXKMBaseControlBar;
class CRXKMBaseTabWnd;
class CRXKMCaptionBar;
class CRXKMCaptionButton;
class CRXKMMiniFrameWnd;
class CRXKMStatusBar;
class CRXKMToolbarButton;
class CRXKMToolbarMenuButton;
class CRXKMToolbarComboBoxButton;
class CRXKMToolbarEditBoxButton;
class CRXKMTabButton;
class CRXKMGroupItem;
class CRXKMImageTextItem;

class CRXKMVisualManager : public CObject {
    DECLARE_DYNCREATE(CRXKMVisualManager)

public:
    explicit CRXKMVisualManager(BOOL bIsTemporary = FALSE);
    ~CRXKMVisualManager() override;
    CRXKMVisualManager(const CRXKMVisualManager&) = delete;
    CRXKMVisualManager& operator=(const CRXKMVisualManager&) = delete;

    enum RXKMBUTTON_STATE { ButtonsIsRegular, ButtonsIsPressed, ButtonsIsHighlighted };

    static CRXKMVisualManager* GetInstance();
    // A class not derived from this one is ignored; otherwise the active manager goes and the
    // next GetInstance makes one of the new class.
    static void SetManagerClass(const CRuntimeClass* pRTI = nullptr);
    static void RedrawAll();

    void SetLook2000(BOOL bLook2000 = TRUE);
    BOOL IsLook2000() const { return m_bLook2000; }
    int GetMenuShadowDepth() const { return m_nMenuShadowDepth; }
    BOOL IsMenuFlatLook() const { return m_bMenuFlatLook; }
    BOOL IsShadowHighlightedImage() const { return m_bShadowHighlightedImage; }
    BOOL IsEmbossDisabledImage() const { return m_bEmbossDisabledImage; }
    BOOL IsFadeInactiveImage() const { return m_bFadeInactiveImage; }

    void Serialize(CArchive&) override {}

protected:
    BOOL m_bLook2000 = FALSE;
    int m_nMenuShadowDepth = 6;
    BOOL m_bMenuFlatLook = FALSE;
    BOOL m_bShadowHighlightedImage = FALSE;
    BOOL m_bEmbossDisabledImage = TRUE;
    BOOL m_bFadeInactiveImage = FALSE;
    BOOL m_bIsTemporary = FALSE;
    int m_nGroupCaptionHorzOffset = 13;
    int m_nGroupCaptionVertOffset = 7;
    int m_nImageTextGap = 5;
};
