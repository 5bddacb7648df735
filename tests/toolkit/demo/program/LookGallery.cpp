/*
 * Paints one sheet of toolkit parts in fixed places through the current visual manager, so that
 * its looks can be compared. CreateGallery loads the images before it makes the window, because
 * the painting needs them. Each paint fills the ground and then runs the section painters, which
 * pass temporary toolkit objects to the manager to describe the state to draw. A click on the
 * toggle switches the look, repaints the sheet and reports the new state.
 */
#include "tests/toolkit/demo/program/LookGallery.h"

#include "tests/toolkit/demo/program/GalleryMiniFrame.h"
#include "tests/toolkit/demo/program/GalleryTabWnd.h"
#include "tests/toolkit/demo/program/resources/resource.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMGroupPane.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMShowAllButton.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/docking/RXKMCaptionBar.h"
#include "toolkit/docking/RXKMCaptionButton.h"
#include "toolkit/docking/RXKTabButton.h"

#include <array>
#include <utility>

namespace {

using State = CRXKMVisualManager::RXKMBUTTON_STATE;

// A 16 by 15 image placed 3 pixels in leaves 4 free at the right and bottom, which gives a pressed
// image room to move by one.
constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;

// Asks for the manager at each call instead of keeping a pointer, so a painter works with the
// instance that is current when it starts.
CRXKMVisualManager& Look() {
    return *CRXKMVisualManager::GetInstance();
}

} // namespace

BEGIN_MESSAGE_MAP(CLookGalleryWnd, CFrameWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CLookGalleryWnd::CLookGalleryWnd(std::function<void(const CString&)> report)
    : m_report(std::move(report)) {}

// With a parent the gallery becomes a child that fills the parent's client area; without one it is
// a window of its own and nID is not used. The result is FALSE when the strip cannot be loaded,
// and then no window has been made.
BOOL CLookGalleryWnd::CreateGallery(CWnd* pParent, UINT nID) {
    m_images.SetImageSize(CSize(16, 15));
    if (!m_images.Load(IDB_DEMO_STRIP)) {
        return FALSE;
    }
    // The same strip is loaded a second time as an image list, because the tabs and the group
    // items take a CImageList while the toolbar buttons draw from m_images.
    m_imageList.Create(16, 15, ILC_COLOR32 | ILC_MASK, 4, 1);
    CBitmap strip;
    // The colour mapping turns the strip's light grey into the system's face colour, which is why
    // the face colour serves as the mask in the Add below.
    strip.Attach(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_DEMO_STRIP), IMAGE_BITMAP,
                            0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    m_imageList.Add(&strip, RXKMGetGlobalData().clrFace);

    if (pParent != nullptr) {
        CRect client;
        pParent->GetClientRect(client);
        // CWnd's Create is named outright because the frame class has its own Create with other
        // parameters, used below for the separate window.
        return CWnd::Create(nullptr, L"Look gallery", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                            client, pParent, nID);
    }
    CRect rect(0, 0, kClientWidth, kClientHeight);
    // The rectangle grows outwards from the client size, so its left and top turn negative. The
    // offset then brings the outer corner to 40, 30: a left edge of -8, for example, moves right
    // by 48.
    AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0);
    rect.OffsetRect(40 - rect.left, 30 - rect.top);
    return Create(nullptr, L"Toolkit look gallery", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect);
}

// Paint fills the whole client area itself, so erasing here would only add flicker.
BOOL CLookGalleryWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CLookGalleryWnd::OnPaint() {
    CPaintDC dc(this);
    Paint(dc);
}

// Clicks outside the toggle are ignored. The hit test uses the same m_rectToggle that
// PaintGlyphsAndImages draws, so the button and its active area stay together.
void CLookGalleryWnd::OnLButtonDown(UINT, CPoint point) {
    if (!m_rectToggle.PtInRect(point)) {
        return;
    }
    CRXKMVisualManager& look = Look();
    look.SetLook2000(!look.IsLook2000());
    Invalidate();
    // Paints at once instead of waiting for the message queue, so the new look is on the screen
    // before the report goes out.
    UpdateWindow();
    if (m_report) {
        m_report(look.IsLook2000() ? L"look 2000" : L"look classic");
    }
}

// Puts the font, background mode and text colour back as they were, so it can be called between
// other drawing steps, even while a caller has a font of its own selected.
void CLookGalleryWnd::Label(CDC& dc, int x, int y, LPCWSTR text) {
    CFont* oldFont = dc.SelectObject(&RXKMGetGlobalData().fontRegular);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(RXKMGetGlobalData().clrText);
    dc.TextOut(x, y, text);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}

