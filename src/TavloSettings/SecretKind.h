// The kinds of secret the user can stop hiding; the settings hold the hidden ones. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class SecretKind {
    passwords,
    apiKeys,
    privateKeys,
    cardNumbers,
    bankAccountNumbers,
    idNumbers,
    recoveryPhrases,
};

template <> struct RawValues<SecretKind> {
    static constexpr std::array<std::string_view, 7> texts{"passwords",          "apiKeys",   "privateKeys",    "cardNumbers",
                                                           "bankAccountNumbers", "idNumbers", "recoveryPhrases"};
};

} // namespace tavlo
