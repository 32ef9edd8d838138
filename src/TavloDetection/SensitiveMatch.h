// A secret found in a copied text: what kind it is and where it lies, as half-open UTF-8 byte
// offsets into that text.
#pragma once

#include "TavloDetection/Detector.h"

#include <cstddef>
#include <string>

namespace tavlo {

struct SensitiveMatch {
    struct Kind {
        enum class Case {
            apiKey, // carries the vendor's name
            privateKey,
            creditCard,
            iban,
            jwt,
            password,
            seedPhrase,
            highEntropySecret,
            nationalID, // carries the two-letter country
        };

        Case which;
        std::string payload; // the vendor or the country; empty for the other cases

        static Kind apiKey(std::string vendor) { return Kind{Case::apiKey, std::move(vendor)}; }
        static Kind nationalID(std::string country) { return Kind{Case::nationalID, std::move(country)}; }

        // The switch that governs matches of this kind.
        Detector detector() const
        {
            switch (which) {
            case Case::apiKey:
            case Case::jwt:
                return Detector::apiKeys;
            case Case::nationalID:
                return Detector::idNumbers;
            case Case::privateKey:
                return Detector::privateKeys;
            case Case::creditCard:
                return Detector::cardNumbers;
            case Case::iban:
                return Detector::bankAccounts;
            case Case::seedPhrase:
                return Detector::recoveryPhrases;
            case Case::password:
            case Case::highEntropySecret:
                return Detector::passwords;
            }
            return Detector::passwords;
        }

        bool operator==(const Kind&) const = default;
    };

    Kind kind;
    std::size_t start;
    std::size_t end;

    std::size_t length() const { return end - start; }

    bool operator==(const SensitiveMatch&) const = default;
};

} // namespace tavlo
