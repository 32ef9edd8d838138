// The facet text of a secret, reading it back, and the JSON form of SecretDescription.
#include "TavloDomain/SecretDescription.h"

#include "TavloDomain/HashCombiner.h"

#include <nlohmann/json.hpp>

namespace tavlo {

// Encodes a secret as facet text, parses that text back, and provides its JSON form and hash. An
// empty detail is written like an absent one, so through a facet it comes back absent, while JSON
// goes through the optional member directly.
std::string SecretDescription::facetValue() const
{
    std::string text(rawValue(kind));
    if (detail && !detail->empty())
        text += ":" + *detail;
    return text;
}

Facet SecretDescription::facet() const
{
    return Facet{FacetKind::secret, facetValue()};
}

std::optional<SecretDescription> SecretDescription::fromFacetValue(const Facet& facet)
{
    if (facet.kind != FacetKind::secret)
        return std::nullopt;
    std::string_view value = facet.value;
    std::size_t colon = value.find(':');
    // Without a colon the position is `npos`, and `substr` then takes the whole value as the kind.
    auto kind = fromRawValue<Kind>(value.substr(0, colon));
    if (!kind)
        return std::nullopt;
    if (colon == std::string_view::npos)
        return SecretDescription{*kind, std::nullopt};
    // Only the first colon separates: "apiKey:a:b" has it at index 6, giving kind "apiKey" and
    // detail "a:b". The detail is copied into a string of its own, so the result doesn't depend on
    // the facet's lifetime.
    return SecretDescription{*kind, std::string(value.substr(colon + 1))};
}

void to_json(nlohmann::json& json, const SecretDescription& secret)
{
    JSONObjectWriter object(json);
    object.required("kind", secret.kind);
    object.optional("detail", secret.detail);
}

SecretDescription from_json(const nlohmann::json& json, JSONTag<SecretDescription>)
{
    JSONObjectReader object(json);
    return SecretDescription{
        object.required<SecretDescription::Kind>("kind"),
        object.optional<std::string>("detail"),
    };
}

} // namespace tavlo

std::size_t std::hash<tavlo::SecretDescription>::operator()(const tavlo::SecretDescription& secret) const noexcept
{
    return tavlo::HashCombiner().add(secret.kind).add(secret.detail).value();
}