void CLookGalleryWnd::Paint(CDC& dc) {
    CRect client;
    GetClientRect(&client);
    // The ground must come first, since the sections draw over it and OnEraseBkgnd leaves the old
    // pixels in place.
    dc.FillRect(&client, &RXKMGetGlobalData().brFace);
    PaintBars(dc);
    PaintCaptions(dc);
    PaintStatusAndControls(dc);
    PaintTabs(dc);
    PaintFrames(dc);
    PaintGlyphsAndImages(dc);
}

// The bars and buttons here are local objects without windows; they only carry the style, text and
// type that the manager is given to draw from.
void CLookGalleryWnd::PaintBars(CDC& dc) {
    CRXKMVisualManager& look = Look();
    Label(dc, 10, 4, L"Bars and buttons");
    CRXKMBaseControlBar bar;
    bar.SetBarStyle(CBRS_BORDER_ANY | CBRS_ALIGN_TOP);
    CRect rectBar(10, 22, 310, 52);
    look.OnFillBarBackground(&dc, &bar, rectBar, CRect());
    look.OnDrawBarBorder(&dc, &bar, rectBar);
    look.OnDrawBarGripper(&dc, CRect(rectBar.left, rectBar.top, rectBar.left + 8, rectBar.bottom),
                          TRUE, &bar);

    // Five buttons: regular, pressed, hot, checked, disabled; then a separator.
    const std::array<std::pair<State, UINT>, 5> buttons = {{
        {CRXKMVisualManager::ButtonsIsRegular, 0},
        {CRXKMVisualManager::ButtonsIsPressed, 0},
        {CRXKMVisualManager::ButtonsIsHighlighted, 0},
        {CRXKMVisualManager::ButtonsIsPressed, TBBS_CHECKED},
        {CRXKMVisualManager::ButtonsIsRegular, TBBS_DISABLED},
    }};
    CRXKMDrawState ds;
    // Each BeginDraw needs its EndDraw with the same state object, so the five images are drawn
    // between the two.
    m_images.BeginDraw(ds);
    int x = rectBar.left + 10;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        CRXKMToolbarButton button(static_cast<UINT>(100 + i), -1, nullptr, FALSE, TRUE);
        button.m_nStyle = buttons[i].second;
        const CRect rect(x, rectBar.top + 2, x + kButtonWidth, rectBar.top + 2 + kButtonHeight);
        look.OnFillButtonInterior(&dc, &button, rect, buttons[i].first);
        look.OnDrawButtonBorder(&dc, &button, rect, buttons[i].first);
        // Pressed and checked buttons both use the pressed state, so their images move one pixel
        // right and down. The second button starts at x 43, and its image is drawn at 47, 28
        // instead of 46, 27.
        const int offset = buttons[i].first == CRXKMVisualManager::ButtonsIsPressed ? 1 : 0;
        // The image index wraps after four, so the fifth, disabled button shows the first image
        // again.
        m_images.Draw(&dc, rect.left + 3 + offset, rect.top + 3 + offset, static_cast<int>(i % 4),
                      (button.m_nStyle & TBBS_DISABLED) != 0);
        x += kButtonWidth;
    }
    m_images.EndDraw(ds);
    // After five buttons x is 135, so the separator takes 135 to 143 and the texts start at 143,
    // 171 and 199.
    look.OnDrawSeparator(&dc, &bar, CRect(x, rectBar.top + 2, x + 8, rectBar.bottom - 2), TRUE);
    x += 8;
    // Button texts in their colours, and the show-all item when hot.
    const std::array<std::pair<State, UINT>, 3> texts = {{
        {CRXKMVisualManager::ButtonsIsRegular, 0},
        {CRXKMVisualManager::ButtonsIsHighlighted, 0},
        {CRXKMVisualManager::ButtonsIsRegular, TBBS_DISABLED},
    }};
    for (const auto& [state, style] : texts) {
        CRXKMToolbarButton button(200, -1, L"Text", FALSE, TRUE);
        button.m_nStyle = style;
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        // The colour depends on both the state and the button's style, so m_nStyle has to be set
        // before this call.
        const COLORREF oldColor = dc.SetTextColor(look.GetButtonTextColor(&button, state));
        CFont* oldFont = dc.SelectObject(&RXKMGetGlobalData().fontRegular);
        dc.TextOut(x, rectBar.top + 7, button.m_strText);
        dc.SelectObject(oldFont);
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
        x += 28;
    }

    // A vertical bar with its gripper and a separator, and the show-all item.
    CRXKMBaseControlBar vertical;
    vertical.SetBarStyle(CBRS_BORDER_ANY | CBRS_ALIGN_LEFT);
    vertical.SetControlBarStyle(RXKM_CBRS_FLOAT);
    CRect rectVert(10, 60, 40, 230);
    look.OnFillBarBackground(&dc, &vertical, rectVert, CRect());
    look.OnDrawBarBorder(&dc, &vertical, rectVert);
    // The gripper lies across the top of this bar, 8 pixels high, where the horizontal bar has it
    // 8 pixels wide at the left; the flag after the rectangle changes to match.
    look.OnDrawBarGripper(&dc, CRect(rectVert.left, rectVert.top, rectVert.right, rectVert.top + 8),
                          FALSE, &vertical);
    look.OnDrawSeparator(&dc, &vertical, CRect(rectVert.left + 2, 100, rectVert.right - 2, 108),
                         FALSE);
    CRXKMShowAllButton showAll;
    const CRect rectShowAll(rectVert.left + 2, 120, rectVert.right - 2, 140);
    look.OnFillButtonInterior(&dc, &showAll, rectShowAll, CRXKMVisualManager::ButtonsIsHighlighted);
    CRXKMMenuImages::Draw(&dc, CRXKMMenuImages::IdArowShowAll,
                          CPoint(rectShowAll.left + 8, rectShowAll.top + 5));
}

