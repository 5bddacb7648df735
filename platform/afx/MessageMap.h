/*
 * Builds static tables that connect window messages, commands and notifications to member
 * functions. Each entry macro emits matching keys and a captureless lambda stored as a plain
 * function pointer. A dispatch describes the event in a MessageCall and calls the matching entry
 * with the target object; the lambda casts the target to the listing class, unpacks the
 * parameters, and may leave an answer in the call. Its bool return is separate from that answer:
 * it says whether the event was taken. Tables are linked from class to base through functions.
 */
#pragma once
// Message maps: a class lists the messages, commands and notifications it handles between
// BEGIN_MESSAGE_MAP(class, base) and END_MESSAGE_MAP(), and declares DECLARE_MESSAGE_MAP() in
// its body. Lookup walks the class's entries, then its base's, so a derived class's entry
// wins. Each entry carries a small function that unpacks the message parameters and calls the
// member with its own typed signature, so a handler with the wrong signature does not compile.
//
// Handlers are named by pointer to member for commands, notifications and user messages
// (ON_COMMAND(ID_FILE_NEW, &CMyApp::OnFileNew)); the ON_WM_* entries call the member of the
// fixed name (OnCreate, OnSize, ...), found in the class that lists the entry or its bases.

#include "platform/afx/AfxTypes.h"

namespace platform::afx {

// One dispatch: the window message and its parameters, or the command id and its extra data
// (the CCmdUI of an update, the AFX_NOTIFY of a notification).
struct MessageCall {
    // Kept as received, since one entry can serve several messages: ON_WM_CTLCOLOR works out the
    // control kind from this number.
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // The id that was actually matched, which range and _EX handlers receive as an argument.
    UINT nID = 0;
    // Untyped, so it must point to what the entry's macro casts it to: a CCmdUI for the update
    // macros, an AFX_NOTIFY for the notification macros.
    void* pExtra = nullptr;
    // Starts at zero and stays there for handlers that return nothing, which is the usual
    // "processed" answer of a window message.
    LRESULT result = 0;
};

// Calls the handler; false when the handler declined (the _EX forms), so routing goes on.
using MessageThunk = bool (*)(CCmdTarget* target, MessageCall& call);

} // namespace platform::afx

// One row of a table: the keys that select it and the function that runs it. The macros fill the
// fields by position, so reordering them breaks both AFX_ENTRY and ON_REGISTERED_MESSAGE.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    // The notification or command code, cut to 16 bits where AFX_CODE is used; zero for plain
    // window messages.
    UINT nCode;
    // First id of the range. Window messages and reflected notifications store zero in both id
    // fields because no child id selects them.
    UINT nID;
    // Last id of the range, included in it: a single-id entry repeats its id here, so 100 to 100
    // has to match 100.
    UINT nLastID;
    // For ON_REGISTERED_MESSAGE: the variable that holds the registered message number.
    const UINT* pnRegisteredMessage;
    // Null only in the closing entry that END_MESSAGE_MAP adds.
    platform::afx::MessageThunk pfn;
};

// Links one class's entries to its base's table. The base is held as a function, not as the
// address of its table, so the link does not depend on the order in which static objects are
// initialized.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Marks the message handlers in class declarations.
#define afx_msg

// The entry marker of registered messages.
constexpr UINT AFX_REGISTERED_MESSAGE = 0xC000;

// Leaves the class body in a private section, so members declared after it are private until the
// next access label. GetThisMessageMap is protected and static so that a derived class can take
// its address as its base link, while the virtual GetMessageMap finds the table that belongs to
// the object's real class.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;                                              \
                                                                                                   \
private:

// Opens the table inside a static member function, which lets the entry lambdas call private and
// protected handlers of theClass and see the local name ThisClass. Each entry macro supplies its
// own trailing comma, so none is written between entries. The array stays open until
// END_MESSAGE_MAP adds an all-zero entry, which marks the end because no count is stored, and
// fills in the base link.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// clang-format off
#define END_MESSAGE_MAP()                                                                          \
        {0, 0, 0, 0, nullptr, nullptr}};                                                           \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,                    \
                                              &_messageEntries[0]};                                \
        return &messageMap;                                                                        \
    }
// clang-format on

// clang-format off

// Every entry: the keys, and a function that unpacks the call and runs `body` (which says
// whether the handler took the message).
#define AFX_ENTRY(message, code, id, lastId, body)                                                 \
    {static_cast<UINT>(message), static_cast<UINT>(code), static_cast<UINT>(id),                   \
     static_cast<UINT>(lastId), nullptr,                                                           \
     [](CCmdTarget* pTarget, ::platform::afx::MessageCall& call) -> bool {                         \
         (void)pTarget;                                                                            \
         (void)call;                                                                               \
         body                                                                                      \
     }},
