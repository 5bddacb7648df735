/*
 * Moves values between dialog controls and variables, in the direction given by
 * m_bSaveAndValidate: TRUE reads and checks the controls, FALSE fills them. Each DDX_ function
 * prepares its control through CDataExchange, which remembers it as the last one. A DDV_ check
 * relies on that memory, so it must directly follow the DDX_ call for the same control. When input
 * is refused, a message is shown, Fail puts the focus back on the control, and a CUserException
 * ends the whole exchange; variables read earlier keep their new values.
 */
#include "platform/afx/DataExchange.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Wnd.h"
#include "platform/controls/ControlTypes.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException() {
    // Thrown by value, so a handler must catch it by reference, not as a pointer.
    throw CUserException();
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // A dialog without the control is the program's mistake, not the user's.
    if (!control)
        AfxThrowNotSupportedException();
    m_idLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

// The edit mark is set after PrepareCtrl, which clears it for every control.
HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND control = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return control;
}

// Does not return while saving, and callers count on that to skip their assignments. While loading
// it does nothing.
void CDataExchange::Fail() {
    if (!m_bSaveAndValidate)
        return;
    if (m_idLastControl) {
        ::SetFocus(m_idLastControl);
        // Selecting from 0 to -1 marks the whole text, so the user can type over the bad entry.
        if (m_bEditLastControl)
            ::SendMessageW(m_idLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

CString ControlText(HWND control) {
    const int length = ::GetWindowTextLengthW(control);
    // The buffer has room for length characters plus the null, hence the length + 1 passed as the
    // limit.
    CString text;
    ::GetWindowTextW(control, text.GetBufferSetLength(length), length + 1);
    // The reported length can be larger than the text really copied, so the string is cut at its
    // null instead.
    text.ReleaseBuffer();
    return text;
}

// A whole number with optional blanks around it and an optional sign; false for anything
// else or a number outside [low, high].
bool ParseInteger(const CString& text, long long low, long long high, long long& value) {
    const wchar_t* begin = text;
    while (std::iswspace(*begin))
        ++begin;
    if (!*begin)
        return false;
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long long parsed = std::wcstoll(begin, &end, 10);
    if (end == begin || errno == ERANGE)
        return false;
    while (std::iswspace(*end))
        ++end;
    // Anything left after the blanks is refused: " 42 " gives 42, while "42x" and "4 2" fail.
    // value is written only on success.
    if (*end || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

bool ParseReal(const CString& text, double& value) {
    const wchar_t* begin = text;
    while (std::iswspace(*begin))
        ++begin;
    if (!*begin)
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    const double parsed = std::wcstod(begin, &end);
    // wcstod also accepts words such as "inf" and "nan"; isfinite turns them away.
    if (end == begin || errno == ERANGE || !std::isfinite(parsed))
        return false;
    while (std::iswspace(*end))
        ++end;
    if (*end)
        return false;
    value = parsed;
    return true;
}

void FailWith(CDataExchange* pDX, UINT nIDPrompt) {
    AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Works in long long so that one parser covers int, long and UINT. The caller's limits make the
// final cast lossless: for a UINT, "-1" is below 0 and fails, while "4294967295" passes. When
// parsing fails, FailWith throws and value keeps its old content.
template <class T>
void IntegerText(CDataExchange* pDX, int nIDC, T& value, long long low, long long high,
                 UINT nIDPrompt) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseInteger(ControlText(control), low, high, parsed))
            FailWith(pDX, nIDPrompt);
        value = static_cast<T>(parsed);
    } else {
        CString text;
        text.Format(L"%lld", static_cast<long long>(value));
        AfxSetWindowText(control, text);
    }
}

// Both limits are allowed values. The format must suit T, because low and high go through variable
// arguments unchecked.
template <class T>
void RangeCheck(CDataExchange* pDX, T value, T low, T high, UINT nIDPrompt, LPCWSTR format) {
    // Values set by the program are not checked while loading.
    if (!pDX->m_bSaveAndValidate || (value >= low && value <= high))
        return;
    CString lowText;
    CString highText;
    lowText.Format(format, low);
    highText.Format(format, high);
    CString prompt;
    AfxFormatString2(prompt, nIDPrompt, lowText, highText);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(control);
    else
        AfxSetWindowText(control, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    IntegerText(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    IntegerText(pDX, nIDC, value, 0, UINT_MAX, AFX_IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    IntegerText(pDX, nIDC, value, LONG_MIN, LONG_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseReal(ControlText(control), parsed))
            FailWith(pDX, AFX_IDP_PARSE_REAL);
        value = parsed;
    } else {
        // As many digits as a double holds, without trailing zeros.
        CString text;
        // 15 significant digits keep 0.1 as "0.1" instead of exposing its binary rounding.
        text.Format(L"%.15g", value);
        AfxSetWindowText(control, text);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    } else {
        // An out-of-range value is also reset in the caller's variable, not just in the control.
        if (value < 0 || value > 2)
            value = 0;
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

// value is the zero-based position among the group's radio buttons, or -1 for none. nIDC must name
// the first button. Other controls in the group are passed over without counting: with a label
// between the first and second buttons, checking the second still gives 1.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from the first button to the next control with WS_GROUP.
    int index = 0;
    // The test comes last because the first button usually has WS_GROUP itself and would otherwise
    // end the loop at once.
    do {
        if (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                // The first checked button wins; the -1 set above marks that none has been found
                // yet.
                if (value == -1 && ::SendMessageW(control, BM_GETCHECK, 0, 0) != 0)
                    value = index;
            } else {
                ::SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED,
                               0);
            }
            ++index;
        }
        control = ::GetWindow(control, GW_HWNDNEXT);
    } while (control && !(::GetWindowLongW(control, GWL_STYLE) & WS_GROUP));
}

// Attaches only once, since the exchange runs again for every load and save and the window is
// already subclassed by then.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd)
        return;
    if (!rControl.SubclassWindow(pDX->PrepareCtrl(nIDC)))
        AfxThrowNotSupportedException();
}

// No selection is stored as -1, and loading -1 clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Loading selects the first item that begins with value, ignoring case, so "Re" can pick "Red".
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = ControlText(control);
    } else if (::SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(value))) == CB_ERR) {
        // Not in the list: the edit part shows it as it is.
        AfxSetWindowText(control, value);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value.Empty();
        const LRESULT selected = ::SendMessageW(control, LB_GETCURSEL, 0, 0);
        // Without a selection the variable stays empty, and LB_ERR is not used as an index.
        if (selected == LB_ERR)
            return;
        const auto length = static_cast<int>(
            ::SendMessageW(control, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0));
        ::SendMessageW(control, LB_GETTEXT, static_cast<WPARAM>(selected),
                       reinterpret_cast<LPARAM>(value.GetBufferSetLength(length)));
        value.ReleaseBuffer(length);
    } else {
        ::SendMessageW(control, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(value)));
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    RangeCheck(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, L"%d");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    RangeCheck(pDX, value, minVal, maxVal, AFX_IDP_PARSE_INT_RANGE, L"%u");
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
    RangeCheck(pDX, value, minVal, maxVal, AFX_IDP_PARSE_REAL_RANGE, L"%.15g");
}

// While loading, this limits typing in the edit control; while saving, it checks the length. A
// control prepared without the edit mark, as in DDX_CBString, gets only the check on saving.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (!pDX->m_bSaveAndValidate) {
        if (pDX->m_idLastControl && pDX->m_bEditLastControl)
            ::SendMessageW(pDX->m_idLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    // With nChars at 8, eight characters pass and nine fail.
    if (value.GetLength() <= nChars)
        return;
    CString count;
    count.Format(L"%d", nChars);
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, count);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
    pDX->Fail();
}
