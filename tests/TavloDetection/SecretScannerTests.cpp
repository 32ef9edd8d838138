// The secret scanner's own passes and rules: armoured private keys and key files, certificates
// whose entropy finds are dropped, recovery phrases, and the merge of overlapping finds.
#include "SecretFinds.h"
#include "TavloDetection/RecoveryPhrase.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::described;
using testing::githubToken;
using testing::scanned;
using Case = SensitiveMatch::Kind::Case;

constexpr std::string_view base64Line = "MIIBgDCCASWgAwIBAgIUaezHo+AAFGnGrYHoMCK92BEkPaUwCgYIKoZIzj0EAwIw";

std::string armoured(std::string_view label, std::string_view body, bool closed = true)
{
    std::string block = "-----BEGIN " + std::string(label) + "-----\n" + std::string(body) + "\n";
    if (closed)
        block += "-----END " + std::string(label) + "-----";
    return block;
}

std::string repeatedWords(std::string_view word, int count)
{
    std::string words;
    for (int index = 0; index < count; ++index)
        words += (index == 0 ? "" : " ") + std::string(word);
    return words;
}

TEST(SecretScanner, ATextUnderFourBytesHoldsNothing)
{
    for (const std::string_view text : {"", "a", "pin", "4\xC3\xA9"})
        EXPECT_EQ(scanned(text), std::vector<std::string>{}) << text;
}

TEST(SecretScanner, APrivateKeyBlockIsOneFindOverItsArmour)
{
    const std::string body = std::string(base64Line) + "\n" + std::string(githubToken);
    const std::string rsa = armoured("RSA PRIVATE KEY", body);
    const std::string open = armoured("PRIVATE KEY", body, false);
    const std::string longLabel = "A LABEL THAT IS FAR TOO LONG TO BE ONE, PRIVATE KEY";
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"key:\n" + rsa + "\nthanks", {"privateKey:" + rsa}},
        {"key:\n" + open + "thanks", {"privateKey:" + open + "thanks"}}, // no closer: to the end
        {armoured("ENCRYPTED PRIVATE KEY", body), {"privateKey:" + armoured("ENCRYPTED PRIVATE KEY", body)}},
        {armoured(longLabel, "abc"), {}},
        {rsa + "\n" + rsa, {"privateKey:" + rsa, "privateKey:" + rsa}},
        {"-----BEGIN PRIVATE KEY", {}},
        {"PuTTY-User-Key-File-3: ssh-ed25519\nEncryption: none\nPrivate-Lines: 1\nAAAAIHVTq096PhHa\n\nbye",
         {"privateKey:PuTTY-User-Key-File-3: ssh-ed25519\nEncryption: none\nPrivate-Lines: 1\nAAAAIHVTq096PhHa\n\nbye"}},
        {"# public key: age1ecl\nAGE-SECRET-KEY-17GZ5L2YZ49ZD7SFKXF2J4PFTXRA0K\n",
         {"privateKey:AGE-SECRET-KEY-17GZ5L2YZ49ZD7SFKXF2J4PFTXRA0K"}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(scanned(text), expected);
    }
}

TEST(SecretScanner, CertificatesLoseTheirEntropyFindsButNotTheirTokens)
{
    ASSERT_EQ(described(base64Line, SecretScanner(base64Line, 4.0).tokenSecrets()),
              std::vector<std::string>{"highEntropySecret:" + std::string(base64Line)});

    const std::string certificate = armoured("CERTIFICATE", std::string(base64Line) + "\n" + std::string(githubToken));
    EXPECT_EQ(scanned(certificate), std::vector<std::string>{"apiKey(GitHub):" + std::string(githubToken)});
    const ByteRange block{0, certificate.size() - std::string_view("CERTIFICATE-----").size()};
    EXPECT_EQ(SecretScanner(certificate, 4.0).armouredPublicBlocks(), std::vector<ByteRange>{block});

    // Beyond the block, entropy finds stand again.
    EXPECT_EQ(scanned(certificate + "\n" + std::string(base64Line)),
              (std::vector<std::string>{"apiKey(GitHub):" + std::string(githubToken), "highEntropySecret:" + std::string(base64Line)}));
}

