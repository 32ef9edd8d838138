// Turkish identity numbers and Social Security Numbers: stdnum's documented examples judged by
// our own rules, and the boundaries that decide whether a number stands in a text.
#include "ReferenceMaterial.h"
#include "TavloDetection/NationalID.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace tavlo {
namespace {

std::vector<std::string> found(std::string_view text)
{
    std::vector<std::string> described;
    for (const NationalID::Found& each : NationalID::find(text))
        described.push_back(each.country + ":" + std::string(text.substr(each.range.lower, each.range.length())));
    return described;
}

TEST(NationalID, StdnumsExamplesFollowOurRules)
{
    // 078-05-1120, the number printed on a sample wallet card, is blacklisted by stdnum; its area,
    // group and serial are all allowed here.
    const std::map<std::string, std::vector<std::string>> verdicts{
        {"17291716060", {"TR:17291716060"}}, {"17291716050", {}}, {"1729171606", {}},  {"07291716092", {}},
        {"536-90-4399", {"US:536-90-4399"}}, {"1112-23333", {}},  {"666-00-0000", {}}, {"078-05-1120", {"US:078-05-1120"}},
    };
    const std::string examples = testing::debianPythonOutput("import doctest, re\n"
                                                             "import stdnum.tr.tckimlik, stdnum.us.ssn\n"
                                                             "for module in [stdnum.tr.tckimlik, stdnum.us.ssn]:\n"
                                                             "    for example in doctest.DocTestParser().get_examples(module.__doc__):\n"
                                                             "        match = re.match(r\"validate\\('([^']*)'\\)\", example.source)\n"
                                                             "        if match: print(match.group(1))\n");
    std::istringstream lines(examples);
    std::set<std::string> seen;
    for (std::string example; std::getline(lines, example);) {
        SCOPED_TRACE(example);
        seen.insert(example);
        ASSERT_TRUE(verdicts.contains(example)) << "an example of stdnum without a verdict here";
        EXPECT_EQ(found(example), verdicts.at(example));
    }
    EXPECT_EQ(seen.size(), verdicts.size());
}

TEST(NationalID, ChecksTheDigitsAndTheParts)
{
    const std::pair<std::string, bool> turkish[] = {
        {"10000000146", true},  {"17291716060", true}, {"17291716061", false}, // eleventh digit
        {"17291716160", false}, // tenth digit
        {"07291716092", false}, {"1729171606", false}, {"172917160600", false},
    };
    for (const auto& [candidate, valid] : turkish) {
        SCOPED_TRACE(candidate);
        EXPECT_EQ(NationalID::isTurkishIdentityNumber(candidate), valid);
    }
    const std::pair<std::string, bool> security[] = {
        {"536-90-4399", true},  {"899-90-4399", true},  {"000-90-4399", false}, {"666-90-4399", false}, {"900-90-4399", false},
        {"536-00-4399", false}, {"536-90-0000", false}, {"536904399", false},   {"53-690-4399", false}, {"536-9a-4399", false},
    };
    for (const auto& [candidate, valid] : security) {
        SCOPED_TRACE(candidate);
        EXPECT_EQ(NationalID::isSocialSecurityNumber(candidate), valid);
    }
}

TEST(NationalID, ANumberStandsAloneInItsText)
{
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"TC kimlik no: 17291716060, doğum 1990", {"TR:17291716060"}},
        {"SSN 536-90-4399-", {"US:536-90-4399"}}, // a trailing hyphen is not part of it
        {"-536-90-4399 and 17291716060", {"US:536-90-4399", "TR:17291716060"}},
        {"a17291716060", {}},
        {"117291716060", {}},
        {"+17291716060", {}},
        {".17291716060", {}},
        {"/17291716060", {}},
        {"_17291716060", {}},
        {"17291716060.", {}}, // the end of a sentence is a boundary
        {"17291716060x", {}},
        {"ID 17291716060 ", {"TR:17291716060"}},
        {"12317291716060", {}}, // inside a longer run of digits
        {"17291716060-1", {}}, // the run is judged as a whole
        {"é17291716060", {"TR:17291716060"}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(found(text), expected);
    }
}

} // namespace
} // namespace tavlo
