// The password passes: values after labels, passwords inside URLs and a clip that is a password,
// with everything that merely looks like an assignment kept out; and the bounded value walk,
// which gives the finds of the literal one.
#include "SecretFinds.h"

#include "Platform/Text/Trimming.h"

#include <gtest/gtest.h>

#include <random>

namespace tavlo {
namespace {

using testing::described;
using ValueWalk = SecretScanner::ValueWalk;

std::vector<std::string> labelled(std::string_view text)
{
    return described(text, SecretScanner(text, 4.0).labelledSecrets());
}

TEST(PasswordHeuristics, FindsValuesAfterLabels)
{
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"DB_PASSWORD=s3cretValue42", {"password:s3cretValue42"}},
        {"db_password = 'hunter22'", {"password:hunter22"}},
        {R"({"password": "hunter2abc"})", {"password:hunter2abc"}},
        {R"({"password": "correcthorse"})", {"password:correcthorse"}}, // letters, but quoted
        {R"({"password": "changeit"})", {}},
        {"password=hunter22.", {"password:hunter22"}},
        {"pin: 1234", {"password:1234"}},
        {"pin: 12", {}},
        {"api_key=a1b2c3d4e5f6", {"highEntropySecret:a1b2c3d4e5f6"}},
        {"api_key=a1b2c3d4e5f", {}}, // 11 bytes
        {"client_secret: abcdefghijklmnop", {}}, // no digit
        {"Authorization: Bearer a1B2c3D4e5F6", {"highEntropySecret:a1B2c3D4e5F6"}},
        {"bearer\na1B2c3D4e5F6", {}},
        {"Bearer:a1B2c3D4e5F6", {"highEntropySecret:a1B2c3D4e5F6"}},
        {"parolası: gizli123", {"password:gizli123"}}, // a Turkish suffix belongs to the label
        {"Şifreniz: gizli123", {"password:gizli123"}},
        {"mot de passe : Azerty123", {"password:Azerty123"}},
        {"passwords: abc123", {}},
        {"mypassword: abc123", {}},
        {"if password == other", {}},
        {"password=\"never closed", {}},
        {"password=\"two\nlines\"", {}},
        {"password=check(input)", {}},
        {"password = 1234 and more", {"password:1234"}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(labelled(text), expected);
    }
}

TEST(PasswordHeuristics, StaysSilentOnPlaceholdersReferencesAndCode)
{
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"password=process.env.DB_PASS", {}},
        {"password: ${DB_PASSWORD}", {}},
        {"password=$DB_PASS", {}},
        {"password=os.environ['DB']", {}},
        {"PASSWORD=REDACTED", {}},
        {"password=ChangeIt", {}},
        {"password=<your password>", {}},
        {"password=xxxxxxxx", {}}, // one repeated byte
        {"func login(password: String)", {}},
        {"let password: String", {}},
        {"var password: String? = nil", {}},
        {"password: Int32, user: String", {}},
        {"Password: hunterabc", {"password:hunterabc"}}, // alone on its line
        {"  - password: hunterabc  \nnext: line", {"password:hunterabc"}},
        {"My Password: hunterabc is what I use", {}},
        {"password: myPassword", {}}, // camel case reads as a name
        {"password: \"myPassword\"", {"password:myPassword"}},
        {"password = hunterabc", {}}, // letters after "=" are an assignment of a name
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(labelled(text), expected);
    }
}

TEST(PasswordHeuristics, FindsThePasswordOfALinksUser)
{
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"https://ada:s3cr3t@example.com/path", {"password:s3cr3t"}},
        {"clone https://ada:s3cr3t@example.com and ftp://bob:pa55w0rd@files.example", {"password:s3cr3t", "password:pa55w0rd"}},
        {"https://ada:@example.com", {}},
        {"https://ada/x:y@example.com", {}},
        {"https://ada:s3 cr3t@example.com", {}},
        {"https://user@example.com:8080", {}},
        {"postgres://user:$PGPASSWORD@db", {}},
        {"ftp://user:pass@host", {}},
        {"https://ada:aaaa@host", {}},
        {"https://ada:a:b@host", {"password:a:b"}}, // later colons change nothing
        {"https://ada:s3cr3t", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(described(text, SecretScanner(text, 4.0).urlCredentials()), expected);
    }
}

