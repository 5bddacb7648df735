/*
 * Runs the about box: it ties the picture, two links and the version label to the template's
 * controls, undoes display scaling and scrolls the picture on a timer. OnInitDialog does the
 * set-up and starts the timer last; each of its ticks leads to Animate, which moves the picture
 * once the delay has passed. Colours, speed and mode come from one settings object that all boxes
 * share. OnDestroy stops the timer and lets go of the control windows before the base class
 * handles the message.
 */
#include "framework/VNAboutDialog.h"

#include "framework/BaseApplication.h"
#include "framework/GraphicsColor.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/base/ProcessClock.h"
#include "platform/user/User.h"

IMPLEMENT_DYNAMIC(CVNAboutDialog, CVNDialog)

BEGIN_MESSAGE_MAP(CVNAboutDialog, CVNDialog)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CVNAboutSettings& CVNAboutDialog::Settings() {
    // Built at the first call and shared from then on. Animate reads it again at each tick, so a
    // new speed or mode also reaches a box that is already open.
    static CVNAboutSettings settings;
    return settings;
}

// m_startTick is declared before m_constructionTick, so it is already set when the second is
// copied from it; swapping the two members would copy an unset value.
CVNAboutDialog::CVNAboutDialog(UINT templateId, CWnd* parent)
    : CVNDialog(templateId, parent), m_startTick(GetTickCount()), m_constructionTick(m_startTick) {}

CVNAboutDialog::~CVNAboutDialog() = default;

BOOL CVNAboutDialog::OnInitDialog() {
    CVNDialog::OnInitDialog();
    const CVNAboutSettings& settings = Settings();
    auto* app = dynamic_cast<CVNBaseApplication*>(AfxGetApp());

    if (m_picture.SubclassDlgItem(kPictureId, this)) {
        if (app != nullptr && app->GetAboutBitmapId() != 0)
            m_picture.LoadImage(app->GetAboutBitmapId());
        m_picture.SetBackColor(settings.backgroundColor);
        m_picture.UpdateSizes();
        ::ShowWindow(::GetDlgItem(m_hWnd, kPictureId), SW_SHOW);
    }
    // The rows hold references, so the loop binds the member controls themselves and copies
    // neither controls nor strings.
    const struct {
        CVNHLinkStatic& link;
        UINT id;
        const CString& text;
        const CString& target;
    } links[] = {{m_firstLink, kFirstLinkId, m_firstLinkText, m_firstLinkTarget},
                 {m_secondLink, kSecondLinkId, m_secondLinkText, m_secondLinkTarget}};
    for (const auto& link : links) {
        if (link.link.SubclassDlgItem(link.id, this, settings.textColor, settings.linkColor))
            link.link.SetText(link.text, link.target);
    }
    if (HWND version = ::GetDlgItem(m_hWnd, kVersionId)) {
        m_version.Attach(version);
        CString text;
        text.LoadString(kVersionPrefixId);
        if (app != nullptr)
            text += app->GetVersionText();
        m_version.SetText(text);
        m_version.SetTextColor(settings.textColor);
    }
    // Fitting changes the size but not the top left corner, so centring has to follow it.
    FitToResolution();
    CenterWindow();
    m_startTick = GetTickCount();
    m_timer = SetTimer(kTimerId, kTimerPeriodMs, nullptr);
    return TRUE;
}

void CVNAboutDialog::FitToResolution() {
    CClientDC dc(this);
    const int dpiX = dc.GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0 || (dpiX == kDesignDpi && dpiY == kDesignDpi))
        return;
    // At 120 dpi the factor is 96 / 120 = 0.8, and a box 500 pixels wide becomes 400.
    const double scaleX = static_cast<double>(kDesignDpi) / dpiX;
    const double scaleY = static_cast<double>(kDesignDpi) / dpiY;
    const auto scaled = [&](const CRect& rect) {
        return CRect(static_cast<int>(rect.left * scaleX), static_cast<int>(rect.top * scaleY),
                     static_cast<int>(rect.right * scaleX), static_cast<int>(rect.bottom * scaleY));
    };
    CRect box;
    GetWindowRect(box);
    SetWindowPos(nullptr, 0, 0, static_cast<int>(box.Width() * scaleX),
                 static_cast<int>(box.Height() * scaleY), SWP_NOMOVE | SWP_NOZORDER);
    for (const UINT id : {kFirstLinkId, kSecondLinkId, kVersionId, kPictureId, UINT{IDOK}}) {
        HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id));
        if (item == nullptr)
            continue;
        CRect rect;
        ::GetWindowRect(item, &rect);
        // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its
        // parent's client coordinates.
        ScreenToClient(rect);
        const CRect fitted = scaled(rect);
        ::MoveWindow(item, fitted.left, fitted.top, fitted.Width(), fitted.Height(), TRUE);
    }
}

void CVNAboutDialog::Animate() {
    const DWORD now = GetTickCount();
    const CVNAboutSettings& settings = Settings();
    // The unsigned difference stays right when the tick count wraps to zero. The delay counts from
    // construction, not from the moment the box appears.
    if (now - m_constructionTick < settings.delayMs)
        return;
    // The first tick after the delay restarts the clock, so time mode begins near offset 0 instead
    // of jumping by the delay.
    if (!m_scrolling) {
        m_startTick = now;
        m_scrolling = true;
    }
    double value = 0.0;
    // Step mode adds up per tick: speed 1 gives -1, -2, -3. Time mode works from the time passed:
    // 1000 ms at speed 1 give 1000 * 0.01 + 0.5 = 10.5, passed on as -10. m_offset is therefore
    // negative in the first mode and positive in the second at a positive speed.
    if (settings.mode == CVNAboutSettings::kStepMode) {
        m_offset -= settings.speed;
        value = m_offset;
    } else {
        m_offset = (now - m_startTick) * settings.speed * 0.01 + 0.5;
        value = -m_offset;
    }
    const int offset = static_cast<int>(value);
    if (offset != 0)
        m_picture.SetOffset(offset);
}

void CVNAboutDialog::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kTimerId)
        Animate();
    else
        CVNDialog::OnTimer(nIDEvent);
}

bool CVNAboutDialog::OnLButtonDownHook(const POINT& point) {
    // Without a handler the answer is false, and the dialog's WindowProc goes on to the default
    // handling.
    if (!m_clickHandler)
        return false;
    m_clickHandler(point);
    return true;
}

void CVNAboutDialog::OnDestroy() {
    if (m_timer != 0) {
        KillTimer(m_timer);
        m_timer = 0;
    }
    m_picture.ReleaseWindow();
    m_firstLink.ReleaseWindow();
    m_secondLink.ReleaseWindow();
    m_version.Detach();
    CVNDialog::OnDestroy();
}
