// Qt's key events decoded for the panel's key map: keys by their meaning, top-row digits apart
// from keypad ones, the Turkish I keys as "i", text only where a key types some, and one key code
// whether or not the event came from a real keyboard.
#include "TavloPanelUI/Keys/PanelKeyPress.h"

#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Input/QtKeyPress.h"
#include "UITestSupport/QtTestApplication.h"

#include <QKeyEvent>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using Key = PanelKeyPress::Key;
using KeyCase = Key::Case;
using Mods = PanelKeyPress::Modifiers;

// Runs a key through both stages, Qt event to `ui::KeyPress` and that to `PanelKeyPress`. The X
// keycode travels as the event's native scan code; X keycodes start at 8, so the default 0 stands
// for an event that no real keyboard sent.
PanelKeyPress decode(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text, quint32 xKeycode = 0)
{
    testing::ensureQtApplication();
    QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, xKeycode, 0, 0, text);
    std::optional<ui::KeyPress> press = ui::keyPressFromQt(event);
    EXPECT_TRUE(press.has_value());
    // A failed conversion is reported above and then decoded as an empty press, so the remaining
    // cases still run.
    return PanelKeyPress::decoded(press.value_or(ui::KeyPress{}));
}

TEST(PanelKeyDecodingTest, QtEventsDecodeAsTheKeyMapReadsThem)
{
    // The expected press lists the key, the modifiers, the key code and the text, in that order.
    struct Case {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        QString text;
        PanelKeyPress expected;
    };
    // No case has an X keycode, so the key code must come from the Qt key and its modifiers. Qt's
    // Control is expected as `command` and its Meta as `control`, so Super+Ctrl+2 gives both.
    // Control characters such as "\r", "\b" or "\x0b" leave the text empty, while the key keeps
    // its meaning. Shift+K shows the split between key and text: the key is "k" with shift, the
    // text stays "K".
    const std::vector<Case> cases{
        {"Return", Qt::Key_Return, {}, "\r", {Key(KeyCase::returnKey), {}, 36, std::nullopt}},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {Key(KeyCase::returnKey), {}, 76, std::nullopt}},
        {"top-row 1 is a digit", Qt::Key_1, {}, "1", {Key::digitKey(1), {}, 18, "1"}},
        {"keypad 1 is the character 1",
         Qt::Key_1,
         Qt::KeypadModifier,
         "1",
         {Key::characterKey("1"), {}, PanelKeyPress::unknownKeyCode, "1"}},
        {"Shift+/ is ?",
         Qt::Key_Question,
         Qt::ShiftModifier,
         "?",
         {Key::characterKey("?"), Mods::shift, PanelKeyPress::unknownKeyCode, "?"}},
        {"Shift+K is k with shift", Qt::Key_K, Qt::ShiftModifier, "K", {Key::characterKey("k"), Mods::shift, 40, "K"}},
        {"dotted capital I is i", 0x130, Qt::ShiftModifier, QString(QChar(0x130)), {Key::characterKey("i"), Mods::shift, 34, "\u0130"}},
        {"dotless i is i", 0x131, {}, QString(QChar(0x131)), {Key::characterKey("i"), {}, 34, "\u0131"}},
        {"Ctrl+K types no control character",
         Qt::Key_K,
         Qt::ControlModifier,
         "\x0b",
         {Key::characterKey("k"), Mods::command, 40, std::nullopt}},
        {"Space types a space", Qt::Key_Space, {}, " ", {Key(KeyCase::space), {}, 49, " "}},
        {"Backspace is delete", Qt::Key_Backspace, {}, "\b", {Key(KeyCase::backspace), {}, 51, std::nullopt}},
        {"Delete is forward delete", Qt::Key_Delete, {}, "\x7f", {Key(KeyCase::forwardDelete), {}, 117, std::nullopt}},
        {"Super+Ctrl+2",
         Qt::Key_2,
         Qt::MetaModifier | Qt::ControlModifier,
         "",
         {Key::digitKey(2), Mods::control | Mods::command, 19, std::nullopt}},
        {"F6 keeps its key code", Qt::Key_F6, {}, "", {Key::characterKey(""), {}, 97, std::nullopt}},
        {"a key in no table", Qt::Key_F20 + 5, {}, "", {Key::characterKey(""), {}, PanelKeyPress::unknownKeyCode, std::nullopt}},
    };
    for (const Case& testCase : cases) {
        // Names the table row in a failure message, since all rows share one expectation.
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(decode(testCase.qtKey, testCase.modifiers, testCase.text), testCase.expected);
    }
}