// An unchecked cast: it holds only while a table is run on an object of the class that lists it or
// of a class derived from it, as happens when the walk starts at the object's own GetMessageMap.
#define AFX_THIS static_cast<ThisClass*>(pTarget)
// Turns the handle into an object pointer. Windows passes a null handle in several of these
// messages, for example when focus comes from another application.
#define AFX_WND_ARG(value) CWnd::FromHandle(reinterpret_cast<HWND>(value))
// The macros extract signed 16-bit coordinates, which matter on monitors left of or above the
// primary one: lParam 0x0014FFF6 gives (-10, 20), where LOWORD would give 65526 for x.
#define AFX_POINT(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))
// Keeps the low 16 bits, so the code a dispatch compares must be cut the same way. Common-control
// codes are negative: NM_CLICK, -2, is stored as 0xFFFE and not as 0xFFFFFFFE.
#define AFX_CODE(code) static_cast<WORD>(code)
// A window message with an ON_WM_* handler of fixed name; its answer goes into call.result.
#define AFX_WINDOW_ENTRY(message, statement) AFX_ENTRY(message, 0, 0, 0, statement; return true;)

// ---- Commands

#define ON_COMMAND(id, memberFxn)                                                                  \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (AFX_THIS->*(memberFxn))(); return true;)
// The handler gets the id and answers whether it handled the command.
#define ON_COMMAND_EX(id, memberFxn)                                                               \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return (AFX_THIS->*(memberFxn))(call.nID) != FALSE;)
// One handler for all ids from id to idLast. It receives the actual id to tell them apart: with a
// range of 100 to 104, choosing 102 calls the handler with 102.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, (AFX_THIS->*(memberFxn))(call.nID); return true;)
// As the range form, but the handler's FALSE becomes a false return from the entry, leaving the
// command for the next candidate.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                 \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast,                                                  \
              return (AFX_THIS->*(memberFxn))(call.nID) != FALSE;)
// The handler gets the CCmdUI and sets the item's state through it. The entry returns true
// whatever the handler does, so having run counts as handled.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
    AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id,                                            \
              (AFX_THIS->*(memberFxn))(static_cast<CCmdUI*>(call.pExtra)); return true;)
// The handler receives no separate id, unlike the command range form; it has to tell the items
// apart through the CCmdUI.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                          \
    AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast,                                        \
              (AFX_THIS->*(memberFxn))(static_cast<CCmdUI*>(call.pExtra)); return true;)

// A control's notification (WM_COMMAND with a notification code) from the child `id`.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    AFX_ENTRY(WM_COMMAND, AFX_CODE(wNotifyCode), id, id, (AFX_THIS->*(memberFxn))(); return true;)
// Passes the child's id, which the single-id form leaves out because its handler already knows it.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                       \
    AFX_ENTRY(WM_COMMAND, AFX_CODE(wNotifyCode), id, idLast,                                       \
              (AFX_THIS->*(memberFxn))(call.nID); return true;)

// The shorthands below only fix the notification code; the handler takes no arguments and must
// query the control itself for its state.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
// An edit control sends EN_UPDATE before it redraws the altered text and EN_CHANGE after, so a
// handler that resizes the control belongs here.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
// Sent when the list selection changes; typing in the edit part is reported by CBN_EDITCHANGE
// instead, so an editable combo box usually needs both entries.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
// List boxes send their notifications only with the LBS_NOTIFY style.
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
// Static controls report clicks only with the SS_NOTIFY style; without it this entry is never
// reached.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---- Notifications (WM_NOTIFY)