void CLookGalleryWnd::PaintCaptions(CDC& dc) {
    CRXKMVisualManager& look = Look();
    RXKMGlobalData& global = RXKMGetGlobalData();
    CRXKMCaptionBar captionBar;
    // Runs with 1 and then 0, so the active caption is drawn at 60 and the inactive one at 86.
    for (int active = 1; active >= 0; --active) {
        const int top = active ? 60 : 86;
        const CRect caption(50, top, 310, top + 22);
        // The manager returns the text colour that suits the caption it has just drawn, so the
        // caption has to be drawn before its text.
        const COLORREF text =
            look.OnDrawCaption(&dc, &captionBar, active, caption,
                               CRect(caption.right - 60, top, caption.right, top + 22));
        CFont* oldFont = dc.SelectObject(&global.fontRegular);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc.SetTextColor(text);
        dc.TextOut(caption.left + 4, caption.top + 4, active ? L"Active caption" : L"Inactive");
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
        dc.SelectObject(oldFont);
        const UINT hits[3] = {HTMINBUTTON, HTMAXBUTTON, HTCLOSE};
        for (int i = 0; i < 3; ++i) {
            CRXKMCaptionButton button(hits[i]);
            // Places the buttons from the right edge: the close button, with i at 2, ends up one
            // button width plus 4 pixels from it, and the others follow to the left with a gap of
            // one pixel.
            button.Move(CPoint(caption.right - 3 - (3 - i) * (CRXKMCaptionButton::GetSize().cx + 1),
                               top + 4));
            look.OnDrawCaptionButton(&dc, &button, TRUE, active, FALSE, FALSE);
        }
    }
    // Close buttons: regular, hot, pressed and hot, disabled.
    Label(dc, 50, 114, L"Caption buttons");
    for (int i = 0; i < 4; ++i) {
        CRXKMCaptionButton button(HTCLOSE);
        button.Move(CPoint(150 + i * 20, 114));
        // Button 1 is only hot, button 2 is hot and pushed, and button 3 is disabled through the
        // last argument of the draw call.
        button.m_bFocused = i == 1 || i == 2;
        button.m_bPushed = i == 2;
        look.OnDrawCaptionButton(&dc, &button, TRUE, FALSE, FALSE, i == 3);
    }
    // The MDI system buttons of the menu bar.
    const UINT commands[3] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
    for (int i = 0; i < 3; ++i) {
        look.OnDrawMenuSystemButton(&dc, CRect(240 + i * 22, 114, 256 + i * 22, 128), commands[i],
                                    i == 2 ? TBBS_PRESSED : 0, FALSE);
    }
    look.OnDrawTearOffCaption(&dc, CRect(50, 138, 310, 146), TRUE);
    look.OnDrawTearOffCaption(&dc, CRect(50, 150, 310, 158), FALSE);
    look.OnDrawDoubleBevel(&dc, this, CRect(50, 166, 150, 230));
    CRXKMToolbarMenuButton item(300, -1, L"Highlighted");
    // Starts as the usual selection colour and goes in by address, so the manager can replace it.
    // The text below must use the value as it is after the call.
    COLORREF itemText = global.clrSelectionText;
    look.OnFillHighlightedArea(&dc, &item, CRect(160, 166, 310, 184), &itemText);
    {
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc.SetTextColor(itemText);
        CFont* oldFont = dc.SelectObject(&global.fontRegular);
        dc.TextOut(170, 168, item.m_strText);
        dc.SelectObject(oldFont);
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
    }
    // The shaded area is filled before its label, which would otherwise be painted over.
    look.OnHighlightRarelyUsedMenuItems(&dc, CRect(160, 190, 310, 230));
    Label(dc, 170, 202, L"Rarely used items");
}

