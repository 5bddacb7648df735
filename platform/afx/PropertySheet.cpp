/*
 * Runs a tabbed or wizard dialog whose pages are child dialogs. DoModal or Create builds an empty
 * dialog template in memory, and OnInitDialog then adds tabs, buttons and layout before it shows
 * the first page. Tabs, keys, buttons and PSM_ messages that change the page end in ShowPage,
 * which makes a page's window on first use and asks the page through WM_NOTIFY. m_active is the
 * index of the page on view, or -1 for none, and has to stay in step with m_pages and the order of
 * the tabs. m_changed holds the pages with edits to apply and drives the Apply button.
 */
#include "platform/afx/PropertySheet.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/TabCtrl.h"
#include "platform/base/Resources.h"
#include "platform/controls/Controls.h"
#include "platform/user/DialogTemplate.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
ON_MESSAGE(PSM_SETCURSEL, &CPropertySheet::OnSetCurSel)
ON_MESSAGE(PSM_CHANGED, &CPropertySheet::OnChanged)
ON_MESSAGE(PSM_UNCHANGED, &CPropertySheet::OnUnchanged)
ON_MESSAGE(PSM_SETWIZBUTTONS, &CPropertySheet::OnSetWizButtons)
ON_MESSAGE(PSM_PRESSBUTTON, &CPropertySheet::OnPressButton)
ON_MESSAGE(PSM_GETTABCONTROL, &CPropertySheet::OnGetTabControl)
ON_MESSAGE(PSM_GETCURRENTPAGEHWND, &CPropertySheet::OnGetCurrentPageHwnd)
ON_MESSAGE(PSM_CANCELTOCLOSE, &CPropertySheet::OnCancelToClose)
ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// The sheet's measures, in dialog units of its font.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kTabId = 0x3020;

// The span points straight into the loaded resource, so nothing may be written through it. A null
// name or a template that is not found gives an empty span, which CreatePage takes as failure.
std::span<const std::uint8_t> TemplateBytes(LPCWSTR name) {
    if (!name)
        return {};
    HINSTANCE instance = AfxFindResourceHandle(name, RT_DIALOG);
    HRSRC resource = ::FindResourceW(instance, name, RT_DIALOG);
    if (!resource)
        return {};
    const auto* bytes =
        static_cast<const std::uint8_t*>(::LockResource(::LoadResource(instance, resource)));
    return {bytes, ::SizeofResource(instance, resource)};
}

// The second word of an extended template is 0xFFFF; in a plain one those bytes are the high half
// of the style.
bool IsExtended(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && bytes[2] == 0xFF && bytes[3] == 0xFF;
}

// Put together byte by byte, low byte first, so the offset needs no alignment: 00 00 00 40 gives
// 0x40000000.
DWORD ReadDword(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<DWORD>(bytes[at]) | (static_cast<DWORD>(bytes[at + 1]) << 8) |
           (static_cast<DWORD>(bytes[at + 2]) << 16) | (static_cast<DWORD>(bytes[at + 3]) << 24);
}

void WriteDword(std::vector<std::uint8_t>& bytes, std::size_t at, DWORD value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A page's template as a child of the sheet: no frame or caption of its own, and its
// controls part of the sheet's keyboard navigation.
std::vector<std::uint8_t> ChildTemplate(std::span<const std::uint8_t> bytes) {
    // Resource memory is read-only, so the styles are changed in a copy.
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    // An extended template has its version, signature and help id first, then the extended style
    // at 8 and the style at 12. A plain one starts with the style and has the extended style at 4.
    const std::size_t styleAt = IsExtended(bytes) ? 12 : 0;
    const std::size_t exStyleAt = IsExtended(bytes) ? 8 : 4;
    // The furthest field read below ends at byte 16 (12 + 4). A shorter template goes back
    // unchanged, and an empty one stays empty.
    if (copy.size() < 16)
        return copy;
    DWORD style = ReadDword(copy, styleAt);
    // Without WS_VISIBLE the page stays hidden until ShowPage shows it, after it has agreed to
    // become active.
    style &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_DISABLED | WS_VISIBLE |
               DS_MODALFRAME);
    style |= WS_CHILD | DS_CONTROL;
    WriteDword(copy, styleAt, style);
    WriteDword(copy, exStyleAt, ReadDword(copy, exStyleAt) | WS_EX_CONTROLPARENT);
    return copy;
}

