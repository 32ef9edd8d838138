// Writing and reading the action text of hotkey binding rows.
#include "TavloStorage/StoredHotkeyAction.h"

#include "TavloSupport/DecimalInteger.h"

#include <cstdint>
#include <type_traits>
#include <variant>

namespace tavlo {

namespace {

// encode builds its text from HotkeyAction::caseName, so these prefixes and the literals in decode
// must keep the same spelling, or stored rows no longer read back.
constexpr std::string_view pasteRecentPrefix = "pasteRecent.";
constexpr std::string_view runTransformPrefix = "runTransform.";

std::optional<HotkeyAction> decodeWithoutPayload(std::string_view text)
{
    // The walk needs the cases numbered from 0 without gaps and runTransform to be the last; a
    // case added after it would not be found here.
    for (int index = 0; index <= static_cast<int>(HotkeyAction::Case::runTransform); ++index) {
        auto actionCase = static_cast<HotkeyAction::Case>(index);
        // Cases that carry a target are passed over, so that decode can attach the payload or
        // reject a text that lacks it.
        if (!HotkeyAction::carriesTarget(actionCase) && HotkeyAction::caseName(actionCase) == text)
            return HotkeyAction(actionCase);
    }
    return std::nullopt;
}

} // namespace

StoredHotkeyAction StoredHotkeyAction::encode(const HotkeyAction& action)
{
    std::string text(HotkeyAction::caseName(action.actionCase()));
    return std::visit(
        [&](const auto& target) -> StoredHotkeyAction {
            using Target = std::decay_t<decltype(target)>;
            // The payload's type alone chooses the stored form. The last branch takes whatever
            // type remains, so a new payload type must offer uuid() or get a branch of its own,
            // otherwise this does not compile.
            if constexpr (std::is_same_v<Target, std::monostate>)
                return {std::move(text), UUID()};
            else if constexpr (std::is_same_v<Target, std::int64_t>)
                return {text + "." + std::to_string(target), UUID()};
            else if constexpr (std::is_same_v<Target, TransformID>)
                return {text + "." + target.rawValue, UUID()};
            else
                return {std::move(text), target.uuid()};
        },
        action.target());
}

std::optional<HotkeyAction> StoredHotkeyAction::decode(std::string_view action, const UUID& target)
{
    // For these actions the row's target is ignored, whatever it holds.
    if (std::optional<HotkeyAction> plain = decodeWithoutPayload(action))
        return plain;
    if (action == "pasteSnippet")
        return HotkeyAction::pasteSnippet(SnippetID(target));
    if (action == "pasteClip")
        return HotkeyAction::pasteClip(ClipID(target));
    if (action == "openPinboard")
        return HotkeyAction::openPinboard(PinboardID(target));
    if (action == "runChain")
        return HotkeyAction::runChain(TransformChainID(target));
    if (action.starts_with(pasteRecentPrefix)) {
        // "pasteRecent.3" leaves "3" and gives position 3; "pasteRecent.11" parses but fails the
        // range test and falls through to none.
        std::optional<std::int64_t> position = decimalInteger(action.substr(pasteRecentPrefix.size()));
        if (position && *position >= 1 && *position <= 10)
            return HotkeyAction::pasteRecent(*position);
    }
    // Only the first full stop separates: "runTransform.case.upper" yields the identifier
    // "case.upper". The size test turns away a bare "runTransform.", which would name an empty
    // identifier.
    if (action.starts_with(runTransformPrefix) && action.size() > runTransformPrefix.size())
        return HotkeyAction::runTransform(TransformID{std::string(action.substr(runTransformPrefix.size()))});
    return std::nullopt;
}

} // namespace tavlo
