// An organization sheet or editor the controller can ask for. A host that presents such requests
// itself installs the controller's `organizationPresenter`; the standard panel shows them itself.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/SnippetID.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

struct OrganizationRequest {
    // A pinboard that will hold these clips.
    struct NewPinboard {
        std::vector<ClipID> clips;
        bool operator==(const NewPinboard&) const = default;
    };
    struct NewSmartPinboard {
        bool operator==(const NewSmartPinboard&) const = default;
    };
    // The rules of this smart pinboard.
    struct EditRules {
        PinboardID board;
        bool operator==(const EditRules&) const = default;
    };
    // A snippet, prefilled with the body when given.
    struct NewSnippet {
        std::optional<std::string> body;
        bool operator==(const NewSnippet&) const = default;
    };
    // The Fill In form of this snippet.
    struct FillIn {
        SnippetID snippet;
        bool operator==(const FillIn&) const = default;
    };

    std::variant<NewPinboard, NewSmartPinboard, EditRules, NewSnippet, FillIn> request;

    bool operator==(const OrganizationRequest&) const = default;
};

} // namespace tavlo
