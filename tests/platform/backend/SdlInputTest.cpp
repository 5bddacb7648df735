// Keys and text of an SDL display, as a German keyboard gives them, through the window system
// of a headless desktop: what arrives is what the layout prints on the keys, each once.

#include "platform/backend/SdlInput.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/Desktop.h"
#include "platform/user/InputRouter.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::backend::InputEvent;
using platform::backend::SdlInput;
using platform::testing::Harness;
using platform::testing::MessageLog;
using platform::testing::TestWindowClass;

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        window = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 300, 200));
        SetFocus(window);
        harness.Pump();
        log.Clear();
    }

    void Send(const std::vector<InputEvent>& events) {
        for (const InputEvent& event : events)
            platform::user::Desktop::Get().Router().Inject(event);
    }
    // As the display's events come: each is observed, and a key is then translated.
    void Observe(const SDL_Event& event) { input.Observe(event); }
    void Key(SDL_Scancode scancode, SDL_Keycode symbol, bool down) {
        SDL_Event event{};
        event.key.type = event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = symbol;
        Observe(event);
        if (auto key = input.Key(event.key))
            Send({*key});
    }
    // A key as the display reports it: pressed, its text (when it types one), released.
    void Type(SDL_Scancode scancode, SDL_Keycode symbol, const char* text) {
        Key(scancode, symbol, true);
        std::vector<InputEvent> typed;
        input.Text(text, typed);
        Send(typed);
        Key(scancode, symbol, false);
    }
    std::wstring Characters(UINT message) {
        std::wstring typed;
        for (const auto& entry : log.Find(message, window))
            typed += static_cast<wchar_t>(entry.wParam);
        return typed;
    }
    std::vector<WPARAM> KeysDown(UINT message) {
        std::vector<WPARAM> keys;
        for (const auto& entry : log.Find(message, window))
            keys.push_back(entry.wParam);
        return keys;
    }

    Harness harness{{.typesCharacters = true}};
    MessageLog log;
    TestWindowClass windows{L"Typing", log};
    HWND window = nullptr;
    bool rightAltIsAltGr = false; // the layout's answer
    SdlInput input{[this](const SDL_KeyboardEvent&) { return rightAltIsAltGr; }};
};

TEST_F(SdlInputTest, AGermanLayoutTypesWhatItsKeysShowEachOnce) {
    // z y ä - / on a German keyboard: Z and Y swapped, ä where a US keyboard has the
    // apostrophe, - where it has the slash, and / as Shift+7.
    Type(SDL_SCANCODE_Y, 'z', "z");
    Type(SDL_SCANCODE_Z, 'y', "y");
    Type(SDL_SCANCODE_APOSTROPHE, 0xE4, "\xC3\xA4");
    Type(SDL_SCANCODE_SLASH, '-', "-");
    Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true);
    Type(SDL_SCANCODE_7, '7', "/");
    Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false);
    harness.Pump();

    EXPECT_EQ(Characters(WM_CHAR), L"zy\u00E4-/");
    // Virtual keys from the layout's symbols; the text follows each key as a character.
    EXPECT_EQ(KeysDown(WM_KEYDOWN),
              (std::vector<WPARAM>{'Z', VK_PACKET, 'Y', VK_PACKET, VK_OEM_7, VK_PACKET,
                                   VK_OEM_MINUS, VK_PACKET, VK_SHIFT, '7', VK_PACKET}));
}

// A key the program takes before translating it (a menu's entry chosen by its number, an
// accelerator) types nothing: its text, which the display sends apart, goes with it.
TEST_F(SdlInputTest, AKeyTakenBeforeTranslationTypesNothing) {
    Type(SDL_SCANCODE_1, '1', "1");
    Type(SDL_SCANCODE_2, '2', "2");
    Type(SDL_SCANCODE_3, '3', "3");
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_KEYDOWN && msg.wParam == '2')
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(Characters(WM_CHAR), L"13");
}