#define AFX_NOTIFY_ARGS                                                                            \
    static_cast<AFX_NOTIFY*>(call.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(call.pExtra)->pResult
// The handler receives the NMHDR and a result pointer from the AFX_NOTIFY. Its answer goes through
// that pointer, and this entry does not touch call.result.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                      \
    AFX_ENTRY(WM_NOTIFY, AFX_CODE(wNotifyCode), id, id,                                            \
              (AFX_THIS->*(memberFxn))(AFX_NOTIFY_ARGS); return true;)
// Puts the control id in front of the two notification arguments, so a handler written for
// ON_NOTIFY does not fit here.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                        \
    AFX_ENTRY(WM_NOTIFY, AFX_CODE(wNotifyCode), id, idLast,                                        \
              (AFX_THIS->*(memberFxn))(call.nID, AFX_NOTIFY_ARGS); return true;)
// The handler's return value says only whether it took the notification; the answer for the
// control still goes through the result pointer. The id is passed even though the entry names just
// one.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                   \
    AFX_ENTRY(WM_NOTIFY, AFX_CODE(wNotifyCode), id, id,                                            \
              return (AFX_THIS->*(memberFxn))(call.nID, AFX_NOTIFY_ARGS) != FALSE;)
// Differs from ON_NOTIFY_EX only in its keys: the handler signature is the same, so one function
// can serve both.
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                     \
    AFX_ENTRY(WM_NOTIFY, AFX_CODE(wNotifyCode), id, idLast,                                        \
              return (AFX_THIS->*(memberFxn))(call.nID, AFX_NOTIFY_ARGS) != FALSE;)

// ---- Reflected notifications: a control handles what it told its parent

#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                 \
    AFX_ENTRY(WM_COMMAND + WM_REFLECT_BASE, AFX_CODE(wNotifyCode), 0, 0,                           \
              (AFX_THIS->*(memberFxn))(); return true;)
// Returning FALSE declines the notification, so the control can look at it and still let routing
// go on, for example to its parent.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                              \
    AFX_ENTRY(WM_COMMAND + WM_REFLECT_BASE, AFX_CODE(wNotifyCode), 0, 0,                           \
              return (AFX_THIS->*(memberFxn))() != FALSE;)
// Adding WM_REFLECT_BASE to the message keeps this apart from a WM_NOTIFY that the control
// receives from its own children. The ids are zero because the target is the sender itself.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                  \
    AFX_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, AFX_CODE(wNotifyCode), 0, 0,                            \
              (AFX_THIS->*(memberFxn))(AFX_NOTIFY_ARGS); return true;)
// Handled or not is the return value; the notification's answer is written through the result
// pointer, as in ON_NOTIFY_EX, but no id is passed.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                               \
    AFX_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, AFX_CODE(wNotifyCode), 0, 0,                            \
              return (AFX_THIS->*(memberFxn))(AFX_NOTIFY_ARGS) != FALSE;)
// A control's own update handler, asked by UpdateDialogControls before its parent is.
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn)                                                    \
    AFX_ENTRY(WM_COMMAND + WM_REFLECT_BASE, 0xFFFF, 0, 0,                                          \
              (AFX_THIS->*(memberFxn))(static_cast<CCmdUI*>(call.pExtra)); return true;)
// The reflected WM_CTLCOLOR* carries the context in wParam and the CTLCOLOR_* kind in lParam.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    AFX_WINDOW_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE,                                                \
        call.result = reinterpret_cast<LRESULT>(AFX_THIS->CtlColor(                                \
            CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), static_cast<UINT>(call.lParam))))
// Calls the control's DrawItem with the structure from lParam and drops the control id, since the
// control is drawing itself. TRUE tells the sender that the message was processed.
#define ON_WM_DRAWITEM_REFLECT()                                                                   \
    AFX_WINDOW_ENTRY(WM_DRAWITEM + WM_REFLECT_BASE,                                                \
        AFX_THIS->DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(call.lParam)); call.result = TRUE)
// The handler fills the item size into the caller's structure, so the pointer is passed on rather
// than a copy.
#define ON_WM_MEASUREITEM_REFLECT()                                                                \
    AFX_WINDOW_ENTRY(WM_MEASUREITEM + WM_REFLECT_BASE,                                             \
        AFX_THIS->MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(call.lParam));             \
        call.result = TRUE)
// Lets the control release data tied to an item that is being removed; the structure is valid only
// during the call.
#define ON_WM_DELETEITEM_REFLECT()                                                                 \
    AFX_WINDOW_ENTRY(WM_DELETEITEM + WM_REFLECT_BASE,                                              \
        AFX_THIS->DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(call.lParam));               \
        call.result = TRUE)
#define ON_WM_COMPAREITEM_REFLECT()                                                                \
    AFX_WINDOW_ENTRY(WM_COMPAREITEM + WM_REFLECT_BASE,                                             \
        call.result = AFX_THIS->CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(call.lParam)))
// Passes the scroll code and position but no scroll bar pointer, because the scroll bar is the
// object handling the message.
#define ON_WM_HSCROLL_REFLECT()                                                                    \
    AFX_WINDOW_ENTRY(WM_HSCROLL + WM_REFLECT_BASE,                                                 \
        AFX_THIS->HScroll(LOWORD(call.wParam), HIWORD(call.wParam)))
// Same unpacking as the horizontal form: scroll code in the low word, position in the high word.
#define ON_WM_VSCROLL_REFLECT()                                                                    \
    AFX_WINDOW_ENTRY(WM_VSCROLL + WM_REFLECT_BASE,                                                 \
        AFX_THIS->VScroll(LOWORD(call.wParam), HIWORD(call.wParam)))