// A null text is written as an empty string. The closing zero is needed in both cases, because the
// next template field is found after it.
void Append(std::vector<WORD>& words, LPCWSTR text) {
    for (; text && *text; ++text)
        words.push_back(static_cast<WORD>(*text));
    words.push_back(0);
}

// The button has no size until Layout places it. For a child window the menu argument carries the
// control id, by which GetDlgItem finds it and WM_COMMAND reports it.
HWND MakeButton(HWND sheet, int id, LPCWSTR text, DWORD style) {
    HWND button = ::CreateWindowExW(0, WC_BUTTONW, text, WS_CHILD | WS_TABSTOP | style, 0, 0, 0, 0,
                                    sheet, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    AfxGetInstanceHandle(), nullptr);
    ::SendMessageW(button, WM_SETFONT, static_cast<WPARAM>(::SendMessageW(sheet, WM_GETFONT, 0, 0)),
                   FALSE);
    return button;
}

} // namespace

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd) {
    m_strCaption.LoadString(nIDCaption);
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd) {
    m_psh.nStartPage = iSelectPage;
}

// The window goes while the members its message handlers use still exist.
CPropertySheet::~CPropertySheet() {
    if (m_hWnd)
        DestroyWindow();
}

// CPropertyPage::GetCaption falls back on this when a page has no title of its own. A template
// that cannot be read gives an empty text.
CString CPropertySheet::TemplateCaption(LPCWSTR lpszTemplateName) {
    const auto read = platform::user::DialogTemplate::Read(TemplateBytes(lpszTemplateName));
    return read ? CString(read->title) : CString();
}

// ---- Pages

void CPropertySheet::AddPage(CPropertyPage* pPage) {
    m_pages.push_back(pPage);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    // Once the tab control exists it must get a tab as well, at the end, so that tab and page
    // indexes stay equal.
    if (m_tab) {
        // The item points into this string, so it has to live until the message returns.
        const CString caption = pPage->GetCaption();
        TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(static_cast<LPCWSTR>(caption)), 0, 0, 0};
        ::SendMessageW(m_tab, TCM_INSERTITEMW, m_pages.size() - 1, reinterpret_cast<LPARAM>(&item));
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
    const int index = GetPageIndex(pPage);
    if (index >= 0)
        RemovePage(index);
}

void CPropertySheet::RemovePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<std::size_t>(nPage)];
    if (m_hWnd && nPage == m_active) {
        // Another page takes the active one's place, without asking the one that goes.
        m_active = -1;
        // The page after it is preferred, else the one before. With a single page this gives -1
        // and nothing is shown.
        const int next = nPage + 1 < GetPageCount() ? nPage + 1 : nPage - 1;
        if (next >= 0)
            ShowPage(next);
    }
    if (page->m_hWnd)
        page->DestroyWindow();
    // Otherwise the Apply button would stay enabled for a page that is gone.
    m_changed.erase(page);
    m_pages.erase(m_pages.begin() + nPage);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    // The pages behind the removed one move down by one. Removing active page 1 of three shows
    // page 2 first, and here that becomes index 1.
    if (m_active > nPage)
        --m_active;
    if (m_tab) {
        ::SendMessageW(m_tab, TCM_DELETEITEM, static_cast<WPARAM>(nPage), 0);
        // Deleting a tab can leave the control without a selection, so it is set again.
        if (m_active >= 0)
            ::SendMessageW(m_tab, TCM_SETCURSEL, static_cast<WPARAM>(m_active), 0);
    }
    UpdateApplyButton();
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<std::size_t>(nPage)]
                                                : nullptr;
}

// Gives -1 for a page that is not in the sheet, which the index versions of the page methods
// reject.
int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

// Before the window exists, the start page stands for the active one.
int CPropertySheet::GetActiveIndex() const {
    return m_hWnd ? m_active : static_cast<int>(m_psh.nStartPage);
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // Without a window there is no page to ask; the choice is kept for OnInitDialog.
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    // The page on view must let go first, and then the new one may still refuse. Choosing the page
    // already on view succeeds without asking it.
    return nPage == m_active || (LeaveActivePage() && ShowPage(nPage));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCWSTR lpszText, UINT) {
    m_strCaption = lpszText;
    if (m_hWnd)
        SetWindowText(lpszText);
}

