// The token pass: vendor keys, JSON Web Tokens and high-entropy tokens, and the tests that keep
// SSH public keys, paths, digests, data URIs and base64 prose out.
#include "SecretFinds.h"

#include "Platform/Text/Base64.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::described;
using testing::githubToken;
using testing::random32;

constexpr std::string_view sshBody = "AAAAC3NzaC1lZDI1NTE5AAAAIBwOy88eycSNcCoFzr6cF/wdeH4QNszeb+U4g0Tha1sQ";
constexpr std::string_view jwt = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U";

std::vector<std::string> tokenFinds(std::string_view text)
{
    return described(text, SecretScanner(text, 4.0).tokenSecrets());
}

std::string unpaddedBase64(std::string_view text)
{
    std::string encoded = base64Encoded(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    while (encoded.ends_with('='))
        encoded.pop_back();
    return encoded;
}

TEST(TokenSecrets, ClassifiesLongTokensByVendorShapeAndEntropy)
{
    const std::string entropy = "highEntropySecret:" + std::string(random32);
    const std::string sshEntropy = "highEntropySecret:" + std::string(sshBody);
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"export GITHUB_TOKEN=" + std::string(githubToken), {"apiKey(GitHub):" + std::string(githubToken)}},
        {"key 0123456789abcdef0123456789abcdef-us12", {"apiKey(Mailchimp):0123456789abcdef0123456789abcdef-us12"}},
        {"Authorization: Bearer " + std::string(jwt), {"jwt:" + std::string(jwt)}},
        {std::string(random32), {entropy}},
        {"my token is " + std::string(random32) + ".", {entropy}}, // the full stop is no part of it
        {"ssh-ed25519 " + std::string(sshBody) + " ada@example", {}}, // a public key's body
        {"ecdsa-sha2-nistp256 " + std::string(sshBody), {}},
        {std::string(sshBody), {sshEntropy}},
        {"key " + std::string(sshBody), {sshEntropy}},
        {"Ssh-ed25519 " + std::string(sshBody), {sshEntropy}},
        {"/home/ada/" + std::string(random32) + "/notes.txt", {}}, // a path
        {"commit 3f786850e387550fdab836ed7e6dc881de23001b", {}}, // a digest has no capitals
        {"digest sha256:" + std::string(random32), {}},
        {"SHA-512: " + std::string(random32), {entropy}}, // the colon does not touch it
        {"Sha1" + std::string(random32), {}},
        {"data:text/plain;base64," + std::string(random32), {}},
        {"xK9mQ2vL8nR4tY7wZ3p", {}}, // 19 bytes
        {"xK9mQ2vL8nR4tY7wZ3pJ", {"highEntropySecret:xK9mQ2vL8nR4tY7wZ3pJ"}},
        {"ThisIsAnIdentifierName2024Version", {}}, // reads like words
        {"xK9mQ2vL8nR4tY7w.Z3pJ6hF5.gD1sA0bC", {}}, // two full stops
        {unpaddedBase64("The quick brown fox jumps over the lazy dog"), {}},
        {"--" + std::string(random32), {}}, // an option, not a value
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(tokenFinds(text), expected);
    }
}

TEST(TokenSecrets, Base64OfProseIsNotASecretButBase64OfCredentialsMayBe)
{
    const std::string prose = unpaddedBase64("Meeting moved to Friday afternoon");
    const std::string credentials = unpaddedBase64("admin:Sup3rS3cret!Passw0rd");
    const std::string controls = unpaddedBase64("line one\nline two");
    const std::string text = prose + " " + credentials + " " + controls;
    const SecretScanner scanner(text, 4.0);
    EXPECT_TRUE(scanner.isEncodedProse({0, prose.size()}));
    EXPECT_FALSE(scanner.isEncodedProse({prose.size() + 1, prose.size() + 1 + credentials.size()}));
    EXPECT_FALSE(scanner.isEncodedProse({prose.size() + credentials.size() + 2, prose.size() + credentials.size() + 2 + controls.size()}));
    EXPECT_EQ(tokenFinds(prose + " " + credentials), std::vector<std::string>{"highEntropySecret:" + credentials});
}

TEST(TokenSecrets, TheThresholdComesFromTheRulesAndTheAllowanceFromTheDefault)
{
    // Twenty distinct bytes carry log2(20) = 4.32 bits. The allowance of a 20-byte token (0.38
    // bits) is worked out from the default 4.0 and taken off whatever threshold the scanner has.
    const std::string token = "xK9mQ2vL8nR4tY7wZ3pJ";
    EXPECT_TRUE(SecretScanner(token, 4.5).isHighEntropyToken({0, token.size()}));
    EXPECT_FALSE(SecretScanner(token, 4.8).isHighEntropyToken({0, token.size()}));
    EXPECT_FALSE(SecretScanner(std::string(random32), 5.1).isHighEntropyToken({0, random32.size()}));
}

} // namespace
} // namespace tavlo
