// How the reader of key grabs answers each key event: shortcut holds, and the frozen events of
// interception grabs, whose answer decides whether a stroke reaches the focused window.
#include "Platform/Desktop/KeyGrabRouter.h"

#include <gtest/gtest.h>

#include <set>

namespace tavlo {
namespace {

using Answer = KeyGrabRouter::Answer;
using Decision = KeyGrabRouter::Decision;
using Report = KeyGrabRouter::Report;

// X keycodes are the evdev codes plus 8: V is 47 in evdev and 55 here.
constexpr std::uint8_t vKey = 55;
constexpr std::uint8_t cKey = 54;
constexpr std::uint8_t aKey = 38;
// These are the bits of the X event state: 1 is Shift, 4 is Control and 8 is Mod1, where Alt
// usually sits.
constexpr std::uint16_t ctrlMask = 4;
constexpr std::uint16_t ctrlAltMask = 4 | 8;
constexpr std::uint16_t shiftMask = 1;

// A key event and the decision it must get; `ours` marks a stroke the program posted.
struct Step {
    const char* name;
    bool isPress;
    std::uint8_t keycode;
    // X reports the modifiers as they were just before the event, so the release of Alt itself
    // still carries Alt's bit and only the event after it lacks it.
    std::uint16_t state;
    bool ours;
    Decision expected;
};

// All steps go through one router in order, so each expected decision depends on the hold that the
// earlier steps left behind. The caller owns the claims counter and sets it to zero.
void play(KeyGrabRouter& router, const std::vector<Step>& steps, std::size_t& claims)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The router calls this only when it needs to know whose stroke an event is. Counting the
        // calls shows whether it asked, and the two checks show that it asked about the event at
        // hand.
        const auto isOurs = [&](std::uint8_t keycode, bool isPress) {
            ++claims;
            EXPECT_EQ(keycode, step.keycode);
            EXPECT_EQ(isPress, step.isPress);
            return step.ours;
        };
        EXPECT_EQ(router.route(step.isPress, step.keycode, step.state, isOurs), step.expected);
    }
}

TEST(KeyGrabRouterTest, AShortcutReportsItsPressAndTheReleaseOfItsKeyAndDropsWhatComesBetween)
{
    KeyGrabRouter router;
    // The symbol stands on two keys, on the second at its Shift level.
    router.add(1, {{vKey, ctrlAltMask}, {cKey, ctrlAltMask | shiftMask}}, KeyGrabRouter::Mode::shortcut);
    std::size_t claims = 0;
    // The hold is ended by its keycode, not by the modifiers: the release of V arrives with Ctrl
    // alone, since Alt went first, and is still reported. A second release finds no hold and is
    // replayed. Each key needs its own mask, so C without Shift does not match.
    play(router,
         {
             {"press", true, vKey, ctrlAltMask, false, {Answer::none, Report{1, true}}},
             {"auto-repeat", true, vKey, ctrlAltMask, false, {}},
             {"another key while held", true, aKey, ctrlAltMask, false, {}},
             {"Alt let go first", false, 64, ctrlAltMask, false, {}},
             {"release", false, vKey, ctrlMask, false, {Answer::none, Report{1, false}}},
             {"a stray release", false, vKey, 0, false, {Answer::replay, std::nullopt}},
             {"another combination", true, vKey, ctrlMask, false, {Answer::replay, std::nullopt}},
             {"the other key of the symbol without its Shift", true, cKey, ctrlAltMask, false, {Answer::replay, std::nullopt}},
             {"the other key of the symbol", true, cKey, ctrlAltMask | shiftMask, false, {Answer::none, Report{1, true}}},
             {"its release", false, cKey, ctrlAltMask | shiftMask, false, {Answer::none, Report{1, false}}},
         },
         claims);
    EXPECT_EQ(claims, 0u) << "our notes are consumed only by frozen events";
}

TEST(KeyGrabRouterTest, AnInterceptionGrabPassesOurStrokesAndSwallowsTheUsersHold)
{
    KeyGrabRouter router;
    router.add(7, {{vKey, ctrlMask}}, KeyGrabRouter::Mode::interception);
    std::size_t claims = 0;
    // Before a hold, our stroke is replayed and reports nothing. The user's press starts a hold,
    // during which other events are stepped past in silence. Our stroke during a hold is replayed
    // as well, but ends the hold with a release report, so the next press counts as new.
    play(router,
         {
             {"our paste key", true, vKey, ctrlMask, true, {Answer::replay, std::nullopt}},
             {"the user's press", true, vKey, ctrlMask, false, {Answer::step, Report{7, true}}},
             {"its auto-repeat", true, vKey, ctrlMask, false, {Answer::step, std::nullopt}},
             {"another key while held", true, cKey, ctrlMask, false, {Answer::step, std::nullopt}},
             {"Ctrl let go first", false, 37, ctrlMask, false, {Answer::step, std::nullopt}},
             {"the release, which ended the grab in the server", false, vKey, 0, false, {Answer::none, Report{7, false}}},
             {"the next press", true, vKey, ctrlMask, false, {Answer::step, Report{7, true}}},
             {"our stroke while the user holds the key", true, vKey, ctrlMask, true, {Answer::replay, Report{7, false}}},
             {"after the hold ended, a press again", true, vKey, ctrlMask, false, {Answer::step, Report{7, true}}},
         },
         claims);
    // There are nine steps and nine questions: the router asks about releases and other keys too,
    // not just about presses of V.
    EXPECT_EQ(claims, 9u);
    // The last step left grab 7 held, which is what the first remove answers; the second finds no
    // such grab.
    EXPECT_TRUE(router.remove(7)) << "ungrabbing the held grab frees the keyboard";
    EXPECT_FALSE(router.remove(7));
}

TEST(KeyGrabRouterTest, AnEventOfNoKnownGrabIsReplayedSoTheKeyboardNeverStaysFrozen)
{
    KeyGrabRouter router;
    router.add(1, {{vKey, ctrlMask}}, KeyGrabRouter::Mode::interception);
    // Once its grab is removed, the press below matches nothing the router knows, yet it still
    // needs an answer that thaws the keyboard.
    router.remove(1);
    std::size_t claims = 0;
    play(router, {{"a press of a removed grab", true, vKey, ctrlMask, false, {Answer::replay, std::nullopt}}}, claims);
}

} // namespace
} // namespace tavlo
