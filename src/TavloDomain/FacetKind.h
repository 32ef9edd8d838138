// What a facet of a clip is: each further thing the classifier detected inside the clip. The raw
// text is the stored and JSON form.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class FacetKind {
    link,
    email,
    phone,
    address,
    date,
    color,
    codeLanguage,
    json,
    yaml,
    xml,
    csv,
    filePath,
    uuid,
    hash,
    jwt,
    ipAddress,
    semver,
    iban,
    trackingNumber,
    coordinates,
    markdown,
    shellCommand,
    stackTrace,
    secret,
};

template <> struct RawValues<FacetKind> {
    static constexpr std::array<std::string_view, 24> texts{
        "link",     "email",        "phone",      "address", "date", "color",     "codeLanguage", "json", "yaml",           "xml",
        "csv",      "filePath",     "uuid",       "hash",    "jwt",  "ipAddress", "semver",       "iban", "trackingNumber", "coordinates",
        "markdown", "shellCommand", "stackTrace", "secret",
    };
};

} // namespace tavlo
