// Helpers for tests of JSON forms: golden round trips and expected decoding failures.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/JSONCoding.h"
#include "TavloSupport/UUID.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::testing {

// The identifier the golden JSON forms are written with.
inline const UUID sampleUUID = *UUID::parse("017F22E2-79B0-7CC3-98C4-DC0C0C07398F");
inline const ClipID sampleClip(sampleUUID);

template <typename T> nlohmann::json encoded(const T& value)
{
    nlohmann::json json;
    encodeJSON(json, value);
    return json;
}

template <typename T> T decoded(std::string_view text)
{
    return decodeJSON<T>(parseJSONText(text));
}

// The value encodes to exactly the golden JSON (member order aside) and decodes back equal.
template <typename T> void expectGoldenRoundTrip(const T& value, std::string_view golden)
{
    nlohmann::json expected = parseJSONText(golden);
    nlohmann::json actual = encoded(value);
    EXPECT_EQ(actual, expected) << "written: " << formatJSONText(actual);
    EXPECT_TRUE(decodeJSON<T>(expected) == value) << "read back from: " << golden;
}

// The failure of decoding `text` as T; a test failure when it decodes.
template <typename T> std::optional<JSONDecodingError> decodingError(std::string_view text)
{
    try {
        decoded<T>(text);
    } catch (const JSONDecodingError& error) {
        return error;
    }
    ADD_FAILURE() << "decoded without error: " << text;
    return std::nullopt;
}

struct DecodingFailure {
    std::string_view json;
    JSONDecodingError::Kind kind;
};

// Each text fails to decode as T, with the kind of error given beside it.
template <typename T> void expectDecodingFailures(std::initializer_list<DecodingFailure> failures)
{
    for (const DecodingFailure& failure : failures) {
        SCOPED_TRACE(failure.json);
        const std::optional<JSONDecodingError> error = decodingError<T>(failure.json);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), failure.kind);
    }
}

} // namespace tavlo::testing
