// The 22 detectors that the user's settings can switch off one by one. The raw value (the case
// name) is how a switch is named in the detection rules; the settings keep their own vocabulary
// and translate it into these.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <set>
#include <string_view>

namespace tavlo {

enum class Detector {
    link,
    email,
    phone,
    address,
    date,
    color,
    code,
    structuredData,
    filePath,
    shellCommand,
    identifier,
    markdown,
    stackTrace,
    emoji,
    oneTimeCode,
    passwords,
    apiKeys,
    privateKeys,
    cardNumbers,
    bankAccounts,
    recoveryPhrases,
    idNumbers,
};

template <> struct RawValues<Detector> {
    static constexpr std::array<std::string_view, 22> texts{
        "link",        "email",          "phone",           "address",      "date",       "color",
        "code",        "structuredData", "filePath",        "shellCommand", "identifier", "markdown",
        "stackTrace",  "emoji",          "oneTimeCode",     "passwords",    "apiKeys",    "privateKeys",
        "cardNumbers", "bankAccounts",   "recoveryPhrases", "idNumbers",
    };
};

// The seven detectors of secrets. The application switches all of them off when the user does not
// want secrets hidden, else only those of the kinds the user switched off.
inline const std::set<Detector>& secretDetectors()
{
    static const std::set<Detector> detectors{Detector::passwords,   Detector::apiKeys,      Detector::privateKeys,
                                              Detector::cardNumbers, Detector::bankAccounts, Detector::recoveryPhrases,
                                              Detector::idNumbers};
    return detectors;
}

} // namespace tavlo
