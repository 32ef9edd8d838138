// Which strokes surround a synthesised key, given the modifier keys the user holds.
#include "Platform/Desktop/XTestModifierPlan.h"
#include "Platform/Desktop/XkbKeyCodes.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Compares the strokes planned before and after a synthesised key with hand-written lists, case by
// case. Each case passes its wanted keys and a KeyboardModifierState built by holding() to
// XTestModifierPlan::make, then checks both lists whole, so the order of strokes counts as much as
// their presence.
constexpr std::uint32_t ctrl = XkbKeyCodes::leftControl;
constexpr std::uint32_t rightCtrl = 97;
constexpr std::uint32_t shiftKey = XkbKeyCodes::leftShift;
constexpr std::uint32_t alt = XkbKeyCodes::leftAlt;
constexpr std::uint32_t super = XkbKeyCodes::leftSuper;
constexpr std::uint32_t capsLock = 58;

// The modifier map of the usual evdev keymap, with the given keys down.
KeyboardModifierState holding(std::vector<std::uint32_t> held)
{
    // Both Control keys stand in row 2, which is how a held right Ctrl can satisfy a wanted left
    // Ctrl without any stroke.
    return {{{shiftKey, 0}, {capsLock, KeyboardModifierState::lockRow}, {ctrl, 2}, {rightCtrl, 2}, {alt, 3}, {super, 6}}, std::move(held)};
}

XTestKeyStroke down(std::uint32_t key)
{
    return {key, true};
}
XTestKeyStroke up(std::uint32_t key)
{
    return {key, false};
}

TEST(XTestModifierPlanTest, CarriesExactlyTheWantedModifiersAndGivesBackTheUsersKeys)
{
    struct Case {
        const char* name;
        std::vector<std::uint32_t> wanted;
        std::vector<std::uint32_t> held;
        std::vector<XTestKeyStroke> before;
        std::vector<XTestKeyStroke> after;
    };
    // Unwanted held keys go up before missing ones go down, and afterwards the added keys are
    // released before the lifted ones return. With Alt held and Ctrl wanted: Alt up, Ctrl down,
    // the key, Ctrl up, Alt down.
    const std::vector<Case> cases{
        {"nothing held", {ctrl}, {}, {down(ctrl)}, {up(ctrl)}},
        {"the hotkey's Ctrl and Alt held", {ctrl}, {ctrl, alt}, {up(alt)}, {down(alt)}},
        {"only Alt held", {ctrl}, {alt}, {up(alt), down(ctrl)}, {up(ctrl), down(alt)}},
        {"the right Ctrl provides Control", {ctrl}, {rightCtrl}, {}, {}},
        {"Caps Lock is a lock, left alone", {ctrl}, {capsLock}, {down(ctrl)}, {up(ctrl)}},
        {"two wanted, one held", {ctrl, shiftKey}, {shiftKey, super}, {up(super), down(ctrl)}, {up(ctrl), down(super)}},
        {"typing lifts everything held", {}, {ctrl, shiftKey}, {up(ctrl), up(shiftKey)}, {down(ctrl), down(shiftKey)}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const XTestModifierPlan plan = XTestModifierPlan::make(testCase.wanted, holding(testCase.held));
        EXPECT_EQ(plan.before, testCase.before);
        EXPECT_EQ(plan.after, testCase.after);
    }
}

} // namespace
} // namespace tavlo