void CPropertySheet::SetWizardMode() {
    m_psh.dwFlags |= PSH_WIZARD;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags) {
    // The buttons do not exist before the window does; OnInitDialog sends the kept flags once it
    // has made them.
    if (m_hWnd)
        SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
    else
        m_wizardButtons = dwFlags;
}

void CPropertySheet::SetFinishText(LPCWSTR lpszText) {
    m_finishText = lpszText;
    if (HWND finish = ::GetDlgItem(m_hWnd, ID_WIZFINISH))
        ::SetWindowTextW(finish, lpszText);
}

BOOL CPropertySheet::PressButton(int nButton) {
    return static_cast<BOOL>(SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton)));
}

CTabCtrl* CPropertySheet::GetTabControl() const {
    return CWnd::FromHandleAs<CTabCtrl>(m_tab);
}

// ---- The sheet window

std::vector<WORD> CPropertySheet::BuildTemplate(DWORD style, DWORD exStyle) const {
    // Header of an extended template: version 1, the 0xFFFF signature and a help id of zero in two
    // words.
    std::vector<WORD> words = {1, 0xFFFF, 0, 0};
    // The extended style comes before the style, each as low word and then high word.
    for (DWORD value : {exStyle, style}) {
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    }
    // No items; placed and sized once the pages are known.
    for (WORD value : {0, 0, 0, 10, 10})
        words.push_back(value);
    words.push_back(0); // no menu
    words.push_back(0); // the dialog class
    Append(words, m_strCaption);
    // These font fields are read because both callers set DS_SETFONT; without that flag they must
    // not be there.
    words.push_back(8);         // point size
    words.push_back(FW_NORMAL); // weight
    words.push_back(0x0100);    // not italic; default character set
    Append(words, L"MS Shell Dlg");
    return words;
}

INT_PTR CPropertySheet::DoModal() {
    // EndDialog looks at this flag to choose between ending the modal loop and destroying the
    // window.
    m_modeless = false;
    const std::vector<WORD> words =
        BuildTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | DS_MODALFRAME |
                          DS_SETFONT | DS_3DLOOK | DS_CENTER,
                      WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT);
    return RunModalDialog(reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                          GetSafeOwner(m_pParentWnd));
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
    m_modeless = true;
    m_psh.dwFlags |= PSH_MODELESS;
    // A style of -1 asks for the default one. Any other value is used as given, with the two flags
    // added below.
    if (dwStyle == static_cast<DWORD>(-1))
        dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | WS_VISIBLE;
    const std::vector<WORD> words =
        BuildTemplate(dwStyle | DS_SETFONT | WS_CLIPCHILDREN, dwExStyle | WS_EX_CONTROLPARENT);
    m_pParentWnd = pParentWnd ? pParentWnd : AfxGetMainWnd();
    return CreateDlgIndirect(reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), m_pParentWnd);
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) {
    Default();
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog() {
    // With no active page, the first ShowPage has no old page to hide.
    m_active = -1;
    m_changed.clear();
    if (!IsWizard()) {
        m_tab = ::CreateWindowExW(0, WC_TABCONTROLW, nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                  m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabId)),
                                  AfxGetInstanceHandle(), nullptr);
        ::SendMessageW(m_tab, WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), FALSE);
        // Tabs go in with the page's own index, which OnNotify relies on when it reads the
        // selection back.
        for (std::size_t i = 0; i < m_pages.size(); ++i) {
            const CString caption = m_pages[i]->GetCaption();
            TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(static_cast<LPCWSTR>(caption)),
                         0,         0, 0};
            ::SendMessageW(m_tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        }
    }
    // The order matters: Layout places the buttons that exist by now and sets m_pageRect, which
    // CreatePage needs for the first page.
    CreateButtons();
    Layout();
    if (IsWizard())
        SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(m_wizardButtons));
    // A start page past the end becomes the last one: 5 with three pages gives 2. Without pages it
    // is -1 and nothing is shown.
    const int start = std::min<int>(static_cast<int>(m_psh.nStartPage), GetPageCount() - 1);
    if (start >= 0 && ShowPage(start)) {
        CPropertyPage* page = m_pages[static_cast<std::size_t>(start)];
        // Starts the keyboard in the page's first tab stop rather than on the tabs or buttons.
        if (HWND first = ::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE))
            ::SetFocus(first);
    }
    if (m_modeless)
        CenterWindow();
    // The focus is set.
    return FALSE;
}