// Passes wParam whole, with the event in its low word and, for creation and destruction, the child
// id in the high word. ON_WM_PARENTNOTIFY passes only the low word.
#define ON_WM_PARENTNOTIFY_REFLECT()                                                               \
    AFX_WINDOW_ENTRY(WM_PARENTNOTIFY + WM_REFLECT_BASE,                                            \
        AFX_THIS->ParentNotify(static_cast<UINT>(call.wParam), call.lParam))

// ---- User and registered messages

#define ON_MESSAGE(message, memberFxn)                                                             \
    AFX_WINDOW_ENTRY(message, call.result = (AFX_THIS->*(memberFxn))(call.wParam, call.lParam))
// `nMessageVariable` holds the number RegisterWindowMessage gave; it is read at dispatch time.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                         \
    {AFX_REGISTERED_MESSAGE, 0, 0, 0, &(nMessageVariable),                                         \
     [](CCmdTarget* pTarget, ::platform::afx::MessageCall& call) -> bool {                         \
         call.result = (AFX_THIS->*(memberFxn))(call.wParam, call.lParam);                         \
         return true;                                                                              \
     }},

// ---- Window messages

#define AFX_CREATESTRUCT reinterpret_cast<CREATESTRUCTW*>(call.lParam)
// The handler's value decides whether the window survives: 0 continues the creation and -1 makes
// it fail.
#define ON_WM_CREATE()                                                                             \
    AFX_WINDOW_ENTRY(WM_CREATE, call.result = AFX_THIS->OnCreate(AFX_CREATESTRUCT))
// The convention is the reverse of OnCreate: here a zero result stops the creation, so the handler
// must return nonzero to go on.
#define ON_WM_NCCREATE()                                                                           \
    AFX_WINDOW_ENTRY(WM_NCCREATE, call.result = AFX_THIS->OnNcCreate(AFX_CREATESTRUCT))
#define ON_WM_DESTROY() AFX_WINDOW_ENTRY(WM_DESTROY, AFX_THIS->OnDestroy())
// The last message a window normally receives, sent after its children are gone; OnDestroy runs
// while they still exist.
#define ON_WM_NCDESTROY() AFX_WINDOW_ENTRY(WM_NCDESTROY, AFX_THIS->OnNcDestroy())
#define ON_WM_CLOSE() AFX_WINDOW_ENTRY(WM_CLOSE, AFX_THIS->OnClose())
// Client width and height are unsigned words, so lParam 0x02580320 gives 800 by 600. wParam is the
// kind of resize, such as SIZE_MINIMIZED.
#define ON_WM_SIZE()                                                                               \
    AFX_WINDOW_ENTRY(WM_SIZE, AFX_THIS->OnSize(static_cast<UINT>(call.wParam),                     \
                                               LOWORD(call.lParam), HIWORD(call.lParam)))
// Positions can be negative, so this uses the signed extraction where ON_WM_SIZE uses LOWORD and
// HIWORD.
#define ON_WM_MOVE()                                                                               \
    AFX_WINDOW_ENTRY(WM_MOVE,                                                                      \
                     AFX_THIS->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)))
// The handler gets the live drag rectangle in screen coordinates and may change it in place.
// wParam names the edge being dragged, and TRUE reports the message as processed.
#define ON_WM_SIZING()                                                                             \
    AFX_WINDOW_ENTRY(WM_SIZING, AFX_THIS->OnSizing(static_cast<UINT>(call.wParam),                 \
                                                   reinterpret_cast<RECT*>(call.lParam));          \
                     call.result = TRUE)
// Works like ON_WM_SIZING: edits to the rectangle move the window that is being dragged.
#define ON_WM_MOVING()                                                                             \
    AFX_WINDOW_ENTRY(WM_MOVING, AFX_THIS->OnMoving(static_cast<UINT>(call.wParam),                 \
                                                   reinterpret_cast<RECT*>(call.lParam));          \
                     call.result = TRUE)
#define ON_WM_ENTERSIZEMOVE() AFX_WINDOW_ENTRY(WM_ENTERSIZEMOVE, AFX_THIS->OnEnterSizeMove())
#define ON_WM_EXITSIZEMOVE() AFX_WINDOW_ENTRY(WM_EXITSIZEMOVE, AFX_THIS->OnExitSizeMove())
#define ON_WM_PAINT() AFX_WINDOW_ENTRY(WM_PAINT, AFX_THIS->OnPaint())
#define ON_WM_NCPAINT() AFX_WINDOW_ENTRY(WM_NCPAINT, AFX_THIS->OnNcPaint())
// A nonzero answer says the background was erased; zero leaves it marked for erasing, which a
// later BeginPaint reports in fErase.
#define ON_WM_ERASEBKGND()                                                                         \
    AFX_WINDOW_ENTRY(WM_ERASEBKGND, call.result = AFX_THIS->OnEraseBkgnd(                          \
                                        CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))))