void CLookGalleryWnd::PaintStatusAndControls(CDC& dc) {
    CRXKMVisualManager& look = Look();
    RXKMGlobalData& global = RXKMGetGlobalData();
    Label(dc, 330, 4, L"Status bar, progress, combo and edit");
    // The status bar and the tab window draw with the bar font, which they select.
    CFont* oldFont = dc.SelectObject(&global.fontRegular);
    // A status bar: a pane, a raised pane, one without borders, and the size grip.
    const CRect bar(330, 22, 630, 44);
    dc.FillRect(&bar, &global.brFace);
    look.OnDrawStatusBarPaneBorder(&dc, nullptr, CRect(332, 24, 440, 42), 0, 0);
    look.OnDrawStatusBarPaneBorder(&dc, nullptr, CRect(444, 24, 520, 42), 1, 0x0200);
    look.OnDrawStatusBarPaneBorder(&dc, nullptr, CRect(524, 24, 600, 42), 2, 0x0100);
    Label(dc, 336, 27, L"Ready");
    look.OnDrawStatusBarSizeBox(&dc, nullptr, CRect(612, 28, 628, 44));
    // The two progress bars differ in their colours as well as their values: this one passes a
    // second bar colour, while the next passes -1 in that place.
    look.OnDrawStatusBarProgress(&dc, nullptr, CRect(330, 50, 630, 68), 100, 40,
                                 GetSysColor(COLOR_HIGHLIGHT), RGB(166, 202, 240), (COLORREF)-1,
                                 TRUE);
    look.OnDrawStatusBarProgress(&dc, nullptr, CRect(330, 72, 630, 90), 10, 7,
                                 GetSysColor(COLOR_HIGHLIGHT), (COLORREF)-1, (COLORREF)-1, TRUE);

    // Combo drop buttons: regular, highlighted, dropped, disabled; combo borders; an edit.
    for (int i = 0; i < 4; ++i) {
        const CRect combo(330 + i * 75, 98, 400 + i * 75, 118);
        dc.FillSolidRect(&combo, GetSysColor(COLOR_WINDOW));
        // The border and the drop button get the same three flags, so both parts of a combo show
        // one state: 1 is highlighted, 2 dropped and 3 disabled.
        look.OnDrawComboBorder(&dc, combo, i == 3, i == 2, i == 1, nullptr);
        // The button sits 2 pixels inside the border; in the first combo, which spans 330 to 400,
        // it covers 384 to 398.
        look.OnDrawComboDropButton(
            &dc, CRect(combo.right - 16, combo.top + 2, combo.right - 2, combo.bottom - 2), i == 3,
            i == 2, i == 1, nullptr);
    }
    const CRect edit(330, 124, 480, 144);
    dc.FillSolidRect(&edit, GetSysColor(COLOR_WINDOW));
    look.OnDrawSunkenEdge(&dc, edit, FALSE, TRUE, nullptr);

    // Shortcut-bar page buttons: regular, hot, hot and pressed.
    for (int i = 0; i < 3; ++i) {
        CRect page(330 + i * 100, 150, 426 + i * 100, 170);
        COLORREF text = 0;
        // The page at i 1 is hot only, while the one at i 2 is hot and pressed, since the first
        // test holds for both.
        look.OnFillShortcutPageButton(&dc, page, i > 0, i == 2, &text);
        look.OnDrawShortcutPageButtonBorder(&dc, page, i > 0, i == 2);
    }
    // The commands list of the customise pages, selected and not.
    for (int selected = 1; selected >= 0; --selected) {
        // The rows share the edge at 480: the selected one fills the left half and the other the
        // right.
        const CRect row(selected ? 330 : 480, 176, selected ? 480 : 630, 194);
        const COLORREF text = look.OnFillCommandsListBackground(&dc, row, selected);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc.SetTextColor(text);
        dc.TextOut(row.left + 4, row.top + 2, selected ? L"Selected command" : L"Command");
        dc.SetTextColor(oldColor);
        dc.SetBkMode(oldMode);
    }
    dc.SelectObject(oldFont);
}

