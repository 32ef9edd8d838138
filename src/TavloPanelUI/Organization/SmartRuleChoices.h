// The options of a rule row's choice menus, and the menu's label, computed from the models each
// time the row is drawn:
// - apps: the distinct source apps of the panel's current results in first-seen order (clips
//   without one skipped), then every chosen app none of them has; named by the first result's
//   display name, else by the bundle identifier;
// - tags: the organization's tags in order, then chosen ids that name no tag, named "#" + name,
//   or "#" alone;
// - pinboards: the organization's pinboards in order except the board being edited, then chosen
//   ids that name no pinboard at all, named by name, or "?". A rule naming the edited board keeps
//   it and its label names it, though the menu does not offer it.
// The label lists the chosen entries' names in the row's order, joined by ", ", or "Choose…"
// (the catalogue's text) when nothing is chosen.
#pragma once

#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/Tag.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo::SmartRuleChoices {

template <typename Id> struct Choice {
    Id id;
    std::string name;
    bool operator==(const Choice&) const = default;
};

std::vector<Choice<std::string>> apps(const std::vector<ClipSummary>& results, const std::vector<std::string>& chosen);
std::vector<Choice<TagID>> tags(const std::vector<Tag>& tags, const std::vector<TagID>& chosen);
std::vector<Choice<PinboardID>> pinboards(const std::vector<Pinboard>& pinboards, const std::vector<PinboardID>& chosen,
                                          const std::optional<PinboardID>& editedBoard);

std::string appName(const std::vector<ClipSummary>& results, const std::string& bundleID);
std::string tagName(const std::vector<Tag>& tags, const TagID& tag);
std::string pinboardName(const std::vector<Pinboard>& pinboards, const PinboardID& board);

// The names of `chosen`, in its order.
template <typename Id, typename Name> std::string label(const std::vector<Id>& chosen, Name name, const std::string& nothingChosen)
{
    if (chosen.empty())
        return nothingChosen;
    std::string text;
    for (const Id& id : chosen)
        text += (text.empty() ? "" : ", ") + name(id);
    return text;
}

} // namespace tavlo::SmartRuleChoices