void CPropertySheet::CreateButtons() {
    if (IsWizard()) {
        MakeButton(m_hWnd, ID_WIZBACK, L"< &Back", WS_VISIBLE);
        MakeButton(m_hWnd, ID_WIZNEXT, L"&Next >", WS_VISIBLE | BS_DEFPUSHBUTTON);
        // Finish is made hidden; OnSetWizButtons shows it in place of Next.
        MakeButton(m_hWnd, ID_WIZFINISH, m_finishText.IsEmpty() ? L"Finish" : m_finishText, 0);
        MakeButton(m_hWnd, IDCANCEL, L"Cancel", WS_VISIBLE);
    } else {
        MakeButton(m_hWnd, IDOK, L"OK", WS_VISIBLE | BS_DEFPUSHBUTTON);
        MakeButton(m_hWnd, IDCANCEL, L"Cancel", WS_VISIBLE);
        // Apply starts disabled, since m_changed is empty, and UpdateApplyButton enables it later.
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
            MakeButton(m_hWnd, ID_APPLY_NOW, L"&Apply", WS_VISIBLE | WS_DISABLED);
    }
    if (m_psh.dwFlags & PSH_HASHELP)
        MakeButton(m_hWnd, IDHELP, L"Help", WS_VISIBLE);
}

void CPropertySheet::Layout() {
    // The largest page decides the page area.
    CSize pageSize(0, 0);
    // Sizes come from the templates, because the pages have no windows yet. A template that cannot
    // be read does not count.
    for (CPropertyPage* page : m_pages) {
        const auto read =
            platform::user::DialogTemplate::Read(TemplateBytes(page->m_lpszTemplateName));
        if (!read)
            continue;
        CRect size(0, 0, read->cx, read->cy);
        ::MapDialogRect(m_hWnd, &size);
        pageSize.cx = std::max(pageSize.cx, size.Width());
        pageSize.cy = std::max(pageSize.cy, size.Height());
    }
    // One call maps two measures, the margin as the width and the button height as the height. The
    // next rectangle does the same for button width and gap.
    CRect units(0, 0, kMargin, kButtonHeight);
    ::MapDialogRect(m_hWnd, &units);
    const int margin = units.Width();
    CRect buttonUnits(0, 0, kButtonWidth, kButtonGap);
    ::MapDialogRect(m_hWnd, &buttonUnits);
    const CSize button(buttonUnits.Width(), units.Height());
    const int gap = buttonUnits.Height();

    CRect area(margin, margin, margin + pageSize.cx, margin + pageSize.cy);
    CRect frame = area;
    if (m_tab) {
        // The tab control goes round the page area, its row of tabs above it.
        CRect outside(0, 0, pageSize.cx, pageSize.cy);
        ::SendMessageW(m_tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&outside));
        // The adjusted rectangle reaches to negative coordinates, so it is shifted until its
        // corner is at the margin. With a margin of 10 and a corner at (-4, -24) the shift is (14,
        // 34): the tab control starts at (10, 10) and the page area at (14, 34).
        const CPoint shift(margin - outside.left, margin - outside.top);
        frame = outside + shift;
        area = CRect(0, 0, pageSize.cx, pageSize.cy) + shift;
        ::MoveWindow(m_tab, frame.left, frame.top, frame.Width(), frame.Height(), FALSE);
    }
    m_pageRect = area;

    // The buttons in a row below, flush right.
    std::vector<int> ids = IsWizard() ? std::vector<int>{ID_WIZBACK, ID_WIZNEXT, IDCANCEL}
                                      : std::vector<int>{IDOK, IDCANCEL, ID_APPLY_NOW};
    if (m_psh.dwFlags & PSH_HASHELP)
        ids.push_back(IDHELP);
    // Buttons that were not made, such as Apply under PSH_NOAPPLYNOW, must not leave a hole in the
    // row.
    ids.erase(
        std::remove_if(ids.begin(), ids.end(), [&](int id) { return !::GetDlgItem(m_hWnd, id); }),
        ids.end());
    const int top = frame.bottom + margin;
    // The last button has no gap after it, hence the added gap. Three buttons of 75 with a gap of
    // 6 and a right edge of 300 start at 300 - 243 + 6 = 63, and the last one ends at 300.
    int left = frame.right - static_cast<int>(ids.size()) * (button.cx + gap) + gap;
    for (int id : ids) {
        ::MoveWindow(::GetDlgItem(m_hWnd, id), left, top, button.cx, button.cy, FALSE);
        // Finish takes Next's place when it shows.
        if (id == ID_WIZNEXT)
            ::MoveWindow(::GetDlgItem(m_hWnd, ID_WIZFINISH), left, top, button.cx, button.cy,
                         FALSE);
        left += button.cx + gap;
    }
    // This is the client area; the call below adds the caption and borders for the sheet's styles.
    CRect window(0, 0, frame.right + margin, top + button.cy + margin);
    ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
}

