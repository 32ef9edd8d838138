// IBANs: the length table against the IBAN registry that python3-stdnum ships, stdnum's examples
// judged by our own rules, and the whole-text and in-text readings.
#include "ReferenceMaterial.h"
#include "TavloDetection/IBAN.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace tavlo {
namespace {

using testing::coveredTexts;

constexpr std::string_view german = "DE89 3704 0044 0532 0130 00";
constexpr std::string_view germanCompact = "DE89370400440532013000";

// Each country's total IBAN length in the registry: four bytes of country and check digits, then
// the fields of its BBAN ("8!n10!n" is 8 and 10 characters).
std::map<std::string, int> registryLengths()
{
    std::istringstream registry(testing::fileContents(testing::debianPythonModules / "stdnum/iban.dat"));
    std::map<std::string, int> lengths;
    constexpr std::string_view bbanKey = "bban=\"";
    for (std::string line; std::getline(registry, line);) {
        const std::size_t bban = line.find(bbanKey);
        if (line.starts_with('#') || line.size() < 3 || line[2] != ' ' || bban == std::string::npos)
            continue;
        int length = 4;
        std::istringstream fields(line.substr(bban + bbanKey.size()));
        for (int field = 0; fields >> field; fields.ignore(2)) // each field's "!n", "!a" or "!c"
            length += field;
        lengths[line.substr(0, 2)] = length;
    }
    return lengths;
}

TEST(IBAN, LengthsAreTheRegistrysLessFiveCountries)
{
    const std::map<std::string, int> registry = registryLengths();
    ASSERT_EQ(registry.size(), 82u) << "install python3-stdnum (scripts/install-deps.sh)";
    EXPECT_EQ(IBAN::lengths().size(), 77u);
    std::set<std::string> missing;
    for (const auto& [country, length] : registry) {
        const auto key = static_cast<std::uint16_t>(country[0] << 8 | country[1]);
        const auto ours = IBAN::lengths().find(key);
        if (ours == IBAN::lengths().end())
            missing.insert(country);
        else
            EXPECT_EQ(ours->second, length) << country;
    }
    EXPECT_EQ(missing, (std::set<std::string>{"BI", "DJ", "LY", "RU", "SD"}));

    // Numbers of those five countries with correct check digits (computed by stdnum) are refused,
    // while one made the same way for a listed country passes.
    const std::string made =
        testing::debianPythonOutput("from stdnum import iban\n"
                                    "for country, length in [('BI', 27), ('DJ', 27), ('LY', 25), ('RU', 33), ('SD', 18), ('DE', 22)]:\n"
                                    "    bban = '1' * (length - 4)\n"
                                    "    print(country + iban.calc_check_digits(country + '00' + bban) + bban)\n");
    std::istringstream lines(made);
    for (std::string number; std::getline(lines, number);) {
        SCOPED_TRACE(number);
        const bool listed = number.starts_with("DE");
        EXPECT_EQ(IBAN::isValid(number), listed);
        EXPECT_EQ(IBAN::normalized(number).has_value(), listed);
        EXPECT_EQ(IBAN::find("IBAN: " + number).size(), listed ? 1u : 0u);
    }
}

TEST(IBAN, StdnumsExamplesFollowOurRules)
{
    // Our verdict on each example stdnum's documentation validates: hyphens are no part of an IBAN
    // here, and the national check digits of a BBAN are not ours to judge.
    const std::map<std::string, std::optional<std::string>> verdicts{
        {"GR16 0110 1050 0000 1054 7023 795", "GR1601101050000010547023795"},
        {"GR1601101050000010547023795", "GR1601101050000010547023795"},
        {"BE31435411161155", "BE31435411161155"},
        {"BE32 123-4567890-02", std::nullopt},
        {"BE41091811735141", "BE41091811735141"},
        {"BE83138811735115", "BE83138811735115"},
        {"ES77 1234-1234-16 1234567890", std::nullopt},
        {"ES12 1234-1234-16 1234567890", std::nullopt},
        {"ES15 1234-1234-17 1234567890", std::nullopt},
        {"ME 2551 0000 0000 0623 4133", "ME25510000000006234133"},
        {"ME52510000000006234132", "ME52510000000006234132"},
        {"NO93 8601 1117 947", "NO9386011117947"},
        {"NO92 8601 1117 947", std::nullopt},
        {"NO23 8601 1117 946", "NO2386011117946"},
    };
    const std::string examples =
        testing::debianPythonOutput("import doctest, re\n"
                                    "import stdnum.iban, stdnum.be.iban, stdnum.es.iban, stdnum.me.iban, stdnum.no.iban\n"
                                    "for module in [stdnum.iban, stdnum.be.iban, stdnum.es.iban, stdnum.me.iban, stdnum.no.iban]:\n"
                                    "    for example in doctest.DocTestParser().get_examples(module.__doc__):\n"
                                    "        match = re.match(r\"validate\\('([^']*)'\\)\", example.source)\n"
                                    "        if match: print(match.group(1))\n");
    std::istringstream lines(examples);
    std::set<std::string> seen;
    for (std::string example; std::getline(lines, example);) {
        SCOPED_TRACE(example);
        seen.insert(example);
        ASSERT_TRUE(verdicts.contains(example)) << "an example of stdnum without a verdict here";
        EXPECT_EQ(IBAN::normalized(example), verdicts.at(example));
    }
    EXPECT_EQ(seen.size(), verdicts.size());
}

TEST(IBAN, AWholeTextIsOneIBANOrNone)
{
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {std::string(german), std::string(germanCompact)},
        {"de89 3704 0044 0532 0130 00", std::string(germanCompact)},
        {"DE89 37040044 0532 0130 00", std::string(germanCompact)}, // spaces anywhere
        {"DE89 3704 0044 0532 0130 01", std::nullopt}, // one digit changed
        {"DE88 3704 0044 0532 0130 00", std::nullopt},
        {"NO9386011117947", "NO9386011117947"}, // the shortest country
        {"DE89-3704-0044-0532-0130-00", std::nullopt},
        {std::string(german) + std::string(16, ' '), std::nullopt}, // 43 bytes
        {std::string(german) + std::string(15, ' '), std::string(germanCompact)},
        {"DE8937040044053201300", std::nullopt}, // a digit short of Germany's 22
        {"NO938601111794", std::nullopt}, // 14 bytes
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(IBAN::normalized(text), expected);
    }
}

TEST(IBAN, FindsIBANsWrittenInsideATextByTheirGroups)
{
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Pay to " + std::string(german) + " today.", {std::string(german)}},
        {"iban: de89 3704 0044 0532 0130 00", {"de89 3704 0044 0532 0130 00"}},
        {"DE89 370 40044 0532 0130 00", {}}, // a space inside a group of four
        {"DE89  3704 0044 0532 0130 00", {}}, // two spaces
        {"x" + std::string(german), {}},
        {"7" + std::string(german), {}},
        {std::string(german) + "7", {}},
        {std::string(germanCompact) + "A", {}},
        {std::string(german) + " ", {std::string(german)}},
        {std::string(germanCompact) + ", NO93 8601 1117 947", {std::string(germanCompact), "NO93 8601 1117 947"}},
        {"AA00" + std::string(germanCompact.substr(4)) + " " + std::string(german), {std::string(german)}},
        {"NO93 8601 1117 94", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(coveredTexts(text, IBAN::find(text)), expected);
    }
}

} // namespace
} // namespace tavlo