TEST_F(SdlInputTest, ControlCharactersAndMnemonicsComeFromTheKeys) {
    // Ctrl+A, Enter and Escape type no text of the display's; Alt+F types "f" there too, but
    // a menu mnemonic is the key's own system character.
    Key(SDL_SCANCODE_LCTRL, SDLK_LCTRL, true);
    Type(SDL_SCANCODE_A, 'a', "");
    Key(SDL_SCANCODE_LCTRL, SDLK_LCTRL, false);
    Type(SDL_SCANCODE_RETURN, SDLK_RETURN, "");
    Type(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "");
    Key(SDL_SCANCODE_LALT, SDLK_LALT, true);
    Type(SDL_SCANCODE_F, 'f', "f");
    Key(SDL_SCANCODE_LALT, SDLK_LALT, false);
    Type(SDL_SCANCODE_F, 'f', "f");
    harness.Pump();

    EXPECT_EQ(Characters(WM_CHAR), L"\x01\r\x1B"
                                   L"f");
    EXPECT_EQ(Characters(WM_SYSCHAR), L"f");
}

// AltGr (the right Alt key of a German layout) types its level's characters and is never Alt:
// no menu, no mnemonic. Where the right Alt key is Alt (a US layout) it chooses menus.
TEST_F(SdlInputTest, AltGrTypesItsCharactersAndNeverActsAsAlt) {
    struct Case {
        SDL_Scancode key;
        SDL_Keycode symbol;
        const char* text;
    };
    const Case cases[] = {
        {SDL_SCANCODE_E, 'e', "\xE2\x82\xAC"},
        {SDL_SCANCODE_Q, 'q', "@"},
        {SDL_SCANCODE_7, '7', "{"},
        {SDL_SCANCODE_8, '8', "["},
        {SDL_SCANCODE_9, '9', "]"},
        {SDL_SCANCODE_0, '0', "}"},
        {SDL_SCANCODE_MINUS, 0xDF, "\\"},
    };
    rightAltIsAltGr = true;
    for (const Case& c : cases) {
        Key(SDL_SCANCODE_RALT, SDLK_RALT, true);
        Type(c.key, c.symbol, c.text);
        Key(SDL_SCANCODE_RALT, SDLK_RALT, false);
    }
    harness.Pump();
    EXPECT_EQ(Characters(WM_CHAR), L"\u20AC@{[]}\\");
    EXPECT_TRUE(KeysDown(WM_SYSKEYDOWN).empty());
    EXPECT_TRUE(Characters(WM_SYSCHAR).empty());

    log.Clear();
    rightAltIsAltGr = false;
    Key(SDL_SCANCODE_RALT, SDLK_RALT, true);
    Type(SDL_SCANCODE_E, 'e', "e");
    Key(SDL_SCANCODE_RALT, SDLK_RALT, false);
    harness.Pump();
    EXPECT_EQ(KeysDown(WM_SYSKEYDOWN), (std::vector<WPARAM>{VK_MENU, 'E'}));
    EXPECT_EQ(Characters(WM_SYSCHAR), L"e");
    EXPECT_EQ(Characters(WM_CHAR), L"");
}

TEST_F(SdlInputTest, AnAltFoundDownWhenTheKeyboardComesIsHeldNotPressed) {
    // A window manager that moves the keyboard to a menu under the pointer and back makes SDL
    // let go of the keys and then report Alt, still held, as pressed anew. Let go then, that
    // Alt must not count as Alt pressed alone, which closes an open menu. Only what comes
    // straight after the focus is SDL's own: once the window system has said anything, a
    // press is a press.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_Event windowSystem{};
    windowSystem.type = SDL_SYSWMEVENT;
    struct Case {
        bool windowSystemBetween;
        std::vector<WPARAM> altDown;
        UINT altUp;
    };
    const Case cases[] = {
        {false, {}, WM_KEYUP},
        {true, {VK_MENU}, WM_SYSKEYUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowSystemBetween);
        Observe(focus);
        if (c.windowSystemBetween)
            Observe(windowSystem);
        Key(SDL_SCANCODE_LALT, SDLK_LALT, true);
        harness.Pump();
        EXPECT_LT(GetKeyState(VK_MENU), 0) << "Alt is down either way";
        Key(SDL_SCANCODE_LALT, SDLK_LALT, false);
        harness.Pump();
        EXPECT_EQ(KeysDown(WM_SYSKEYDOWN), c.altDown);
        EXPECT_EQ(log.Find(c.altUp, window).size(), 1u);
        log.Clear();
    }

    // With Alt held from before, F chooses a menu by its mnemonic as ever.
    Observe(focus);
    Key(SDL_SCANCODE_LALT, SDLK_LALT, true);
    Type(SDL_SCANCODE_F, 'f', "f");
    Key(SDL_SCANCODE_LALT, SDLK_LALT, false);
    harness.Pump();
    EXPECT_EQ(Characters(WM_SYSCHAR), L"f");
}

} // namespace
