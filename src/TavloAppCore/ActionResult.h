// The outcome of an action a user or an automation client started: it ended in a paste attempt
// (pasted or only copied, and why), it failed with an issue, or it finished without a paste.
// Equal when the case and its payload are equal.
#pragma once

#include "TavloAppCore/UserFacingIssue.h"
#include "TavloDomain/PasteOutcome.h"

#include <variant>

namespace tavlo {

struct ActionResult {
    struct Pasted {
        PasteOutcome outcome;
        bool operator==(const Pasted&) const = default;
    };
    struct Failed {
        UserFacingIssue issue;
        bool operator==(const Failed&) const = default;
    };
    struct Done {
        bool operator==(const Done&) const = default;
    };

    std::variant<Pasted, Failed, Done> result;

    static ActionResult pasted(PasteOutcome outcome) { return {Pasted{outcome}}; }
    static ActionResult failed(UserFacingIssue issue) { return {Failed{std::move(issue)}}; }
    static ActionResult done() { return {Done{}}; }

    bool isDone() const { return std::holds_alternative<Done>(result); }
    // The issue of a failed result; null for the other cases.
    const UserFacingIssue* failure() const
    {
        const auto* failed = std::get_if<Failed>(&result);
        return failed ? &failed->issue : nullptr;
    }

    bool operator==(const ActionResult&) const = default;
};

} // namespace tavlo