bool CPropertySheet::CreatePage(int index) {
    CPropertyPage* page = m_pages[static_cast<std::size_t>(index)];
    const std::vector<std::uint8_t> childTemplate =
        ChildTemplate(TemplateBytes(page->m_lpszTemplateName));
    if (childTemplate.empty())
        return false;
    // A page can get a new window when the sheet is run again, and its controls are filled afresh
    // on creation.
    page->m_bFirstSetActive = TRUE;
    if (!page->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATEW>(childTemplate.data()), this))
        return false;
    // In the keyboard order the page comes after the tabs and before the buttons.
    page->SetWindowPos(m_tab ? CWnd::FromHandle(m_tab) : &CWnd::wndTop, m_pageRect.left,
                       m_pageRect.top, m_pageRect.Width(), m_pageRect.Height(), SWP_NOACTIVATE);
    return true;
}

// The sheet is named as the sender, which CPropertyPage::OnNotify checks for. The message is sent,
// not posted, so the page's answer comes back as the result.
LRESULT CPropertySheet::Notify(CPropertyPage* page, UINT code) {
    PSHNOTIFY notify{{m_hWnd, 0, code}, 0};
    return ::SendMessageW(page->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// Asks the active page to give up its place, which by default moves its data out of the controls.
// With no page, or one without a window, there is nothing to ask and the answer is yes.
bool CPropertySheet::LeaveActivePage() {
    CPropertyPage* page = GetPage(m_active);
    return !page || !page->m_hWnd || Notify(page, PSN_KILLACTIVE) == 0;
}

// Makes the page if needed, asks it, and then swaps it with the old one. The old page is not asked
// here, so a caller that needs its consent calls LeaveActivePage first, as SetActivePage does.
bool CPropertySheet::ShowPage(int index) {
    CPropertyPage* page = m_pages[static_cast<std::size_t>(index)];
    if (!page->m_hWnd && !CreatePage(index))
        return false;
    // The new page refused while the old one is still on view. A click has already moved the tab
    // selection, so it is put back.
    if (Notify(page, PSN_SETACTIVE) == -1) {
        if (m_tab && m_active >= 0)
            ::SendMessageW(m_tab, TCM_SETCURSEL, static_cast<WPARAM>(m_active), 0);
        return false;
    }
    // RemovePage sets m_active to -1 before it calls here, so no old page is found then.
    if (CPropertyPage* old = GetPage(m_active); old && old != page && old->m_hWnd)
        old->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    m_active = index;
    if (m_tab)
        ::SendMessageW(m_tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return true;
}

// Moves the active page's data out first, then asks the made pages in order. The first refusal
// ends it: earlier pages have been applied by then, later ones are not asked, and m_changed keeps
// its pages.
bool CPropertySheet::ApplyAll() {
    if (!LeaveActivePage())
        return false;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        CPropertyPage* page = m_pages[i];
        // A page that was not shown has no window and no edits to apply.
        if (!page->m_hWnd)
            continue;
        const LRESULT result = Notify(page, PSN_APPLY);
        // PSNRET_INVALID brings the refusing page to the front; other refusals leave the view as
        // it is.
        if (result == PSNRET_INVALID)
            ShowPage(static_cast<int>(i));
        if (result != PSNRET_NOERROR)
            return false;
    }
    m_changed.clear();
    UpdateApplyButton();
    return true;
}

void CPropertySheet::UpdateApplyButton() {
    // The button is missing in a wizard or under PSH_NOAPPLYNOW.
    if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW))
        ::EnableWindow(apply, !m_changed.empty());
}