// Passes the timer id, which is pointer-sized; the callback address in lParam is not passed on.
#define ON_WM_TIMER()                                                                              \
    AFX_WINDOW_ENTRY(WM_TIMER, AFX_THIS->OnTimer(static_cast<UINT_PTR>(call.wParam)))

// Passes wParam as the flags and the signed point from lParam, and leaves call.result at zero.
// Client mouse messages give client coordinates, with MK_* key and button bits in the flags.
#define AFX_MOUSE_ENTRY(message, member)                                                           \
    AFX_WINDOW_ENTRY(message,                                                                      \
                     AFX_THIS->member(static_cast<UINT>(call.wParam), AFX_POINT(call.lParam)))
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// Windows sends this message only to windows whose class has the CS_DBLCLKS style; others see a
// second button-down instead. The same holds for the other client double-click entries.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
// Sent only after TrackMouseEvent asked for it, and that request ends once the message is
// generated.
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
// Carries no position or flags, hence no use of AFX_MOUSE_ENTRY. It too needs a TrackMouseEvent
// request.
#define ON_WM_MOUSELEAVE() AFX_WINDOW_ENTRY(WM_MOUSELEAVE, AFX_THIS->OnMouseLeave())
// The low word of wParam holds the key flags and the high word the signed rotation, where one
// notch is 120 and turning toward the user is negative. Unlike the button messages, the point is
// in screen coordinates, so it needs converting before it is compared with client positions.
#define ON_WM_MOUSEWHEEL()                                                                         \
    AFX_WINDOW_ENTRY(WM_MOUSEWHEEL,                                                                \
                     call.result = AFX_THIS->OnMouseWheel(LOWORD(call.wParam),                     \
                                                          GET_WHEEL_DELTA_WPARAM(call.wParam),     \
                                                          AFX_POINT(call.lParam)))

// Non-client mouse messages carry the hit-test code in wParam; the same unpacking.
#define ON_WM_NCMOUSEMOVE() AFX_MOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
// The point is in screen coordinates here, while the client button entries give client ones. An
// OnNcLButtonDown that does not pass the message on suppresses the default dragging and caption
// buttons.
#define ON_WM_NCLBUTTONDOWN() AFX_MOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_MOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_MOUSE_ENTRY(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_MOUSE_ENTRY(WM_NCRBUTTONUP, OnNcRButtonUp)
#define ON_WM_NCMBUTTONDOWN() AFX_MOUSE_ENTRY(WM_NCMBUTTONDOWN, OnNcMButtonDown)
#define ON_WM_NCMBUTTONUP() AFX_MOUSE_ENTRY(WM_NCMBUTTONUP, OnNcMButtonUp)

