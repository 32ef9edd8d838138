// The condition of a smart pinboard: a tree whose inner nodes combine conditions (all, any, not) and
// whose leaves each test one property of a clip.
//
// The type only holds the tree; the search subsystem evaluates it. Nodes are immutable and shared, so
// copying a rule costs one reference count however deep it is. Nothing is simplified or validated:
// not(not(a)), a one-element all, empty lists, empty strings and negative sizes or durations all stay
// as built and survive the JSON form, which is the contract between the pinboard store, search, the
// rule editor and the command channel: {"kind":{"_0":"image"}}, {"pinned":{}},
// {"all":{"_0":[...]}}; durations are [upper 64 bits signed, lower 64 bits unsigned] attoseconds.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/FacetKind.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/TagID.h"
#include "TavloSupport/Timestamp.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

class SmartRule {
public:
    // The case index orders the JSON keys' table and feeds the hash.
    enum class Case {
        all, // every rule of the list matches; an empty list matches every clip
        any, // at least one matches; an empty list matches no clip
        not_, // the rule does not match
        kind, // the clip's content kind
        facet, // the clip has a facet of this kind
        app, // the source application's bundle identifier, exactly
        text, // a full-text query over the clip's index
        newerThan, // created at or after now minus the duration
        tag, // carries this live tag
        pinned,
        pinboard, // member of a manual pinboard, or matched by a smart one's rule
        title, // the title contains the text
        note, // the note contains the text
        sourceURL, // the source URL contains the text
        largerThan, // byte size at least this
        smallerThan, // byte size at most this
        locked,
        edited,
        matchesRegex, // a clip that is not sensitive whose title, note or preview matches
        olderThan, // created before now minus the duration
        createdAfter, // created at or after the time
        createdBefore, // created before the time
    };

    static SmartRule all(std::vector<SmartRule> rules);
    static SmartRule any(std::vector<SmartRule> rules);
    static SmartRule not_(SmartRule rule);
    static SmartRule kind(ContentKind kind);
    static SmartRule facet(FacetKind kind);
    static SmartRule app(std::string bundleID);
    static SmartRule text(std::string query);
    static SmartRule newerThan(Duration age);
    static SmartRule tag(TagID tag);
    static SmartRule pinned();
    static SmartRule pinboard(PinboardID pinboard);
    static SmartRule title(std::string text);
    static SmartRule note(std::string text);
    static SmartRule sourceURL(std::string text);
    static SmartRule largerThan(std::int64_t bytes);
    static SmartRule smallerThan(std::int64_t bytes);
    static SmartRule locked();
    static SmartRule edited();
    static SmartRule matchesRegex(std::string pattern);
    static SmartRule olderThan(Duration age);
    static SmartRule createdAfter(Timestamp time);
    static SmartRule createdBefore(Timestamp time);

    // The case name, as the JSON form spells it ("not" for `not_`).
    static std::string_view caseName(Case ruleCase);

    Case ruleCase() const;
    // Each accessor below belongs to the cases named beside it; asking another case is a
    // programming error.
    const std::vector<SmartRule>& rules() const; // all, any
    const SmartRule& operand() const; // not_
    ContentKind contentKind() const; // kind
    FacetKind facetKind() const; // facet
    const std::string& string() const; // app, text, title, note, sourceURL, matchesRegex
    Duration age() const; // newerThan, olderThan
    TagID tagID() const; // tag
    PinboardID pinboardID() const; // pinboard
    std::int64_t byteCount() const; // largerThan, smallerThan
    Timestamp time() const; // createdAfter, createdBefore

    // Same case and equal payloads; lists element by element in order.
    bool operator==(const SmartRule& other) const;

private:
    struct Node;
    SmartRule() = default;
    // Instantiated only beside the node's definition.
    template <typename Payload> static SmartRule make(Case ruleCase, Payload payload);
    const Node& node(Case expected) const;
    const Node& node(Case expected, Case alternative) const;

    std::shared_ptr<const Node> node_;
};

void to_json(nlohmann::json& json, const SmartRule& rule);
SmartRule from_json(const nlohmann::json& json, JSONTag<SmartRule>);

} // namespace tavlo

template <> struct std::hash<tavlo::SmartRule> {
    std::size_t operator()(const tavlo::SmartRule& rule) const noexcept;
};
