// The recovery-phrase word list and checksum against python3-mnemonic: its English list, phrases
// it makes from the entropies of the published BIP-39 test vectors, and its own checksum verdict
// on random word sequences.
#include "ReferenceMaterial.h"
#include "TavloDetection/RecoveryPhrase.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <sstream>

namespace tavlo {
namespace {

std::vector<int> numbersOf(const std::string& phrase)
{
    std::vector<int> numbers;
    std::istringstream words(phrase);
    for (std::string word; words >> word;)
        numbers.push_back(RecoveryPhrase::wordIndex().at(word));
    return numbers;
}

TEST(RecoveryPhrase, TheWordListIsBIP39sEnglishList)
{
    std::istringstream published(testing::fileContents(testing::debianPythonModules / "mnemonic/wordlist/english.txt"));
    std::string joined;
    for (std::string word; std::getline(published, word);)
        joined += (joined.empty() ? "" : " ") + word;
    ASSERT_EQ(joined.size(), 13'115u) << "install python3-mnemonic (scripts/install-deps.sh)";
    EXPECT_EQ(RecoveryPhrase::wordList(), joined);
    EXPECT_EQ(RecoveryPhrase::wordIndex().size(), 2048u);
    EXPECT_EQ(RecoveryPhrase::wordIndex().at("abandon"), 0);
    EXPECT_EQ(RecoveryPhrase::wordIndex().at("zoo"), 2047);
    EXPECT_EQ(RecoveryPhrase::packedWordIndex().size(), 2048u);
}

TEST(RecoveryPhrase, PacksAsciiLettersOnly)
{
    EXPECT_EQ(RecoveryPhrase::packedWord("abc"), 0x616263u);
    EXPECT_EQ(RecoveryPhrase::packedWord("ABANDON"), RecoveryPhrase::packedWord("abandon"));
    EXPECT_EQ(RecoveryPhrase::packedWordIndex().at(*RecoveryPhrase::packedWord("Zoo")), 2047);
    for (const std::string_view word : {"ab", "abandons1", "abandon1", "cafè", "zoo!", ""})
        EXPECT_EQ(RecoveryPhrase::packedWord(word), std::nullopt) << word;
}

TEST(RecoveryPhrase, ThePublishedVectorsPassTheChecksum)
{
    // The entropies of the BIP-39 English test vectors; the phrases are python3-mnemonic's.
    const std::string phrases = testing::debianPythonOutput(
        "from mnemonic import Mnemonic\n"
        "english = Mnemonic('english')\n"
        "for entropy in ['00' * 16, '7f' * 16, '80' * 16, 'ff' * 16, '00' * 24, '7f' * 24, '80' * 24, 'ff' * 24,\n"
        "                '00' * 32, '7f' * 32, '80' * 32, 'ff' * 32, '9e885d952ad362caeb4efe34a8e91bd2',\n"
        "                '6610b25967cdcca9d59875f5cb50b0ea75433311869e930b',\n"
        "                '68a79eaca2324873eacc50cb9c6eca8cc68ea5d936f98787c60c7ebc74e6ce7c',\n"
        "                'c0ba5a8e914111210f2bd131f3d5e08d', 'f30f8c1da665478f49b001d94c5fc452',\n"
        "                '0000000000000000000000000000000000000000', 'ffffffffffffffffffffffffffffffffffffffffffffffffffffffff']:\n"
        "    print(english.to_mnemonic(bytes.fromhex(entropy)))\n");
    std::istringstream lines(phrases);
    int count = 0;
    for (std::string phrase; std::getline(lines, phrase); ++count) {
        SCOPED_TRACE(phrase);
        EXPECT_TRUE(RecoveryPhrase::hasValidChecksum(numbersOf(phrase)));
    }
    EXPECT_EQ(count, 19);

    EXPECT_FALSE(RecoveryPhrase::hasValidChecksum(std::vector<int>(12, 0)));
    EXPECT_FALSE(RecoveryPhrase::hasValidChecksum(std::vector<int>(24, 0)));
    std::vector<int> allZeroEntropy(11, 0);
    allZeroEntropy.push_back(RecoveryPhrase::wordIndex().at("about"));
    EXPECT_TRUE(RecoveryPhrase::hasValidChecksum(allZeroEntropy));
    for (const std::size_t count : {11u, 13u, 0u, 27u}) {
        std::vector<int> numbers(allZeroEntropy);
        numbers.resize(count, 0);
        EXPECT_FALSE(RecoveryPhrase::hasValidChecksum(numbers)) << count;
    }
}

TEST(RecoveryPhrase, AgreesWithMnemonicsCheckOnRandomPhrases)
{
    std::istringstream list{std::string(RecoveryPhrase::wordList())};
    std::vector<std::string> listWords{std::istream_iterator<std::string>(list), std::istream_iterator<std::string>()};
    ASSERT_EQ(listWords.size(), 2048u);

    // Random words of every phrase length: most fail, about one in 2^(count / 3) passes.
    std::mt19937 generator(1905);
    std::vector<std::vector<int>> sequences;
    std::string input;
    for (int round = 0; round < 1000; ++round) {
        const std::size_t count = 12 + 3 * static_cast<std::size_t>(round % 5);
        std::vector<int> numbers;
        for (std::size_t index = 0; index < count; ++index) {
            numbers.push_back(static_cast<int>(generator() % 2048));
            input += (index == 0 ? "" : " ") + listWords[static_cast<std::size_t>(numbers.back())];
        }
        input += "\n";
        sequences.push_back(std::move(numbers));
    }
    const testing::ProcessResult oracle = testing::runProcess({testing::debianPython.string(), "-c",
                                                               "import sys\n"
                                                               "from mnemonic import Mnemonic\n"
                                                               "english = Mnemonic('english')\n"
                                                               "for line in sys.stdin: print(1 if english.check(line.strip()) else 0)\n"},
                                                              {.input = input});
    ASSERT_EQ(oracle.exitCode, 0) << oracle.errorOutput;
    std::istringstream verdicts(oracle.output);
    std::size_t passing = 0;
    for (const std::vector<int>& numbers : sequences) {
        int verdict = -1;
        verdicts >> verdict;
        passing += verdict == 1 ? 1 : 0;
        EXPECT_EQ(RecoveryPhrase::hasValidChecksum(numbers), verdict == 1);
    }
    EXPECT_GT(passing, 10u);
}

} // namespace
} // namespace tavlo