// wParam is the key or character, the low word of lParam the repeat count and the high word the
// remaining bits. The shift moves lParam's bits down by 16: the extended-key bit 24 becomes 0x100
// in the flags and the previous-state bit 30 becomes 0x4000.
#define AFX_KEY_ENTRY(message, member)                                                             \
    AFX_WINDOW_ENTRY(message, AFX_THIS->member(static_cast<UINT>(call.wParam),                     \
                                               LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
// Here the first argument is a character code, not a virtual key as in the key-down and key-up
// entries.
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
// The SYS forms cover keys pressed with Alt and keys sent while no window has the focus; default
// processing of them drives the menu, so swallowing them disables menu keys.
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)

// Hit-test codes are signed (HTERROR, HTTRANSPARENT).
#define AFX_HITTEST static_cast<UINT>(static_cast<SHORT>(LOWORD(call.lParam)))
// The window passed is the one losing the focus; its handle may be null.
#define ON_WM_SETFOCUS() AFX_WINDOW_ENTRY(WM_SETFOCUS, AFX_THIS->OnSetFocus(AFX_WND_ARG(call.wParam)))
// The window passed is the one gaining the focus, the opposite of ON_WM_SETFOCUS.
#define ON_WM_KILLFOCUS()                                                                          \
    AFX_WINDOW_ENTRY(WM_KILLFOCUS, AFX_THIS->OnKillFocus(AFX_WND_ARG(call.wParam)))
// The point is in screen coordinates. When the menu is asked for from the keyboard lParam is -1,
// which unpacks to (-1, -1), so the handler has to choose its own position.
#define ON_WM_CONTEXTMENU()                                                                        \
    AFX_WINDOW_ENTRY(WM_CONTEXTMENU,                                                               \
                     AFX_THIS->OnContextMenu(AFX_WND_ARG(call.wParam), AFX_POINT(call.lParam)))
// The last argument is the mouse message that caused the request. A TRUE answer stops further
// processing and keeps the cursor the handler set. The signed cast in AFX_HITTEST makes 0xFFFE
// arrive as 0xFFFFFFFE, equal to HTERROR, -2, as a UINT.
#define ON_WM_SETCURSOR()                                                                          \
    AFX_WINDOW_ENTRY(WM_SETCURSOR, call.result = AFX_THIS->OnSetCursor(                            \
                         AFX_WND_ARG(call.wParam), AFX_HITTEST, HIWORD(call.lParam)))
// The point is in screen coordinates and the answer is an HT* code, which steers the cursor and
// the non-client mouse messages.
#define ON_WM_NCHITTEST()                                                                          \
    AFX_WINDOW_ENTRY(WM_NCHITTEST, call.result = AFX_THIS->OnNcHitTest(AFX_POINT(call.lParam)))
// lParam points to NCCALCSIZE_PARAMS only when wParam is TRUE; otherwise it is a single RECT,
// which is also where that structure's first rectangle lies, so only rgrc[0] may be used then. The
// handler returns nothing, so the result stays zero.
#define ON_WM_NCCALCSIZE()                                                                         \
    AFX_WINDOW_ENTRY(WM_NCCALCSIZE,                                                                \
                     AFX_THIS->OnNcCalcSize(static_cast<BOOL>(call.wParam),                        \
                                            reinterpret_cast<NCCALCSIZE_PARAMS*>(call.lParam)))
// When wParam is FALSE, a TRUE answer allows the title bar to turn inactive and FALSE prevents it.
#define ON_WM_NCACTIVATE()                                                                         \
    AFX_WINDOW_ENTRY(WM_NCACTIVATE,                                                                \
                     call.result = AFX_THIS->OnNcActivate(static_cast<BOOL>(call.wParam)))
// lParam is zero when ShowWindow caused the message; otherwise it tells why, for example that the
// owner was minimized.
#define ON_WM_SHOWWINDOW()                                                                         \
    AFX_WINDOW_ENTRY(WM_SHOWWINDOW, AFX_THIS->OnShowWindow(static_cast<BOOL>(call.wParam),         \
                                                           static_cast<UINT>(call.lParam)))
// Sent before the change takes effect, so the handler may alter the WINDOWPOS in place to adjust
// the new position or size.
#define ON_WM_WINDOWPOSCHANGING()                                                                  \
    AFX_WINDOW_ENTRY(WM_WINDOWPOSCHANGING,                                                         \
                     AFX_THIS->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(call.lParam)))
// Sent after the change. Default processing of this message produces WM_SIZE and WM_MOVE, so a
// handler that does not pass it on also silences OnSize and OnMove.
#define ON_WM_WINDOWPOSCHANGED()                                                                   \
    AFX_WINDOW_ENTRY(WM_WINDOWPOSCHANGED,                                                          \
                     AFX_THIS->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)))
// The handler writes its limits into the structure. Windows can send this before WM_NCCREATE, when
// the object may not be set up yet.
#define ON_WM_GETMINMAXINFO()                                                                      \
    AFX_WINDOW_ENTRY(WM_GETMINMAXINFO,                                                             \
                     AFX_THIS->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)))
// The low word of wParam is the WA_* state and the high word is nonzero when the window is
// minimized; lParam is the other window taking part and may be null.
#define ON_WM_ACTIVATE()                                                                           \
    AFX_WINDOW_ENTRY(WM_ACTIVATE, AFX_THIS->OnActivate(LOWORD(call.wParam), AFX_WND_ARG(call.lParam),  \
                                                       static_cast<BOOL>(HIWORD(call.wParam))))
// lParam is the id of the thread on the other side of the switch, not a window.
#define ON_WM_ACTIVATEAPP()                                                                        \
    AFX_WINDOW_ENTRY(WM_ACTIVATEAPP, AFX_THIS->OnActivateApp(static_cast<BOOL>(call.wParam),       \
                                                             static_cast<DWORD>(call.lParam)))
// Unpacks like ON_WM_SETCURSOR, but the window is the top-level parent and the answer is an MA_*
// value that decides both the activation and whether the click is kept.
#define ON_WM_MOUSEACTIVATE()                                                                      \
    AFX_WINDOW_ENTRY(WM_MOUSEACTIVATE, call.result = AFX_THIS->OnMouseActivate(                    \
                         AFX_WND_ARG(call.wParam), AFX_HITTEST, HIWORD(call.lParam)))
