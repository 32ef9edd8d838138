/*
 * Builds the option lists of a rule row's menus and turns single ids into names. The list
 * functions take entries from the models first and then add chosen ids that the models cannot
 * name. The name functions fall back to the same placeholders as the lists, so a label and its
 * menu agree. Nothing is kept between calls.
 */
#include "TavloPanelUI/Organization/SmartRuleChoices.h"

#include <algorithm>

namespace tavlo::SmartRuleChoices {
namespace {

// Appends each chosen id the options do not hold yet, in the row's order, named `name`.
template <typename Id, typename Name> void appendMissing(std::vector<Choice<Id>>& options, const std::vector<Id>& chosen, Name name)
{
    // The options grow during the loop, so an id chosen twice is added once.
    for (const Id& id : chosen) {
        if (std::ranges::none_of(options, [&](const Choice<Id>& option) { return option.id == id; }))
            options.push_back({id, name(id)});
    }
}

} // namespace

std::vector<Choice<std::string>> apps(const std::vector<ClipSummary>& results, const std::vector<std::string>& chosen)
{
    std::vector<Choice<std::string>> options;
    for (const ClipSummary& clip : results) {
        if (!clip.sourceApp)
            continue;
        // The first clip of an app supplies its name, and appName() also stops at the first match,
        // so both give the same one.
        if (std::ranges::none_of(options, [&](const auto& option) { return option.id == clip.sourceApp->bundleID; }))
            options.push_back({clip.sourceApp->bundleID, clip.sourceApp->displayName});
    }
    appendMissing(options, chosen, [](const std::string& bundleID) { return bundleID; });
    return options;
}

std::string appName(const std::vector<ClipSummary>& results, const std::string& bundleID)
{
    const auto found =
        std::ranges::find_if(results, [&](const ClipSummary& clip) { return clip.sourceApp && clip.sourceApp->bundleID == bundleID; });
    return found == results.end() ? bundleID : found->sourceApp->displayName;
}

std::string tagName(const std::vector<Tag>& tags, const TagID& tag)
{
    const auto found = std::ranges::find(tags, tag, &Tag::id);
    return found == tags.end() ? "#" : "#" + found->name;
}

std::string pinboardName(const std::vector<Pinboard>& pinboards, const PinboardID& board)
{
    const auto found = std::ranges::find(pinboards, board, &Pinboard::id);
    return found == pinboards.end() ? "?" : found->name;
}

std::vector<Choice<TagID>> tags(const std::vector<Tag>& tags, const std::vector<TagID>& chosen)
{
    std::vector<Choice<TagID>> options;
    for (const Tag& tag : tags)
        options.push_back({tag.id, "#" + tag.name});
    appendMissing(options, chosen, [](const TagID&) { return std::string("#"); });
    return options;
}

std::vector<Choice<PinboardID>> pinboards(const std::vector<Pinboard>& pinboards, const std::vector<PinboardID>& chosen,
                                          const std::optional<PinboardID>& editedBoard)
{
    std::vector<Choice<PinboardID>> options;
    for (const Pinboard& board : pinboards) {
        // An empty `editedBoard` equals no id, so every board is then offered.
        if (board.id != editedBoard)
            options.push_back({board.id, board.name});
    }
    // appendMissing() would put the edited board back, since it is absent from the options. With
    // boards A and B, B edited and B and X chosen, the result is A and then X as "?". The `listed`
    // test keeps a repeated X from appearing twice.
    for (const PinboardID& id : chosen) {
        const bool named = std::ranges::find(pinboards, id, &Pinboard::id) != pinboards.end();
        const bool listed = std::ranges::find(options, id, &Choice<PinboardID>::id) != options.end();
        if (!named && !listed)
            options.push_back({id, "?"});
    }
    return options;
}

} // namespace tavlo::SmartRuleChoices