void CLookGalleryWnd::PaintTabs(CDC& dc) {
    CRXKMVisualManager& look = Look();
    Label(dc, 330, 200, L"Tabs");
    CFont* oldFont = dc.SelectObject(&RXKMGetGlobalData().fontRegular);
    CGalleryTabWnd tabs;
    // The list belongs to the window and is only lent to the local tabs object.
    tabs.m_pImages = &m_imageList;
    // Fields left out keep their defaults, so Resources has neither an image nor colours of its
    // own.
    tabs.m_tabs = {{L"Tasks", (COLORREF)-1, (COLORREF)-1, 3},
                   {L"Resources"},
                   {L"Coloured", RGB(255, 255, 160), RGB(128, 0, 0)}};
    look.OnFillFaceRect(&dc, CRect(330, 216, 630, 300), &tabs);
    const int widths[3] = {80, 80, 80};
    // Draws the three tabs from the tabs object as it stands at the call, with the first one
    // active. They start at 334, 414 and 494 and end at 574, clear of the scroll buttons at 590.
    const auto row = [&](int top, int bottom) {
        int x = 334;
        for (int i = 0; i < 3; ++i) {
            look.OnDrawTab(&dc, CRect(x, top, x + widths[i], bottom), i, i == 0, &tabs);
            x += widths[i];
        }
    };
    row(218, 238);
    // The changes add up between the calls: the first row has raised tabs at the top, the second
    // raised tabs at the bottom, and the third flat tabs at the bottom. Moving one of these lines
    // changes every row after it.
    tabs.m_location = CRXKMBaseTabWnd::LOCATION_BOTTOM;
    row(246, 266);
    tabs.m_bFlat = TRUE;
    row(274, 294);
    // Tab scroll buttons: regular and pushed.
    for (int pushed = 0; pushed < 2; ++pushed) {
        CRXKTabButton button;
        CRect rect(590 + pushed * 20, 218, 608 + pushed * 20, 236);
        // The tabs object is still flat and at the bottom here, and that is the state the manager
        // sees when it draws the scroll buttons.
        look.OnFillTabScrollButton(&dc, rect, &button, &tabs);
        look.OnDrawTabScrollButtonBorder(&dc, rect, &button, pushed ? 1 : 0, &tabs);
        CRXKMMenuImages::Draw(&dc, CRXKMMenuImages::IdArowLeft, rect.TopLeft());
    }
    dc.SelectObject(oldFont);
}

void CLookGalleryWnd::PaintFrames(CDC& dc) {
    CRXKMVisualManager& look = Look();
    RXKMGlobalData& global = RXKMGetGlobalData();
    Label(dc, 650, 4, L"Frames, borders, groups");
    // Never gets a window; its overrides tell the manager that it holds one toolbar.
    CGalleryMiniFrame frame;
    const CRect border(650, 22, 800, 92);
    look.OnDrawMiniFrameBorder(&dc, &frame, border, CRect(3, 3, 3, 3));
    // The caption lies 3 pixels inside the frame on the left, top and right, matching the border
    // widths above. Its text colour comes from the fill, as with the docked captions.
    const COLORREF captionText =
        look.OnFillMiniFrameCaption(&dc, CRect(653, 25, 797, 41), &frame, FALSE);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(captionText);
    CFont* oldFont = dc.SelectObject(&global.fontRegular);
    dc.TextOut(657, 27, L"Floating bar");
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);

    CRect raised(810, 22, 875, 52);
    look.OnDrawFlatOrRaisedBorder(nullptr, &dc, raised, FALSE, 0);
    CRect flat(885, 22, 950, 52);
    look.OnDrawFlatOrRaisedBorder(nullptr, &dc, flat, TRUE, 0);
    look.OnDrawDashedFrame(nullptr, &dc, CRect(815, 60, 870, 90), TRUE);
    look.OnDrawDashedFrame(nullptr, &dc, CRect(890, 60, 945, 90), FALSE);

    // This ground covers the frames and items drawn next, so it has to come before them.
    look.OnFillWindowBackground(&dc, CRect(650, 100, 800, 200));
    look.OnDrawItemFrame(&dc, CRect(660, 110, 720, 140), TRUE, TRUE);
    look.OnDrawItemFrame(&dc, CRect(730, 110, 790, 140), FALSE, FALSE);
    look.OnDrawExtra1(&dc, CRect(650, 100, 800, 200), 0, 0, 0);
    look.OnDrawExtra2(&dc, CRect(650, 100, 800, 200), 0, 0);
    // The two items differ in image and in the last flag, which is set for the hot one only.
    RXKMGroupItem hot{CRect(660, 150, 790, 168), L"Hot item", 0, TRUE};
    look.OnDrawImageTextItem(&dc, &hot, &m_imageList, TRUE, 0);
    RXKMGroupItem plain{CRect(660, 172, 790, 190), L"Item", 1, FALSE};
    look.OnDrawImageTextItem(&dc, &plain, &m_imageList, TRUE, 0);

    // The two captions have opposite flags, so one pass shows a special group and an ordinary one
    // side by side in both states.
    RXKMGroup special{CRect(810, 100, 950, 126), L"Special", TRUE, FALSE};
    look.OnDrawGroupCaption(&dc, &special, FALSE, 0, TRUE);
    RXKMGroup group{CRect(810, 132, 950, 158), L"Group", FALSE, TRUE};
    look.OnDrawGroupCaption(&dc, &group, TRUE, 0, TRUE);
}