#define ON_WM_CHILDACTIVATE() AFX_WINDOW_ENTRY(WM_CHILDACTIVATE, AFX_THIS->OnChildActivate())
#define ON_WM_CANCELMODE() AFX_WINDOW_ENTRY(WM_CANCELMODE, AFX_THIS->OnCancelMode())
// Carries the window gaining the capture, in lParam rather than wParam. This is the place to drop
// drag state, since capture can be lost without a button-up.
#define ON_WM_CAPTURECHANGED()                                                                     \
    AFX_WINDOW_ENTRY(WM_CAPTURECHANGED, AFX_THIS->OnCaptureChanged(AFX_WND_ARG(call.lParam)))
// The low four bits of the command are used by the system and are passed on unmasked: SC_MOVE,
// 0xF010, can arrive as 0xF012. Handlers must compare nID & 0xFFF0.
#define ON_WM_SYSCOMMAND()                                                                         \
    AFX_WINDOW_ENTRY(WM_SYSCOMMAND,                                                                \
                     AFX_THIS->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam))
// lParam holds a handle only when a scroll bar control sent the message; for the window's own
// scroll bars it is null.
#define AFX_SCROLLBAR CWnd::FromHandleAs<CScrollBar>(reinterpret_cast<HWND>(call.lParam))
// The position is just 16 bits wide and meaningful only for the SB_THUMB* codes: 70000 would
// arrive as 4464. Longer ranges need GetScrollInfo.
#define ON_WM_HSCROLL()                                                                            \
    AFX_WINDOW_ENTRY(WM_HSCROLL,                                                                   \
                     AFX_THIS->OnHScroll(LOWORD(call.wParam), HIWORD(call.wParam), AFX_SCROLLBAR))
// Same layout and the same 16-bit limit as the horizontal form.
#define ON_WM_VSCROLL()                                                                            \
    AFX_WINDOW_ENTRY(WM_VSCROLL,                                                                   \
                     AFX_THIS->OnVScroll(LOWORD(call.wParam), HIWORD(call.wParam), AFX_SCROLLBAR))
// One entry for every WM_CTLCOLOR* message; the kind is the message's offset.
#define ON_WM_CTLCOLOR()                                                                           \
    AFX_WINDOW_ENTRY(WM_CTLCOLOR,                                                                  \
                     call.result = reinterpret_cast<LRESULT>(AFX_THIS->OnCtlColor(                 \
                         CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)),                      \
                         AFX_WND_ARG(call.lParam), call.message - WM_CTLCOLORMSGBOX)))
// wParam is the control id, or zero when a menu sent the message. TRUE reports that the item was
// drawn.
#define ON_WM_DRAWITEM()                                                                           \
    AFX_WINDOW_ENTRY(WM_DRAWITEM,                                                                  \
                     AFX_THIS->OnDrawItem(static_cast<int>(call.wParam),                           \
                                          reinterpret_cast<DRAWITEMSTRUCT*>(call.lParam));         \
                     call.result = TRUE)
// The handler must fill the item's width or height into the structure. For many controls this
// arrives while they are being created, before WM_INITDIALOG in a dialog.
#define ON_WM_MEASUREITEM()                                                                        \
    AFX_WINDOW_ENTRY(WM_MEASUREITEM,                                                               \
                     AFX_THIS->OnMeasureItem(static_cast<int>(call.wParam),                        \
                                             reinterpret_cast<MEASUREITEMSTRUCT*>(call.lParam));   \
                     call.result = TRUE)
#define ON_WM_DELETEITEM()                                                                         \
    AFX_WINDOW_ENTRY(WM_DELETEITEM,                                                                \
                     AFX_THIS->OnDeleteItem(static_cast<int>(call.wParam),                         \
                                            reinterpret_cast<DELETEITEMSTRUCT*>(call.lParam));     \
                     call.result = TRUE)
// The handler's sort order of -1, 0 or 1 is the result, so unlike the three entries above there is
// no fixed TRUE.
#define ON_WM_COMPAREITEM()                                                                        \
    AFX_WINDOW_ENTRY(WM_COMPAREITEM,                                                               \
                     call.result = AFX_THIS->OnCompareItem(                                        \
                         static_cast<int>(call.wParam),                                            \
                         reinterpret_cast<COMPAREITEMSTRUCT*>(call.lParam)))
// The string names the changed area and can be null, so handlers must test it before comparing.
#define ON_WM_SETTINGCHANGE()                                                                      \
    AFX_WINDOW_ENTRY(WM_SETTINGCHANGE,                                                             \
                     AFX_THIS->OnSettingChange(static_cast<UINT>(call.wParam),                     \
                                               reinterpret_cast<LPCWSTR>(call.lParam)))
