// The nodes of smart rules, their equality, hashing and JSON form.
#include "TavloDomain/SmartRule.h"

#include "TavloDomain/DurationHash.h"
#include "TavloDomain/HashCombiner.h"

#include <array>
#include <cassert>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

namespace tavlo {

namespace {

// Builds, reads, compares, hashes and serialises rule trees. The factories go through `make`,
// which puts a case and its payload into a shared constant node; the accessors read that node back
// after asserting that its case fits. `to_json` and the hash both walk a rule with `visitPayload`,
// while `from_json` turns a key into a case and calls the matching factory. The table must follow
// the enumeration's order, because the case's number is the position of its name in both
// directions: "not" stands at 2, the value of `not_`.
constexpr std::array<std::string_view, 22> smartRuleCaseNames{
    "all",    "any",    "not",          "kind",      "facet",        "app",           "text",       "newerThan",
    "tag",    "pinned", "pinboard",     "title",     "note",         "sourceURL",     "largerThan", "smallerThan",
    "locked", "edited", "matchesRegex", "olderThan", "createdAfter", "createdBefore",
};
// `createdBefore` is 21, so the table needs 22 names. Only the count is checked, not the order,
// and a case appended to the enumeration must take the place of `createdBefore` here.
static_assert(smartRuleCaseNames.size() == static_cast<std::size_t>(SmartRule::Case::createdBefore) + 1);

} // namespace

// Defined where SmartRule is already complete, so the variant can hold a rule by value. The
// recursion has a finite size because a rule is just a pointer to its own node.
struct SmartRule::Node {
    Case ruleCase;
    // The payload's type alone does not tell the case: six cases hold a string, and two each hold
    // a list, a duration, a byte count or a time.
    std::variant<std::monostate, std::vector<SmartRule>, SmartRule, ContentKind, FacetKind, std::string, Duration, TagID, PinboardID,
                 std::int64_t, Timestamp>
        payload;
};

// The payload's type is deduced from what the factory passes and selects the variant's
// alternative.
template <typename Payload> SmartRule SmartRule::make(Case ruleCase, Payload payload)
{
    // The private default constructor leaves the pointer null; the rule must get its node before
    // it leaves this function.
    SmartRule rule;
    rule.node_ = std::make_shared<const Node>(Node{ruleCase, std::move(payload)});
    return rule;
}

SmartRule SmartRule::all(std::vector<SmartRule> rules)
{
    return make(Case::all, std::move(rules));
}
SmartRule SmartRule::any(std::vector<SmartRule> rules)
{
    return make(Case::any, std::move(rules));
}
SmartRule SmartRule::not_(SmartRule rule)
{
    // Wraps the operand in a new node without looking at it, so `not_(not_(pinned()))` is a chain
    // of three nodes.
    return make(Case::not_, std::move(rule));
}
SmartRule SmartRule::kind(ContentKind kind)
{
    return make(Case::kind, kind);
}
SmartRule SmartRule::facet(FacetKind kind)
{
    return make(Case::facet, kind);
}
SmartRule SmartRule::app(std::string bundleID)
{
    return make(Case::app, std::move(bundleID));
}
SmartRule SmartRule::text(std::string query)
{
    return make(Case::text, std::move(query));
}
SmartRule SmartRule::newerThan(Duration age)
{
    return make(Case::newerThan, age);
}
SmartRule SmartRule::tag(TagID tag)
{
    return make(Case::tag, tag);
}
SmartRule SmartRule::pinned()
{
    // The monostate stands for "no payload". It compares equal to itself, so two such rules are
    // equal when their cases are.
    return make(Case::pinned, std::monostate());
}
SmartRule SmartRule::pinboard(PinboardID pinboard)
{
    return make(Case::pinboard, pinboard);
}
SmartRule SmartRule::title(std::string text)
{
    return make(Case::title, std::move(text));
}
SmartRule SmartRule::note(std::string text)
{
    return make(Case::note, std::move(text));
}
SmartRule SmartRule::sourceURL(std::string text)
{
    return make(Case::sourceURL, std::move(text));
}
SmartRule SmartRule::largerThan(std::int64_t bytes)
{
    return make(Case::largerThan, bytes);
}
SmartRule SmartRule::smallerThan(std::int64_t bytes)
{
    return make(Case::smallerThan, bytes);
}
SmartRule SmartRule::locked()
{
    return make(Case::locked, std::monostate());
}
SmartRule SmartRule::edited()
{
    return make(Case::edited, std::monostate());
}
SmartRule SmartRule::matchesRegex(std::string pattern)
{
    return make(Case::matchesRegex, std::move(pattern));
}
SmartRule SmartRule::olderThan(Duration age)
{
    return make(Case::olderThan, age);
}
SmartRule SmartRule::createdAfter(Timestamp time)
{
    return make(Case::createdAfter, time);
}
SmartRule SmartRule::createdBefore(Timestamp time)
{
    return make(Case::createdBefore, time);
}

std::string_view SmartRule::caseName(Case ruleCase)
{
    // The index is not range-checked, so the case must be a declared enumerator. The view refers
    // to a string literal and stays valid for the whole run.
    return smartRuleCaseNames[static_cast<std::size_t>(ruleCase)];
}

SmartRule::Case SmartRule::ruleCase() const
{
    // A rule that was moved from has a null pointer and may only be assigned to or destroyed.
    assert(node_);
    return node_->ruleCase;
}

const SmartRule::Node& SmartRule::node(Case expected) const
{
    return node(expected, expected);
}

// With assertions compiled out both parameters are unused, hence the attributes. Cases that share
// a payload type also share an accessor, so the accessor's `std::get` still throws
// `std::bad_variant_access` when the case is wrong.
const SmartRule::Node& SmartRule::node([[maybe_unused]] Case expected, [[maybe_unused]] Case alternative) const
{
    assert(node_);
    assert((node_->ruleCase == expected || node_->ruleCase == alternative) && "accessor of another case");
    return *node_;
}

// The reference points into the shared node and lives as long as some copy of the rule holds that
// node, so don't keep it from a temporary rule.
const std::vector<SmartRule>& SmartRule::rules() const
{
    return std::get<std::vector<SmartRule>>(node(Case::all, Case::any).payload);
}
const SmartRule& SmartRule::operand() const
{
    return std::get<SmartRule>(node(Case::not_).payload);
}
ContentKind SmartRule::contentKind() const
{
    return std::get<ContentKind>(node(Case::kind).payload);
}
FacetKind SmartRule::facetKind() const
{
    return std::get<FacetKind>(node(Case::facet).payload);
}
// Serves both directions of the age test; the caller needs `ruleCase()` to know which one is
// meant.
Duration SmartRule::age() const
{
    return std::get<Duration>(node(Case::newerThan, Case::olderThan).payload);
}
TagID SmartRule::tagID() const
{
    return std::get<TagID>(node(Case::tag).payload);
}
PinboardID SmartRule::pinboardID() const
{
    return std::get<PinboardID>(node(Case::pinboard).payload);
}
std::int64_t SmartRule::byteCount() const
{
    return std::get<std::int64_t>(node(Case::largerThan, Case::smallerThan).payload);
}
Timestamp SmartRule::time() const
{
    return std::get<Timestamp>(node(Case::createdAfter, Case::createdBefore).payload);
}

const std::string& SmartRule::string() const
{
    assert(node_);
    // Checks the payload's type instead of listing the six cases that hold a string.
    assert(std::holds_alternative<std::string>(node_->payload) && "accessor of another case");
    return std::get<std::string>(node_->payload);
}

bool SmartRule::operator==(const SmartRule& other) const
{
    // Copies share their node, so they compare equal here without a walk through the tree.
    if (node_ == other.node_)
        return true;
    // The case has to be compared too: `newerThan` and `olderThan` of one hour hold equal
    // payloads. Comparing the payloads comes back to this operator for an operand or for the rules
    // of a list.
    return node_->ruleCase == other.node_->ruleCase && node_->payload == other.node_->payload;
}

namespace {

// Hands the visitor the rule's payload through its accessor, or nothing for the cases that carry
// none, so the JSON form and the hash cannot disagree on which accessor a case reads.
template <typename Visitor> void visitPayload(const SmartRule& rule, Visitor&& visitor)
{
    using Case = SmartRule::Case;
    // There is no default branch, so a compiler that checks enumeration switches can point out a
    // new case. The visitor must return void and accept each payload type.
    switch (rule.ruleCase()) {
    case Case::all:
    case Case::any:
        return visitor(rule.rules());
    case Case::not_:
        return visitor(rule.operand());
    case Case::kind:
        return visitor(rule.contentKind());
    case Case::facet:
        return visitor(rule.facetKind());
    case Case::app:
    case Case::text:
    case Case::title:
    case Case::note:
    case Case::sourceURL:
    case Case::matchesRegex:
        return visitor(rule.string());
    case Case::newerThan:
    case Case::olderThan:
        return visitor(rule.age());
    case Case::tag:
        return visitor(rule.tagID());
    case Case::pinboard:
        return visitor(rule.pinboardID());
    case Case::largerThan:
    case Case::smallerThan:
        return visitor(rule.byteCount());
    case Case::createdAfter:
    case Case::createdBefore:
        return visitor(rule.time());
    case Case::pinned:
    case Case::locked:
    case Case::edited:
        // Calls the visitor without arguments, which is why the visitors below take a parameter
        // pack.
        return visitor();
    }
}

} // namespace

void to_json(nlohmann::json& json, const SmartRule& rule)
{
    const std::string_view name = SmartRule::caseName(rule.ruleCase());
    // The pack holds one payload or none: a `kind` rule passes its content kind, a `pinned` rule
    // passes just the name.
    visitPayload(rule, [&json, name](const auto&... payload) { writeCase(json, name, payload...); });
}

SmartRule from_json(const nlohmann::json& json, JSONTag<SmartRule>)
{
    using Case = SmartRule::Case;
    JSONCaseReader reader(json, smartRuleCaseNames);
    // The reader's index is a position in the name table and becomes the case by a plain cast:
    // "kind" at 3 gives `Case::kind`.
    switch (static_cast<Case>(reader.caseIndex())) {
    case Case::all:
        // The children are decoded before the factory runs, so a tree is built from its leaves
        // upwards.
        return SmartRule::all(reader.value<std::vector<SmartRule>>());
    case Case::any:
        return SmartRule::any(reader.value<std::vector<SmartRule>>());
    case Case::not_:
        return SmartRule::not_(reader.value<SmartRule>());
    case Case::kind:
        return SmartRule::kind(reader.value<ContentKind>());
    case Case::facet:
        return SmartRule::facet(reader.value<FacetKind>());
    case Case::app:
        return SmartRule::app(reader.value<std::string>());
    case Case::text:
        return SmartRule::text(reader.value<std::string>());
    case Case::newerThan:
        return SmartRule::newerThan(reader.value<Duration>());
    case Case::tag:
        return SmartRule::tag(reader.value<TagID>());
    case Case::pinned:
        return SmartRule::pinned();
    case Case::pinboard:
        return SmartRule::pinboard(reader.value<PinboardID>());
    case Case::title:
        return SmartRule::title(reader.value<std::string>());
    case Case::note:
        return SmartRule::note(reader.value<std::string>());
    case Case::sourceURL:
        return SmartRule::sourceURL(reader.value<std::string>());
    case Case::largerThan:
        return SmartRule::largerThan(reader.value<std::int64_t>());
    case Case::smallerThan:
        return SmartRule::smallerThan(reader.value<std::int64_t>());
    case Case::locked:
        return SmartRule::locked();
    case Case::edited:
        return SmartRule::edited();
    case Case::matchesRegex:
        return SmartRule::matchesRegex(reader.value<std::string>());
    case Case::olderThan:
        return SmartRule::olderThan(reader.value<Duration>());
    case Case::createdAfter:
        return SmartRule::createdAfter(reader.value<Timestamp>());
    case Case::createdBefore:
        return SmartRule::createdBefore(reader.value<Timestamp>());
    }
    assert(false && "every case is handled above");
    return SmartRule::pinned();
}

} // namespace tavlo

std::size_t std::hash<tavlo::SmartRule>::operator()(const tavlo::SmartRule& rule) const noexcept
{
    tavlo::HashCombiner hasher;
    // The case goes in first, so that `largerThan` and `smallerThan` of the same size feed the
    // hash differently.
    hasher.add(rule.ruleCase());
    // Folds over the pack and adds nothing for a case without payload. The node's address is not
    // used, so equal rules built separately hash alike.
    tavlo::visitPayload(rule, [&hasher](const auto&... payload) { (hasher.add(payload), ...); });
    return hasher.value();
}