TEST(PasswordHeuristics, AWholeClipMayBeAPassword)
{
    const std::pair<std::string, bool> cases[] = {
        {"Tr0ub4dor&3x", true},
        {"  Tr0ub4dor&3x\n", true},
        {"aB3dE6-gH9jK2-mN5pQ8", true}, // three groups of six
        {"xK9mQ2vL8nR4", true}, // no symbol, but random enough
        {"Tr0ub4 dor&3", false},
        {"Tr0ub4[dor]&3", false},
        {"/Tr0ub4dor&3x", false},
        {"$Tr0ub4dor&3x", false},
        {"Tr0ub4dor&3x;", false},
        {"a==b&&C1dEf", false},
        {"C:\\Users\\Ada1", false},
        {"Ada1@example.com", false},
        {"aGVsbG8gd29ybGQ=", false}, // padded base64, though "=" is a symbol
        {"Password1", false},
        {"Tr0ub4dor&3é", false},
        {"Tr0ub&3", false},
        {std::string(65, 'a') + "B1!", false},
    };
    for (const auto& [text, password] : cases) {
        SCOPED_TRACE(text);
        const std::optional<SecretScanner::Found> found = SecretScanner(text, 4.0).wholeTextPassword();
        ASSERT_EQ(found.has_value(), password);
        if (found) {
            EXPECT_EQ(text.substr(found->range.lower, found->range.length()), trimmedWhiteSpace(text));
        }
    }
}

// Texts of assignments with values of every length around the 256-byte limit, quoted or not,
// some followed by runs of full stops, and loose labels, quotes and terminators between them.
std::string randomLabelledText(std::mt19937& generator)
{
    const auto pick = [&generator](const auto& choices) { return choices[generator() % std::size(choices)]; };
    static const std::string_view labels[] = {"password", "PIN", "api_key", "Bearer", "token", "parolası"};
    static const std::string_view separators[] = {"=", ":", ":=", " = ", "==", " ", ": "};
    static const std::string_view quotes[] = {"", "", "\"", "'", "`"};
    static const std::string_view ends[] = {"", " ", "\n", ")", ",", ";", "(", "\"", "."};
    static const std::size_t valueLengths[] = {1, 4, 9, 12, 200, 250, 255, 256, 257, 258, 300};
    static const std::string_view valueBytes = "abcXYZ0123456789._-";
    std::string text;
    const std::size_t pieceCount = 1 + generator() % 6;
    for (std::size_t piece = 0; piece < pieceCount; ++piece) {
        if (generator() % 4 == 0) {
            text += pick(ends);
            text += pick(labels);
            continue;
        }
        const std::string_view quote = pick(quotes);
        text += std::string(pick(labels)) + std::string(pick(separators)) + std::string(quote);
        const std::size_t length = pick(valueLengths);
        for (std::size_t byte = 0; byte < length; ++byte)
            text += valueBytes[generator() % valueBytes.size()];
        if (generator() % 3 == 0)
            text += std::string(generator() % 40, '.');
        text += std::string(generator() % 2 == 0 ? quote : "") + std::string(pick(ends));
    }
    return text;
}

TEST(PasswordHeuristics, TheBoundedValueWalkFindsWhatTheLiteralOneFinds)
{
    // A value of 250 bytes followed by 20 full stops runs past 256 bytes before its end, and is
    // found all the same: the full stops are dropped.
    const std::string dotted = "password=" + std::string(249, 'a') + "1" + std::string(20, '.') + " ";
    EXPECT_EQ(labelled(dotted), std::vector<std::string>{"password:" + std::string(249, 'a') + "1"});
    EXPECT_EQ(labelled("password=" + std::string(256, 'a') + "1"), std::vector<std::string>{});

    std::mt19937 generator(129);
    std::size_t textsWithFinds = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomLabelledText(generator);
        const std::vector<SecretScanner::Found> bounded = SecretScanner(text, 4.0).labelledSecrets();
        ASSERT_EQ(bounded, SecretScanner(text, 4.0, ValueWalk::literal).labelledSecrets()) << text;
        textsWithFinds += bounded.empty() ? 0 : 1;
    }
    EXPECT_GT(textsWithFinds, 300u);
}

} // namespace
} // namespace tavlo
