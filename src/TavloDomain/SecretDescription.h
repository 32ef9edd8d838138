// A detected secret: what kind it is and, optionally, a detail that qualifies the kind.
//
// A clip records its secret among its facets as a facet of kind `secret` whose value is
// "kind" or "kind:detail"; the previews read it back from there to title a masked clip.
#pragma once

#include "TavloDomain/Facet.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct SecretDescription {
    enum class Kind {
        apiKey,
        privateKey,
        creditCard,
        iban,
        jwt,
        password,
        seedPhrase,
        nationalID,
        highEntropySecret,
    };

    Kind kind;
    std::optional<std::string> detail;

    // The raw value of the kind, then ":" and the detail when there is a non-empty one.
    std::string facetValue() const;
    // The facet of kind `secret` that records this secret.
    Facet facet() const;
    // The secret a facet records: none unless the facet is a secret whose value starts with a kind's
    // exact raw value, alone or followed by ":" and the detail (which may hold further colons).
    static std::optional<SecretDescription> fromFacetValue(const Facet& facet);

    bool operator==(const SecretDescription&) const = default;
};

template <> struct RawValues<SecretDescription::Kind> {
    static constexpr std::array<std::string_view, 9> texts{
        "apiKey", "privateKey", "creditCard", "iban", "jwt", "password", "seedPhrase", "nationalID", "highEntropySecret",
    };
};

// {"kind": raw text, "detail": text}; "detail" is left out when absent.
void to_json(nlohmann::json& json, const SecretDescription& secret);
SecretDescription from_json(const nlohmann::json& json, JSONTag<SecretDescription>);

} // namespace tavlo

template <> struct std::hash<tavlo::SecretDescription> {
    std::size_t operator()(const tavlo::SecretDescription& secret) const noexcept;
};
