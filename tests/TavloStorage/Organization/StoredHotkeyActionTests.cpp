// The action texts of hotkey binding rows, written and read back.
#include "TavloStorage/StoredHotkeyAction.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

const UUID target = *UUID::parse("0190D0E2-79B0-7CC3-98C4-DC0C0C07398F");

TEST(StoredHotkeyAction, PayloadsGoIntoTheTextOrTheTargetColumn)
{
    struct Case {
        HotkeyAction action;
        std::string text;
        UUID target;
    };
    const Case cases[] = {
        {HotkeyAction(HotkeyAction::Case::togglePanel), "togglePanel", UUID()},
        {HotkeyAction(HotkeyAction::Case::panicWipe), "panicWipe", UUID()},
        {HotkeyAction::pasteRecent(3), "pasteRecent.3", UUID()},
        {HotkeyAction::pasteRecent(12), "pasteRecent.12", UUID()},
        {HotkeyAction::runTransform(TransformID{"case.upper"}), "runTransform.case.upper", UUID()},
        {HotkeyAction::pasteClip(ClipID(target)), "pasteClip", target},
        {HotkeyAction::pasteSnippet(SnippetID(target)), "pasteSnippet", target},
        {HotkeyAction::openPinboard(PinboardID(target)), "openPinboard", target},
        {HotkeyAction::runChain(TransformChainID(target)), "runChain", target},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        StoredHotkeyAction stored = StoredHotkeyAction::encode(expected.action);
        EXPECT_EQ(stored.action, expected.text);
        EXPECT_EQ(stored.target, expected.target);
    }
}

TEST(StoredHotkeyAction, ReadsOnlyTextsThatNameAnAction)
{
    const std::pair<std::string_view, std::optional<HotkeyAction>> cases[] = {
        {"openHistory", HotkeyAction(HotkeyAction::Case::openHistory)},
        {"pasteClip", HotkeyAction::pasteClip(ClipID(target))},
        {"runChain", HotkeyAction::runChain(TransformChainID(target))},
        {"pasteRecent.1", HotkeyAction::pasteRecent(1)},
        {"pasteRecent.10", HotkeyAction::pasteRecent(10)},
        {"pasteRecent.+4", HotkeyAction::pasteRecent(4)},
        {"pasteRecent.0", std::nullopt},
        {"pasteRecent.11", std::nullopt},
        {"pasteRecent.-2", std::nullopt},
        {"pasteRecent.x", std::nullopt},
        {"pasteRecent.", std::nullopt},
        {"pasteRecent.99999999999999999999", std::nullopt},
        {"pasteRecent", std::nullopt},
        {"runTransform.case.upper", HotkeyAction::runTransform(TransformID{"case.upper"})},
        {"runTransform.", std::nullopt},
        {"TogglePanel", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StoredHotkeyAction::decode(text, target), expected);
    }
}

} // namespace
} // namespace tavlo