void CPropertySheet::EndDialog(int nEndID) {
    m_nModalResult = nEndID;
    // A modeless sheet has no modal loop to end, so its window is destroyed instead.
    if (m_modeless)
        DestroyWindow();
    else
        EndModalLoop(nEndID);
}

// ---- Buttons, tabs and keys

void CPropertySheet::Turn(bool forward) {
    CPropertyPage* page = GetPage(m_active);
    if (!page)
        return;
    const LRESULT answer = Notify(page, forward ? PSN_WIZNEXT : PSN_WIZBACK);
    // Tested before the answer is used as a template id, since -1 means stay.
    if (answer == -1)
        return;
    int target = m_active + (forward ? 1 : -1);
    // A template id names the page to go to.
    if (answer != 0) {
        // If no page has that template, the target stays -1 and the wizard does not move.
        target = -1;
        for (int i = 0; i < GetPageCount(); ++i) {
            // This compares the id held in the pointer, not text, so it finds pages made from a
            // numeric template id.
            if (m_pages[static_cast<std::size_t>(i)]->m_lpszTemplateName ==
                MAKEINTRESOURCEW(answer))
                target = i;
        }
    }
    // Back on the first page and Next on the last one end here without effect.
    if (target >= 0 && target < GetPageCount())
        ShowPage(target);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    CPropertyPage* page = GetPage(m_active);
    switch (id) {
    case IDOK:
        // The sheet stays open when a page refuses.
        if (ApplyAll())
            EndDialog(IDOK);
        return TRUE;
    case ID_APPLY_NOW:
        ApplyAll();
        return TRUE;
    case IDCANCEL:
        // A nonzero answer means that the page does not allow the cancel.
        if (page && page->m_hWnd && Notify(page, PSN_QUERYCANCEL) != 0)
            return TRUE;
        // Pages that were made are told to drop their changes before EndDialog, because a modeless
        // sheet loses its windows there.
        for (CPropertyPage* each : m_pages) {
            if (each->m_hWnd)
                Notify(each, PSN_RESET);
        }
        EndDialog(IDCANCEL);
        return TRUE;
    case ID_WIZBACK:
    case ID_WIZNEXT:
        Turn(id == ID_WIZNEXT);
        return TRUE;
    case ID_WIZFINISH:
        // Finish asks the active page alone; a nonzero answer keeps the wizard open.
        if (page && page->m_hWnd && Notify(page, PSN_WIZFINISH) != 0)
            return TRUE;
        EndDialog(ID_WIZFINISH);
        return TRUE;
    case IDHELP:
        if (page && page->m_hWnd)
            Notify(page, PSN_HELP);
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // A wizard has no tab control, so a null sender must not match a null m_tab.
    if (header->hwndFrom == m_tab && m_tab) {
        if (header->code == TCN_SELCHANGING) {
            // A page that will not let go keeps its tab.
            *pResult = LeaveActivePage() ? FALSE : TRUE;
            return TRUE;
        }
        if (header->code == TCN_SELCHANGE) {
            // The control has already moved its selection, so it is asked for the new index. The
            // old page agreed during TCN_SELCHANGING and is not asked again.
            ShowPage(static_cast<int>(::SendMessageW(m_tab, TCM_GETCURSEL, 0, 0)));
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CPropertySheet::OnSetCurSel(WPARAM wParam, LPARAM) {
    return SetActivePage(static_cast<int>(wParam));
}

// wParam is the page's window, as CPropertyPage::SetModified sends it. A page that reports changes
// twice is still held once.
LRESULT CPropertySheet::OnChanged(WPARAM wParam, LPARAM) {
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd == reinterpret_cast<HWND>(wParam))
            m_changed.insert(page);
    }
    UpdateApplyButton();
    return 0;
}

LRESULT CPropertySheet::OnUnchanged(WPARAM wParam, LPARAM) {
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd == reinterpret_cast<HWND>(wParam))
            m_changed.erase(page);
    }
    UpdateApplyButton();
    return 0;
}