// The key of 3 is digit 3 by its place, whatever the layout types there, and the chord that types
// a digit with the layout's Shift is that digit without Shift; a key that types a digit elsewhere
// (Czech Shift+ů is no digit key) stays the character it types.
TEST(PanelKeyDecodingTest, DigitRowKeysAreDigitsByTheirPositionAndAsTheLayoutTypesThem)
{
    struct Case {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        QString text;
        // The place on the keyboard: 10 to 18 are the keys of 1 to 9, and 19 is the key of 0.
        quint32 xKeycode;
        PanelKeyPress expected;
    };
    // Keycode 12 gives digit 3 and key code 20 whether the layout types a quotation mark, "š" or
    // "3" there. Shift depends on the typed text: on keycode 11, "2" means that Shift was spent on
    // typing the digit and is dropped, while "@" keeps it. The last row has keycode 38, a letter
    // key, so the typed "2" stays a character; its key code 0 is the real code of that key, as the
    // next test lists, and not a missing value.
    const std::vector<Case> cases{
        {"French Ctrl+\" on the key of 3", Qt::Key_QuoteDbl, Qt::ControlModifier, "\"", 12, {Key::digitKey(3), Mods::command, 20, "\""}},
        {"Czech Ctrl+š on the key of 3", 0x160, Qt::ControlModifier, "š", 12, {Key::digitKey(3), Mods::command, 20, "š"}},
        {"German Ctrl+3", Qt::Key_3, Qt::ControlModifier, "3", 12, {Key::digitKey(3), Mods::command, 20, "3"}},
        {"French & types & and is digit 1", Qt::Key_Ampersand, {}, "&", 10, {Key::digitKey(1), {}, 18, "&"}},
        {"French Ctrl+Shift+é types 2 and is Ctrl+2",
         Qt::Key_2,
         Qt::ControlModifier | Qt::ShiftModifier,
         "2",
         11,
         {Key::digitKey(2), Mods::command, 19, "2"}},
        {"US Ctrl+Shift+2 types @ and stays Ctrl+Shift+2",
         Qt::Key_At,
         Qt::ControlModifier | Qt::ShiftModifier,
         "@",
         11,
         {Key::digitKey(2), Mods::command | Mods::shift, 19, "@"}},
        {"French Super+Ctrl+à on the key of 0",
         0xe0,
         Qt::MetaModifier | Qt::ControlModifier,
         "",
         19,
         {Key::digitKey(0), Mods::control | Mods::command, 29, std::nullopt}},
        {"a digit typed on a letter key is the character", Qt::Key_2, {}, "2", 38, {Key::characterKey("2"), {}, 0, "2"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(decode(testCase.qtKey, testCase.modifiers, testCase.text, testCase.xKeycode), testCase.expected);
    }
}

// The key code can be derived from the X keycode or, without one, from the Qt key, and both ways
// have to agree for the same key.
TEST(PanelKeyDecodingTest, ServerCodesAndKeysGiveTheSameKeyCode)
{
    struct Case {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        quint32 xKeycode;
        std::uint16_t keyCode;
    };
    // The two numberings are unrelated, so an X keycode must not be passed through: Return is 36
    // in both only by coincidence, while keypad Enter goes from 104 to 76 and Tab from 23 to 48.
    const std::vector<Case> cases{
        {"a", Qt::Key_A, {}, 38, 0},
        {"1", Qt::Key_1, {}, 10, 18},
        {"0", Qt::Key_0, {}, 19, 29},
        {"/", Qt::Key_Slash, {}, 61, 44},
        {"grave accent", Qt::Key_QuoteLeft, {}, 49, 50},
        {"Return", Qt::Key_Return, {}, 36, 36},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 104, 76},
        {"Tab", Qt::Key_Tab, {}, 23, 48},
        {"Up", Qt::Key_Up, {}, 111, 126},
        {"End", Qt::Key_End, {}, 115, 119},
        {"F6", Qt::Key_F6, {}, 72, 97},
        {"F12", Qt::Key_F12, {}, 96, 111},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // First with the server's keycode, then with 0, which leaves only the Qt key to go by. The
        // text is empty because only the key code is compared.
        EXPECT_EQ(decode(testCase.qtKey, testCase.modifiers, "", testCase.xKeycode).keyCode, testCase.keyCode);
        EXPECT_EQ(decode(testCase.qtKey, testCase.modifiers, "", 0).keyCode, testCase.keyCode);
    }
}

// Presses serve as hash keys only if equal ones hash alike, so a key that equality treats as "i"
// must also hash as "i".
TEST(PanelKeyDecodingTest, EqualPressesHashAlike)
{
    const PanelKeyPress dotless = decode(0x131, {}, QString(QChar(0x131)));
    // Copied so that the key code and the text "ı" stay the same and only the key is replaced by a
    // plain "i".
    PanelKeyPress plain = dotless;
    plain.key = Key::characterKey("i");
    EXPECT_EQ(dotless, plain);
    EXPECT_EQ(std::hash<PanelKeyPress>{}(dotless), std::hash<PanelKeyPress>{}(plain));
    // The text counts towards equality: the same key with the same code but no text is another
    // press. Their hashes are not compared, since unequal values may collide.
    plain.text = std::nullopt;
    EXPECT_NE(dotless, plain);
}

} // namespace
} // namespace tavlo