#define ON_WM_SYSCOLORCHANGE() AFX_WINDOW_ENTRY(WM_SYSCOLORCHANGE, AFX_THIS->OnSysColorChange())
// The answer is a set of DLGC_* bits telling the dialog manager which keys the control wants for
// itself; zero leaves the default key handling.
#define ON_WM_GETDLGCODE() AFX_WINDOW_ENTRY(WM_GETDLGCODE, call.result = AFX_THIS->OnGetDlgCode())
#define ON_WM_ENABLE()                                                                             \
    AFX_WINDOW_ENTRY(WM_ENABLE, AFX_THIS->OnEnable(static_cast<BOOL>(call.wParam)))
// The message is WM_HELP, although the macro and handler are named after the structure that lParam
// points to.
#define ON_WM_HELPINFO()                                                                           \
    AFX_WINDOW_ENTRY(WM_HELP,                                                                      \
                     call.result = AFX_THIS->OnHelpInfo(reinterpret_cast<HELPINFO*>(call.lParam)))
// The menu comes from CMenu::FromHandle and may be a temporary wrapper, so the handler must not
// keep the pointer.
#define ON_WM_INITMENU()                                                                           \
    AFX_WINDOW_ENTRY(WM_INITMENU,                                                                  \
                     AFX_THIS->OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam))))
// Passes the typed character, the menu type flag and the active menu. The answer carries an MNC_*
// code in its high word and, for selecting or executing, the item position in its low word.
#define ON_WM_MENUCHAR()                                                                           \
    AFX_WINDOW_ENTRY(WM_MENUCHAR,                                                                  \
                     call.result = AFX_THIS->OnMenuChar(                                           \
                         LOWORD(call.wParam), HIWORD(call.wParam),                                 \
                         CMenu::FromHandle(reinterpret_cast<HMENU>(call.lParam))))
#define ON_WM_ENTERMENULOOP()                                                                      \
    AFX_WINDOW_ENTRY(WM_ENTERMENULOOP, AFX_THIS->OnEnterMenuLoop(static_cast<BOOL>(call.wParam)))
#define ON_WM_EXITMENULOOP()                                                                       \
    AFX_WINDOW_ENTRY(WM_EXITMENULOOP, AFX_THIS->OnExitMenuLoop(static_cast<BOOL>(call.wParam)))
// The low word of lParam is the position of the item that opens the popup, not a command id; the
// high word is nonzero for the window menu. Items changed here are up to date when the popup
// appears.
#define ON_WM_INITMENUPOPUP()                                                                      \
    AFX_WINDOW_ENTRY(WM_INITMENUPOPUP,                                                             \
                     AFX_THIS->OnInitMenuPopup(                                                    \
                         CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)),                  \
                         LOWORD(call.lParam), static_cast<BOOL>(HIWORD(call.lParam))))
// Passes the raw handle instead of a CMenu. When a menu closes the flags are 0xFFFF and the handle
// is null. For an item that opens a submenu the first argument is its position, not an id.
#define ON_WM_MENUSELECT()                                                                         \
    AFX_WINDOW_ENTRY(WM_MENUSELECT,                                                                \
                     AFX_THIS->OnMenuSelect(LOWORD(call.wParam), HIWORD(call.wParam),              \
                                            reinterpret_cast<HMENU>(call.lParam)))
// wParam tells whether a dialog or a menu is idle, and lParam is the dialog or the window that
// owns the menu.
#define ON_WM_ENTERIDLE()                                                                          \
    AFX_WINDOW_ENTRY(WM_ENTERIDLE,                                                                 \
                     AFX_THIS->OnEnterIdle(static_cast<UINT>(call.wParam), AFX_WND_ARG(call.lParam)))
#define ON_WM_PARENTNOTIFY()                                                                       \
    AFX_WINDOW_ENTRY(WM_PARENTNOTIFY, AFX_THIS->OnParentNotify(LOWORD(call.wParam), call.lParam))
// wParam is GWL_STYLE or GWL_EXSTYLE, both negative, hence the cast to int. The change has already
// been made, so editing the structure has no effect.
#define ON_WM_STYLECHANGED()                                                                       \
    AFX_WINDOW_ENTRY(WM_STYLECHANGED,                                                              \
                     AFX_THIS->OnStyleChanged(static_cast<int>(call.wParam),                       \
                                              reinterpret_cast<STYLESTRUCT*>(call.lParam)))
// The handler's answer must be stored because zero, the initial result, refuses to end the
// session.
#define ON_WM_QUERYENDSESSION()                                                                    \
    AFX_WINDOW_ENTRY(WM_QUERYENDSESSION, call.result = AFX_THIS->OnQueryEndSession())
// wParam is FALSE when the session is not ending after all, so cleanup must depend on it.
#define ON_WM_ENDSESSION()                                                                         \
    AFX_WINDOW_ENTRY(WM_ENDSESSION, AFX_THIS->OnEndSession(static_cast<BOOL>(call.wParam)))

// clang-format on