LRESULT CPropertySheet::OnSetWizButtons(WPARAM, LPARAM lParam) {
    m_wizardButtons = static_cast<DWORD>(lParam);
    // Either finish flag puts Finish in Next's place, but PSWIZB_FINISH is needed to enable it.
    // PSWIZB_BACK with PSWIZB_DISABLEDFINISH gives an enabled Back and a greyed Finish.
    const bool finish = (m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZBACK), (m_wizardButtons & PSWIZB_BACK) != 0);
    HWND next = ::GetDlgItem(m_hWnd, ID_WIZNEXT);
    ::ShowWindow(next, finish ? SW_HIDE : SW_SHOW);
    ::EnableWindow(next, (m_wizardButtons & PSWIZB_NEXT) != 0);
    HWND done = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
    ::ShowWindow(done, finish ? SW_SHOW : SW_HIDE);
    ::EnableWindow(done, (m_wizardButtons & PSWIZB_FINISH) != 0);
    // Enter presses the button that moves on.
    SendMessage(DM_SETDEFID, finish ? ID_WIZFINISH : ID_WIZNEXT);
    return 0;
}

LRESULT CPropertySheet::OnPressButton(WPARAM wParam, LPARAM) {
    // The position in this table is the button number of PSM_PRESSBUTTON, so the order must not
    // change: 3 presses OK.
    static const int ids[] = {ID_WIZBACK,   ID_WIZNEXT, ID_WIZFINISH, IDOK,
                              ID_APPLY_NOW, IDCANCEL,   IDHELP};
    // A negative number becomes a huge unsigned one, so the single test below rejects it too.
    const auto button = static_cast<std::size_t>(wParam);
    if (button >= std::size(ids))
        return FALSE;
    SendMessage(WM_COMMAND, static_cast<WPARAM>(ids[button]));
    return TRUE;
}

LRESULT CPropertySheet::OnGetTabControl(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_tab);
}

LRESULT CPropertySheet::OnGetCurrentPageHwnd(WPARAM, LPARAM) {
    // The handle is null when no page is active.
    CPropertyPage* page = GetPage(m_active);
    return reinterpret_cast<LRESULT>(page ? page->m_hWnd : nullptr);
}

LRESULT CPropertySheet::OnCancelToClose(WPARAM, LPARAM) {
    if (HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL))
        ::SetWindowTextW(cancel, L"Close");
    return 0;
}

void CPropertySheet::OnClose() {
    // Closing the window takes the same way as Cancel, so the active page can refuse it and the
    // pages get their reset.
    SendMessage(WM_COMMAND, IDCANCEL);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Ctrl+Tab and Ctrl+Page Down go forward; Ctrl+Shift+Tab and Ctrl+Page Up go back. A wizard
    // has no tabs and does not take these keys.
    if (pMsg->message == WM_KEYDOWN && m_tab && (::GetKeyState(VK_CONTROL) & 0x8000) &&
        (pMsg->wParam == VK_TAB || pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT)) {
        const bool back = pMsg->wParam == VK_PRIOR ||
                          (pMsg->wParam == VK_TAB && (::GetKeyState(VK_SHIFT) & 0x8000));
        const int count = GetPageCount();
        // Adding count - 1 goes one back without a negative value: from page 0 of three, (0 + 2) %
        // 3 is page 2. Forward from page 2, (2 + 1) % 3 is page 0.
        if (count > 0)
            SetActivePage((m_active + (back ? count - 1 : 1)) % count);
        // The key is used up even when a page refuses the change.
        return TRUE;
    }
    // Dialog keys are handled here for the pages too, since CPropertyPage::PreTranslateMessage
    // leaves them to the sheet.
    return PreTranslateInput(pMsg);
}
