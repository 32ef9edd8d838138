// The names of global hotkey actions in the settings window: the text key of each action without
// a payload, the finished title of any action, the order of the global hotkey rows, and the
// kinds by which the per-item shortcut table filters.
#pragma once

#include "TavloDomain/HotkeyAction.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {
class Locale;
struct ClipSummary;
struct Snippet;
struct Pinboard;
struct TransformChain;
} // namespace tavlo

namespace tavlo::settingsui {

class SettingsContext;

// What a title reads of the application: the panel's current results, the snippets, pinboards
// and chains, and a transform's title.
struct HotkeyTitleSources {
    std::vector<ClipSummary> clips;
    std::vector<Snippet> snippets;
    std::vector<Pinboard> pinboards;
    std::vector<TransformChain> chains;
    std::function<std::string(const TransformID&)> transformTitle;

    static HotkeyTitleSources of(const SettingsContext& context);
};

class HotkeyTitles {
public:
    HotkeyTitles() = delete;

    enum class ItemKind { all, clips, snippets, pinboards, chains, transforms };
    static std::span<const ItemKind> allItemKinds();
    static std::string_view rawValue(ItemKind kind);
    static std::optional<ItemKind> itemKindFromRawValue(std::string_view rawValue);
    static std::string titleKey(ItemKind kind);

    // The eighteen actions without a payload, then pasting recent clips 1 to 10.
    static std::span<const HotkeyAction> globalActions();
    // "settings.hotkey." and the case name for an action without a payload; none for the others.
    static std::optional<std::string> titleKey(const HotkeyAction& action);
    // A clip's title names it in full; otherwise its preview gives the first this many characters.
    static constexpr std::size_t previewCharacters = 40;

    // The finished title, reading the models now (main thread).
    static std::string title(const HotkeyAction& action, const SettingsContext& context, const Locale& locale);
    static std::string title(const HotkeyAction& action, const HotkeyTitleSources& sources, const Locale& locale);
};

} // namespace tavlo::settingsui
