/*
 * Compiles a dialog script into an extended dialog template. CompileDialog reads the placement,
 * the optional statements and then the controls, which ReadControl turns into the same kind of
 * record whatever keyword introduced them. Writing starts only when the block is finished, because
 * the header holds the control count and a style bit that depends on whether a FONT statement was
 * seen. The order of the writes is the binary layout itself.
 */
#include "tools/rc/DialogCompiler.h"

#include "tools/rc/BinaryWriter.h"

#include "platform/base/UpperCase.h"

#include <optional>
#include <string>

namespace rc {

namespace {

constexpr std::uint32_t kChild = 0x40000000;
constexpr std::uint32_t kVisible = 0x10000000;
constexpr std::uint32_t kPopup = 0x80000000;
constexpr std::uint32_t kBorder = 0x00800000;
constexpr std::uint32_t kSysMenu = 0x00080000;
constexpr std::uint32_t kGroup = 0x00020000;
constexpr std::uint32_t kTabStop = 0x00010000;
constexpr std::uint32_t kSetFont = 0x00000040;

constexpr std::uint16_t kButton = 0x80;
constexpr std::uint16_t kEdit = 0x81;
constexpr std::uint16_t kStatic = 0x82;
constexpr std::uint16_t kListBox = 0x83;
constexpr std::uint16_t kScrollBar = 0x84;
constexpr std::uint16_t kComboBox = 0x85;

// What a short control keyword stands for: its window class, the style bits it adds to child and
// visible, and whether a text comes before the id. EDITTEXT, for example, ends up with class 0x81
// and default style 0x50810000.
struct ControlKind {
    std::wstring_view keyword;
    std::uint16_t windowClass;
    std::uint32_t style;
    bool hasText;
};

constexpr ControlKind kControlKinds[] = {
    {L"LTEXT", kStatic, 0x0000 | kGroup, true},
    {L"RTEXT", kStatic, 0x0002 | kGroup, true},
    {L"CTEXT", kStatic, 0x0001 | kGroup, true},
    {L"PUSHBUTTON", kButton, 0x0000 | kTabStop, true},
    {L"DEFPUSHBUTTON", kButton, 0x0001 | kTabStop, true},
    {L"PUSHBOX", kButton, 0x000A | kTabStop, true},
    {L"CHECKBOX", kButton, 0x0002 | kTabStop, true},
    {L"AUTOCHECKBOX", kButton, 0x0003 | kTabStop, true},
    {L"STATE3", kButton, 0x0005 | kTabStop, true},
    {L"AUTO3STATE", kButton, 0x0006 | kTabStop, true},
    {L"RADIOBUTTON", kButton, 0x0004 | kTabStop, true},
    {L"AUTORADIOBUTTON", kButton, 0x0009 | kTabStop, true},
    {L"GROUPBOX", kButton, 0x0007, true},
    {L"EDITTEXT", kEdit, 0x0000 | kBorder | kTabStop, false},
    {L"COMBOBOX", kComboBox, 0x0001 | kTabStop, false},
    {L"LISTBOX", kListBox, 0x0001 | kBorder, false},
    {L"SCROLLBAR", kScrollBar, 0x0000, false},
};

constexpr std::uint32_t kIconStyle = 0x0003;

struct PredefinedClass {
    std::wstring_view name;
    std::uint16_t number;
};

// Written in capitals, because ClassByName upper-cases the script's spelling before comparing.
constexpr PredefinedClass kPredefinedClasses[] = {
    {L"BUTTON", kButton},   {L"EDIT", kEdit},           {L"STATIC", kStatic},
    {L"LISTBOX", kListBox}, {L"SCROLLBAR", kScrollBar}, {L"COMBOBOX", kComboBox},
};

// One control as read, before it is put into the template's order; CompileDialog also borrows the
// four coordinates for the dialog itself.
struct Control {
    ResourceId windowClass;
    ResourceId text;
    std::uint32_t id = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t helpId = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct Font {
    std::uint16_t pointSize = 0;
    std::wstring typeface;
    std::uint16_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t charset = 1; // DEFAULT_CHARSET
};

std::int16_t ReadCoordinate(TokenStream& tokens) {
    // Coordinates may be negative and are kept as 16-bit two's complement: a word of 0xFFFF is -1
    // here and is written as 0xFFFF again.
    return static_cast<std::int16_t>(tokens.ReadWord());
}

// A control's text: a string, or a number naming a resource (an icon or a bitmap).
ResourceId ReadText(TokenStream& tokens) {
    if (tokens.AtString()) {
        return ResourceId::Name(tokens.ReadString());
    }
    return ResourceId::Number(tokens.ReadWord());
}

// Maps a predefined class to its number regardless of case and keeps other names exactly as
// written: "Button" gives 0x80, "SysListView32" stays a name.
ResourceId ClassByName(const std::wstring& name) {
    const std::wstring upper = platform::ToUpperInvariant(name);
    for (const PredefinedClass& predefined : kPredefinedClasses) {
        if (upper == predefined.name) {
            return ResourceId::Number(predefined.number);
        }
    }
    return ResourceId::Name(name);
}

ResourceId ReadClass(TokenStream& tokens) {
    if (tokens.AtString()) {
        return ClassByName(tokens.ReadString());
    }
    if (tokens.AtNumber()) {
        return ResourceId::Number(tokens.ReadWord());
    }
    if (tokens.Peek().kind == Token::Kind::Identifier) {
        return ClassByName(tokens.Take().text);
    }
    tokens.Fail("expected a window class");
}

void ReadPlacement(TokenStream& tokens, Control& control) {
    control.x = ReadCoordinate(tokens);
    tokens.ExpectComma();
    control.y = ReadCoordinate(tokens);
    tokens.ExpectComma();
    control.cx = ReadCoordinate(tokens);
    tokens.ExpectComma();
    control.cy = ReadCoordinate(tokens);
}

// ", style, extended style, help id", each optional from the left.
void ReadTail(TokenStream& tokens, Control& control, bool withStyle, std::uint32_t defaults) {
    // CONTROL statements have read their style by now and pass false, so their tail begins with
    // the extended style.
    if (withStyle) {
        if (!tokens.TakeComma()) {
            return;
        }
        control.style = tokens.ReadStyle(defaults);
    }
    if (!tokens.TakeComma()) {
        return;
    }
    control.exStyle = tokens.ReadStyle(0);
    if (tokens.TakeComma()) {
        control.helpId = tokens.ReadNumber();
    }
}

Control ReadControl(TokenStream& tokens) {
    Control control;
    // The general form names its class and puts the style before the placement, so the style is
    // mandatory here; the text may also be a resource number.
    if (tokens.TakeKeyword(L"CONTROL")) {
        control.text = ReadText(tokens);
        tokens.ExpectComma();
        control.id = tokens.ReadNumber();
        tokens.ExpectComma();
        control.windowClass = ReadClass(tokens);
        tokens.ExpectComma();
        control.style = tokens.ReadStyle(kChild | kVisible);
        tokens.ExpectComma();
        ReadPlacement(tokens, control);
        ReadTail(tokens, control, false, 0);
        return control;
    }
    if (tokens.TakeKeyword(L"ICON")) {
        // ICON text, id, x, y [, cx, cy [, style [, extended style [, help id]]]]
        control.windowClass = ResourceId::Number(kStatic);
        control.style = kChild | kVisible | kIconStyle;
        control.text = ReadText(tokens);
        tokens.ExpectComma();
        control.id = tokens.ReadNumber();
        tokens.ExpectComma();
        control.x = ReadCoordinate(tokens);
        tokens.ExpectComma();
        control.y = ReadCoordinate(tokens);
        // Without a size both extents stay 0; once a comma follows y, width and height are both
        // required, and only then can a style come.
        if (tokens.TakeComma()) {
            control.cx = ReadCoordinate(tokens);
            tokens.ExpectComma();
            control.cy = ReadCoordinate(tokens);
            ReadTail(tokens, control, true, control.style);
        }
        return control;
    }
    // Keywords are tried in table order; TakeKeyword must leave the token alone when it does not
    // match, or the next row would be tested against the wrong one.
    for (const ControlKind& kind : kControlKinds) {
        if (!tokens.TakeKeyword(kind.keyword)) {
            continue;
        }
        control.windowClass = ResourceId::Number(kind.windowClass);
        control.style = kChild | kVisible | kind.style;
        if (kind.hasText) {
            control.text = ResourceId::Name(tokens.ReadString());
            tokens.ExpectComma();
        } else {
            // These controls take no text in the script, but the template still has the field, so
            // an empty string is stored.
            control.text = ResourceId::Name(L"");
        }
        control.id = tokens.ReadNumber();
        tokens.ExpectComma();
        ReadPlacement(tokens, control);
        ReadTail(tokens, control, true, control.style);
        return control;
    }
    tokens.Fail("expected a control statement or END");
}

} // namespace

std::vector<std::uint8_t> CompileDialog(TokenStream& tokens) {
    const SourceLocation where = tokens.Where();
    Control frame;
    ReadPlacement(tokens, frame);
    std::uint32_t helpId = 0;
    if (tokens.TakeComma()) {
        helpId = tokens.ReadNumber();
    }

    // Kept optional so that an explicit STYLE 0 differs from no STYLE at all, which selects the
    // popup, border and system menu default 0x80880000 below.
    std::optional<std::uint32_t> style;
    std::uint32_t exStyle = 0;
    std::wstring caption;
    std::optional<Font> font;
    ResourceId menu = ResourceId::Name(L"");
    ResourceId windowClass = ResourceId::Name(L"");
    // Statements may come in any order, and a repeated one replaces the earlier value.
    while (!tokens.AtBlockStart()) {
        if (tokens.TakeKeyword(L"STYLE")) {
            style = tokens.ReadStyle(0);
        } else if (tokens.TakeKeyword(L"EXSTYLE")) {
            exStyle = tokens.ReadStyle(0);
        } else if (tokens.TakeKeyword(L"CAPTION")) {
            caption = tokens.ReadString();
        } else if (tokens.TakeKeyword(L"FONT")) {
            Font value;
            value.pointSize = tokens.ReadWord();
            tokens.ExpectComma();
            value.typeface = tokens.ReadString();
            // Weight, italic and charset can only be dropped from the right: a charset needs both
            // others before it.
            if (tokens.TakeComma()) {
                value.weight = tokens.ReadWord();
                if (tokens.TakeComma()) {
                    value.italic = static_cast<std::uint8_t>(tokens.ReadNumber() != 0);
                    if (tokens.TakeComma()) {
                        value.charset = static_cast<std::uint8_t>(tokens.ReadNumber());
                    }
                }
            }
            font = value;
        } else if (tokens.TakeKeyword(L"MENU")) {
            menu = tokens.ReadResourceName();
        } else if (tokens.TakeKeyword(L"CLASS")) {
            windowClass = tokens.AtString() ? ResourceId::Name(tokens.ReadString())
                                            : ResourceId::Number(tokens.ReadWord());
        } else if (tokens.Peek().IsKeyword(L"LANGUAGE") ||
                   tokens.Peek().IsKeyword(L"CHARACTERISTICS") ||
                   tokens.Peek().IsKeyword(L"VERSION")) {
            tokens.SkipOptionalStatements();
        } else {
            tokens.Fail("expected a dialog statement or BEGIN");
        }
    }
    tokens.ExpectBlockStart();
    std::vector<Control> controls;
    while (!tokens.TakeBlockEnd()) {
        controls.push_back(ReadControl(tokens));
    }

    std::uint32_t dialogStyle = style.value_or(kPopup | kBorder | kSysMenu);
    // The font bit tells a reader whether font fields follow the caption, so it must agree with
    // what is written: a FONT statement sets it, and a style that sets it without one is refused.
    if (font) {
        dialogStyle |= kSetFont;
    } else if (dialogStyle & kSetFont) {
        throw RcError(where, "DS_SETFONT needs a FONT statement");
    }
    // The count is stored in 16 bits and would wrap otherwise: 65537 controls would be written as
    // 1.
    if (controls.size() > 0xFFFF) {
        throw RcError(where, "too many controls");
    }

    BinaryWriter out;
    // Version 1 and the 0xFFFF signature mark the extended template, which has help ids and 32-bit
    // control ids.
    out.Word(1);
    out.Word(0xFFFF);
    out.Dword(helpId);
    out.Dword(exStyle);
    out.Dword(dialogStyle);
    out.Word(static_cast<std::uint16_t>(controls.size()));
    for (std::int16_t value : {frame.x, frame.y, frame.cx, frame.cy}) {
        out.Word(static_cast<std::uint16_t>(value));
    }
    out.NameOrNumber(menu);
    out.NameOrNumber(windowClass);
    out.String(caption);
    if (font) {
        out.Word(font->pointSize);
        out.Word(font->weight);
        out.Byte(font->italic);
        out.Byte(font->charset);
        out.String(font->typeface);
    }
    for (const Control& control : controls) {
        // Each control must start on a 4-byte boundary, and the strings before it can end
        // elsewhere. With a caption of "A" and no menu, class or font, the header is 34 bytes, so
        // two zeros follow and the first control starts at 36. The padding comes before a control,
        // so none is added after the last.
        out.Align(4);
        out.Dword(control.helpId);
        out.Dword(control.exStyle);
        out.Dword(control.style);
        for (std::int16_t value : {control.x, control.y, control.cx, control.cy}) {
            out.Word(static_cast<std::uint16_t>(value));
        }
        out.Dword(control.id);
        out.NameOrNumber(control.windowClass);
        out.NameOrNumber(control.text);
        // The length of the control's creation data, of which none is written.
        out.Word(0);
    }
    return out.Take();
}

} // namespace rc