TEST(SecretScanner, OverlappingFindsKeepTheStrongestThenTheLongest)
{
    const std::string text = "password = xK9mQ2vL8nR4tY7wZ3pJ";
    ASSERT_EQ(described(text, SecretScanner(text, 4.0).tokenSecrets()), std::vector<std::string>{"highEntropySecret:xK9mQ2vL8nR4tY7wZ3pJ"});
    EXPECT_EQ(scanned(text), std::vector<std::string>{"password:xK9mQ2vL8nR4tY7wZ3pJ"});

    using Found = SecretScanner::Found;
    const Found card{{Case::creditCard, {}}, {10, 26}};
    const Found identity{SensitiveMatch::Kind::nationalID("TR"), {15, 26}};
    const Found laterIdentity{SensitiveMatch::Kind::nationalID("US"), {20, 31}};
    const Found password{{Case::password, {}}, {0, 12}};
    const Found empty{{Case::jwt, {}}, {5, 5}};
    EXPECT_EQ(SecretScanner::merged({identity, card}), std::vector<Found>{card});
    EXPECT_EQ(SecretScanner::merged({identity, laterIdentity}), std::vector<Found>{identity});
    EXPECT_EQ(SecretScanner::merged({password, laterIdentity, card, empty}), (std::vector<Found>{empty, card}));
    EXPECT_EQ(SecretScanner::merged({laterIdentity, password}), (std::vector<Found>{password, laterIdentity}));

    // Across many bytes: a key block drops what lies anywhere inside it, and only that.
    const Found key{{Case::privateKey, {}}, {40, 200}};
    const Found inside{{Case::password, {}}, {130, 140}};
    const Found straddling{{Case::jwt, {}}, {190, 260}};
    const Found after{{Case::highEntropySecret, {}}, {200, 330}};
    EXPECT_EQ(SecretScanner::merged({inside, straddling, after, key}), (std::vector<Found>{key, after}));
}

TEST(SecretScanner, RecoveryPhrasesNeedTheChecksumOrTheWholeText)
{
    const std::string valid = repeatedWords("abandon", 11) + " about";
    std::string numbered;
    std::string numberedWithLines;
    for (int index = 0; index < 12; ++index) {
        const std::string word = index == 11 ? "about" : "abandon";
        numbered += (index == 0 ? "" : " ") + std::to_string(index + 1) + ". " + word;
        numberedWithLines += std::to_string(index + 1) + ") " + word + "\n";
    }
    ASSERT_FALSE(RecoveryPhrase::hasValidChecksum(std::vector<int>{2047, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    std::string accented = valid;
    accented.insert(std::string_view("abandon abandon abandon abandon abandon").size(), "\xC3\xA9");

    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"my wallet: " + valid + "!", {"seedPhrase:" + valid}},
        {numbered, {"seedPhrase:" + numbered.substr(3)}},
        {numberedWithLines, {"seedPhrase:" + numberedWithLines.substr(3, numberedWithLines.size() - 4)}},
        {"ABANDON " + repeatedWords("abandon", 10) + " About", {"seedPhrase:ABANDON " + repeatedWords("abandon", 10) + " About"}},
        {repeatedWords("abandon", 12), {"seedPhrase:" + repeatedWords("abandon", 12)}}, // the whole text
        {repeatedWords("abandon", 12) + "\n", {"seedPhrase:" + repeatedWords("abandon", 12)}},
        {"ok " + repeatedWords("abandon", 12), {}},
        {repeatedWords("abandon", 6) + " ok " + repeatedWords("abandon", 6), {}},
        {repeatedWords("abandon", 13), {}},
        {accented, {}},
        {"zoo " + valid, {"seedPhrase:" + valid}}, // the last twelve pass, the first twelve do not
        {repeatedWords("abandon", 23) + " art", {"seedPhrase:" + repeatedWords("abandon", 23) + " art"}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(scanned(text), expected);
    }
}

} // namespace
} // namespace tavlo
