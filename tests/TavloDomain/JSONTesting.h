// Helpers for tests of JSON forms: golden round trips and expected decoding failures.
#pragma once

#include "TavloDomain/JSONCoding.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::testing {

template <typename T>
nlohmann::json encoded(const T& value)
{
    nlohmann::json json;
    encodeJSON(json, value);
    return json;
}

template <typename T>
T decoded(std::string_view text)
{
    return decodeJSON<T>(parseJSONText(text));
}

// The value encodes to exactly the golden JSON (member order aside) and decodes back equal.
template <typename T>
void expectGoldenRoundTrip(const T& value, std::string_view golden)
{
    nlohmann::json expected = parseJSONText(golden);
    nlohmann::json actual = encoded(value);
    EXPECT_EQ(actual, expected) << "written: " << formatJSONText(actual);
    EXPECT_TRUE(decodeJSON<T>(expected) == value) << "read back from: " << golden;
}

// The failure of decoding `text` as T; a test failure when it decodes.
template <typename T>
std::optional<JSONDecodingError> decodingError(std::string_view text)
{
    try {
        decoded<T>(text);
    } catch (const JSONDecodingError& error) {
        return error;
    }
    ADD_FAILURE() << "decoded without error: " << text;
    return std::nullopt;
}

} // namespace tavlo::testing