void CLookGalleryWnd::PaintGlyphsAndImages(CDC& dc) {
    CRXKMVisualManager& look = Look();
    RXKMGlobalData& global = RXKMGetGlobalData();
    Label(dc, 10, 310, L"Menu glyphs in four tints");
    for (int tint = 0; tint < 4; ++tint) {
        const int top = 330 + tint * 16;
        // Silver and white show on a darker ground.
        if (tint >= CRXKMMenuImages::ImageLtGray) {
            // The ground runs from 8 to 396 and so takes in all 24 glyphs, the last of which
            // starts at 378. It is 14 high in rows 16 apart, which leaves a gap of 2 between rows.
            dc.FillSolidRect(8, top - 2, 24 * 16 + 4, 14, global.clrShadow);
        }
        for (int glyph = 0; glyph < 24; ++glyph) {
            CRXKMMenuImages::Draw(&dc, glyph, CPoint(10 + glyph * 16, top), tint);
        }
    }
    Label(dc, 10, 400, L"Image strip: normal, disabled, shadow, faded, scaled");
    CRXKMDrawState ds;
    // Draws the whole strip in one mode. A size of 0 keeps the images' own size, so they stand 16
    // + 8 = 24 apart, while a size of 32 puts them 40 apart. The one draw state serves all the
    // rows because each call ends its drawing before the next begins.
    const auto strip = [&](int top, BOOL disabled, BOOL shadow, BOOL faded, int size) {
        m_images.BeginDraw(ds, size, size, faded);
        const int step = (size > 0 ? size : m_images.GetImageSize().cx) + 8;
        for (int i = 0; i < m_images.GetCount(); ++i) {
            m_images.Draw(&dc, 10 + i * step, top, i, disabled, shadow, faded);
        }
        m_images.EndDraw(ds);
    };
    strip(420, FALSE, FALSE, FALSE, 0);
    strip(440, TRUE, FALSE, FALSE, 0);
    strip(460, FALSE, TRUE, FALSE, 0);
    strip(480, FALSE, FALSE, TRUE, 0);
    strip(500, FALSE, FALSE, FALSE, 32);
    // The labels start at 120 to stay clear of the images: four at their own size end at 10 + 3 *
    // 24 + 16 = 98.
    Label(dc, 120, 420, L"normal");
    Label(dc, 120, 440, L"disabled (embossed in the classic look)");
    Label(dc, 120, 460, L"shadow");
    Label(dc, 120, 480, L"faded");

    // The switch between the looks.
    CRXKMToolbarButton toggle(400, -1,
                              look.IsLook2000() ? L"Look 2000: on (click for classic)"
                                                : L"Look 2000: off (click to switch)",
                              FALSE, TRUE);
    dc.FillRect(&m_rectToggle, &global.brFace);
    look.OnDrawButtonBorder(&dc, &toggle, m_rectToggle, CRXKMVisualManager::ButtonsIsHighlighted);
    // DrawText gets a copy, since it takes a rectangle it may change and m_rectToggle must stay as
    // it is for the hit test.
    CRect text = m_rectToggle;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CFont* oldFont = dc.SelectObject(&global.fontBold);
    dc.DrawText(toggle.m_strText, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(oldFont);
    dc.SetBkMode(oldMode);
}
