// Hotkey actions and key combinations: their coded forms, equality and use as map keys.
#include "JSONTesting.h"

#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"

#include <string>
#include <unordered_map>

namespace tavlo {
namespace {

using testing::decoded;
using testing::decodingError;
using testing::expectDecodingFailures;
using testing::expectGoldenRoundTrip;
using testing::sampleUUID;
using Kind = JSONDecodingError::Kind;
using Case = HotkeyAction::Case;

// This is the coded form of sampleUUID, in the upper case that encoding writes, so it has to
// change together with that constant.
constexpr std::string_view sampleIdentifier = R"({"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"})";

TEST(HotkeyAction, EveryPayloadFormHasItsGoldenJSON)
{
    // The value of an action sits under the member "_0", and here that value is itself an object
    // holding the uuid.
    const std::string identifierPayload = "{\"_0\":" + std::string(sampleIdentifier) + "}";
    struct Golden {
        HotkeyAction action;
        std::string json;
    };
    // An action without a value still writes an empty object under its name. The four identifier
    // actions share one payload, so only the outer name tells a clip from a snippet, a pinboard or
    // a chain. A TransformID is coded as bare text, so runTransform has no uuid object.
    const Golden goldens[] = {
        {HotkeyAction(Case::togglePanel), R"({"togglePanel":{}})"},
        {HotkeyAction(Case::panicWipe), R"({"panicWipe":{}})"},
        {HotkeyAction::pasteRecent(3), R"({"pasteRecent":{"_0":3}})"},
        {HotkeyAction::pasteClip(ClipID(sampleUUID)), R"({"pasteClip":)" + identifierPayload + "}"},
        {HotkeyAction::pasteSnippet(SnippetID(sampleUUID)), R"({"pasteSnippet":)" + identifierPayload + "}"},
        {HotkeyAction::openPinboard(PinboardID(sampleUUID)), R"({"openPinboard":)" + identifierPayload + "}"},
        {HotkeyAction::runChain(TransformChainID(sampleUUID)), R"({"runChain":)" + identifierPayload + "}"},
        {HotkeyAction::runTransform(TransformID{"case.upper"}), R"({"runTransform":{"_0":"case.upper"}})"},
    };
    for (const auto& golden : goldens) {
        SCOPED_TRACE(golden.json);
        expectGoldenRoundTrip(golden.action, golden.json);
    }
}

TEST(HotkeyAction, DecodingIgnoresWhatNamesNoCase)
{
    // Extra members are ignored both inside the payload and beside the action. They would not be
    // written back, so these texts are only decoded and not sent through the golden round trip.
    EXPECT_EQ(decoded<HotkeyAction>(R"({"togglePanel":{"_0":5,"x":1}})"), HotkeyAction(Case::togglePanel));
    EXPECT_EQ(decoded<HotkeyAction>(R"({"togglePanel":{},"comment":"x"})"), HotkeyAction(Case::togglePanel));
    EXPECT_EQ(decoded<HotkeyAction>(R"({"pasteRecent":{"_0":2,"_1":9}})"), HotkeyAction::pasteRecent(2));
}

TEST(HotkeyAction, RejectsObjectsThatAreNotExactlyOneAction)
{
    // A member that names no case is skipped, so the first row fails only because openShelf is a
    // case as well as togglePanel. No known name at all fails in the same way as two. Once the
    // action is found, a missing "_0" is keyNotFound, a value of the wrong JSON type is
    // typeMismatch, and a string that is no UUID is dataCorrupted.
    expectDecodingFailures<HotkeyAction>({
        {R"({"togglePanel":{},"openShelf":{}})", Kind::typeMismatch},
        {R"({"comment":{}})", Kind::typeMismatch},
        {R"({})", Kind::typeMismatch},
        {R"({"togglePanel":true})", Kind::typeMismatch},
        {R"({"pasteRecent":{}})", Kind::keyNotFound},
        {R"({"pasteRecent":{"_0":"3"}})", Kind::typeMismatch},
        {R"({"pasteClip":{"_0":{"uuid":"nope"}}})", Kind::dataCorrupted},
        {R"("togglePanel")", Kind::typeMismatch},
    });
    EXPECT_EQ(decodingError<HotkeyAction>(R"({"togglePanel":{},"openShelf":{}})")->description(),
              "Invalid number of keys found, expected one.");
}

TEST(HotkeyAction, TargetsMakeDistinctMapKeys)
{
    // The clip and pinboard keys hold the same UUID, so they stay apart only if equality looks at
    // the action's case as well as its value. The two pasteRecent keys test the opposite, with one
    // case and different values.
    std::unordered_map<HotkeyAction, int> bindings;
    bindings[HotkeyAction::pasteRecent(1)] = 1;
    bindings[HotkeyAction::pasteRecent(2)] = 2;
    bindings[HotkeyAction::pasteClip(ClipID(sampleUUID))] = 3;
    bindings[HotkeyAction::openPinboard(PinboardID(sampleUUID))] = 4;
    bindings[HotkeyAction(Case::togglePanel)] = 5;
    EXPECT_EQ(bindings.size(), 5u);
    EXPECT_EQ(bindings.at(HotkeyAction::pasteRecent(2)), 2);
    EXPECT_NE(HotkeyAction::pasteClip(ClipID(sampleUUID)), HotkeyAction::pasteClip(ClipID(UUID())));
}

TEST(KeyCombo, ModifiersAreBitFlagsOverTheirRawValue)
{
    using Modifiers = KeyCombo::Modifiers;
    // Command is 256 and shift 512, which add up to 768. Option adds 2048 and control 4096, giving
    // 6912.
    EXPECT_EQ((Modifiers{Modifiers::command, Modifiers::shift}).rawValue, 768u);
    EXPECT_EQ((Modifiers{Modifiers::command, Modifiers::shift, Modifiers::option, Modifiers::control}).rawValue, 6912u);
    Modifiers held{Modifiers::command, Modifiers::option};
    EXPECT_TRUE(held.contains(Modifiers::option));
    // With several flags, contains asks for all of them: command is held but shift is not, so the
    // answer is false.
    EXPECT_FALSE(held.contains(Modifiers::command | Modifiers::shift));
    EXPECT_TRUE(Modifiers(Modifiers::command).isSubset(held));
    EXPECT_TRUE(held.isDisjoint(Modifiers::shift | Modifiers::control));
    EXPECT_EQ(held.subtracting(Modifiers::command), Modifiers::option);
    // Exclusive or matches subtracting here only because command is held; it would add a flag that
    // was not.
    EXPECT_EQ((held ^ Modifiers::command), Modifiers::option);
    held.remove(Modifiers::option);
    // Removing option leaves 256, and inserting the raw bit 1 gives 257, so bits outside the four
    // flags used above are kept.
    held.insert(Modifiers(1));
    EXPECT_EQ(held.rawValue, 257u);
    EXPECT_TRUE(Modifiers().isEmpty());
}

TEST(KeyCombo, CodesItsKeyAndRawModifiers)
{
    expectGoldenRoundTrip(KeyCombo{9, KeyCombo::Modifiers{KeyCombo::Modifiers::command, KeyCombo::Modifiers::shift}},
                          R"({"keyCode":9,"modifiers":768})");
    expectGoldenRoundTrip(KeyCombo{0, KeyCombo::Modifiers(1)}, R"({"keyCode":0,"modifiers":1})");
    // This is the largest 32-bit unsigned key code; the failing list below tries the next number,
    // 4294967296.
    expectGoldenRoundTrip(KeyCombo{4294967295u, KeyCombo::Modifiers()}, R"({"keyCode":4294967295,"modifiers":0})");
    expectGoldenRoundTrip(KeyCombo::Modifiers::control, "4096");
    EXPECT_EQ(decoded<KeyCombo>(R"({"keyCode":9,"modifiers":0,"extra":true})"), (KeyCombo{9, {}}));

    // Both members are required, so a combination without modifiers has to say 0. A number that is
    // negative, too large or fractional has the right JSON type but cannot be held, which makes it
    // dataCorrupted and not typeMismatch.
    expectDecodingFailures<KeyCombo>({
        {R"({"modifiers":256})", Kind::keyNotFound},
        {R"({"keyCode":9})", Kind::keyNotFound},
        {R"({"keyCode":-1,"modifiers":0})", Kind::dataCorrupted},
        {R"({"keyCode":4294967296,"modifiers":0})", Kind::dataCorrupted},
        {R"({"keyCode":9,"modifiers":1.5})", Kind::dataCorrupted},
    });
}

} // namespace
} // namespace tavlo
