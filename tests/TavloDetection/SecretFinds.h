// Finds of the secret scanner written as "kind:covered text", so a table of cases reads as what
// was found where ("password:hunter22", "apiKey(GitHub):ghp_…"), and the tokens several tables
// hold.
#pragma once

#include "TavloDetection/SecretScanner.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo::testing {

// Thirty-two random letters and digits, and a token in the form of a GitHub personal access token.
inline constexpr std::string_view random32 = "xK9mQ2vL8nR4tY7wZ3pJ6hF5gD1sA0bC";
inline constexpr std::string_view githubToken = "ghp_xKqPzRmTbWnVcLdFgHjYsQaEuIoPtRwZxCvB12";

inline std::string kindName(const SensitiveMatch::Kind& kind)
{
    using Case = SensitiveMatch::Kind::Case;
    switch (kind.which) {
    case Case::apiKey:
        return "apiKey(" + kind.payload + ")";
    case Case::privateKey:
        return "privateKey";
    case Case::creditCard:
        return "creditCard";
    case Case::iban:
        return "iban";
    case Case::jwt:
        return "jwt";
    case Case::password:
        return "password";
    case Case::seedPhrase:
        return "seedPhrase";
    case Case::highEntropySecret:
        return "highEntropySecret";
    case Case::nationalID:
        return "nationalID(" + kind.payload + ")";
    }
    return "?";
}

inline std::vector<std::string> described(std::string_view text, const std::vector<SecretScanner::Found>& finds)
{
    std::vector<std::string> descriptions;
    for (const SecretScanner::Found& find : finds)
        descriptions.push_back(kindName(find.kind) + ":" + std::string(text.substr(find.range.lower, find.range.length())));
    return descriptions;
}

// Every find of a whole scan under the default threshold.
inline std::vector<std::string> scanned(std::string_view text)
{
    return described(text, SecretScanner(text, 4.0).scan());
}

} // namespace tavlo::testing
