// Random bytes and mutations of real clipboard HTML and of tricky inputs, through both readers and
// all three writers, in the sanitizer build: nothing crashes, no tree nests deeper than its limit,
// and every inline list the readers deliver is normalised. Seeds are fixed and printed, so that a
// failure can be replayed.
#include "TavloTransforms/HTMLParser.h"
#include "TavloTransforms/HTMLWriter.h"
#include "TavloTransforms/MarkdownParser.h"
#include "TavloTransforms/MarkdownWriter.h"
#include "TavloTransforms/PlainTextWriter.h"

#include "Mutation.h"
#include "Normalisation.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

namespace tavlo {
namespace {

using fuzzing::unnormalised;

// With 15 seed inputs, each also read once unchanged, this makes 15 * 1001 = 15015 calls of
// readAndWrite, so it largely sets how long the first test runs.
constexpr int mutationsPerSeedInput = 1000;
constexpr int randomMarkupInputs = 10000;

std::string htmlFixture(const std::string& name)
{
    return testing::readFixture("clipboard-html/" + name);
}

// Depth of the tree below the element, found by recursion: each level adds 1 to its deepest
// element child. An element holding just text gives 0, and a root holding a div that holds a b
// gives 2, since the root itself is not counted.
std::size_t elementDepth(const HTMLParser::Element& element)
{
    std::size_t deepest = 0;
    for (const HTMLParser::Node& child : element.children) {
        if (!child.isText())
            deepest = std::max(deepest, 1 + elementDepth(*child.element));
    }
    return deepest;
}

// Only that the writers finish, under the sanitizers; their output is checked elsewhere.
void writeEveryWay(const std::vector<RichBlock>& blocks)
{
    renderHTML(blocks);
    renderMarkdown(blocks);
    renderPlainText(blocks);
}

// Reads the input as HTML and as Markdown and writes each result in all three forms.
void readAndWrite(const std::string& input)
{
    const std::shared_ptr<HTMLParser::Element> root = HTMLParser::parse(HTMLParser::fragment(input));
    // A failed ASSERT leaves this function but not the test that called it, so the looping tests
    // ask HasFatalFailure after their calls. PrintToString escapes unprintable bytes, which lets
    // the failing input be copied from the log.
    ASSERT_LE(elementDepth(*root), HTMLParser::maximumOpenElements) << ::testing::PrintToString(input);
    // The counter goes in as 0 and has to be 0 again after reading; a path that entered a level
    // without leaving it would show up in the check below.
    int depth = 0;
    const std::vector<RichBlock> fromHTML = HTMLParser::blocks(root->children, depth);
    ASSERT_EQ(depth, 0);
    ASSERT_EQ(unnormalised(fromHTML), "") << ::testing::PrintToString(input);
    writeEveryWay(fromHTML);
    HTMLParser::firstLink(root->children);

    const std::vector<RichBlock> fromMarkdown = MarkdownParser::blocks(input);
    ASSERT_EQ(unnormalised(fromMarkdown), "") << ::testing::PrintToString(input);
    writeEveryWay(fromMarkdown);
    MarkdownParser::looksLikeMarkdown(input);
}

// Pieces for the mutator to insert: whole tags, openers left unfinished such as "<!--" and "&#",
// Markdown delimiters, and two bytes that are not valid UTF-8 on their own.
const std::string markupInsertions[] = {"<div>", "</",   "&#",   "<!--",  "[",        "*",     "`",    "``",   "```", "<b>",
                                        "</p>",  "<li>", "<td>", "<tr>",  "<br>",     "](",    "\n",   "\n- ", "> ",  "|",
                                        "\\",    "_",    "~~",   "<pre>", "<script>", "&amp;", "\xC3", "\xFF"};

std::string mutatedMarkup(const std::string& input, std::mt19937& random)
{
    // The callback supplies a run of 1 to 12 backticks (1 plus a remainder of 0 to 11). It draws
    // from the generator passed to it, so the whole sequence of mutations follows from the seed.
    return fuzzing::mutated(input, random, markupInsertions,
                            [](std::mt19937& random) -> std::string { return std::string(1 + random() % 12, '`'); });
}

std::vector<std::string> seedInputs()
{
    std::vector<std::string> inputs{htmlFixture("chromium.html"), htmlFixture("firefox.html"), htmlFixture("libreoffice.html")};
    for (const char* input : {"<p>one<p>two", "<ul><li>a<ul><li>b</ul><li>c</ul>", "<table><tr><td>a<tr><td>b</table>",
                              "<p>a <br> <br> b</p>", "<pre class=\"lang-sh\">\nls</pre>", "<a href=\"java&#9;script:x\">y</a>",
                              "<span style=\"font-weight:700;font-style:italic\">x</span>", "# Title #\n- a\n  - b\n\n> q\n> > r",
                              "a | b\n--- | :-:\nc | d", "```sh\nls\n```\n    code\n\n1. x\n2) y",
                              "**a **b** *c* _d_ ~~e~~ `f` [g](h \"t\") ![i](j) <k:l>", "[a [b] c](d) [x](<y z>) \\* \\a"})
        inputs.push_back(input);
    return inputs;
}

TEST(RichTextFuzz, MutatedInputsReadAndWriteSafely)
{
    constexpr std::uint32_t seed = 24'0001;
    // std::endl flushes, so the seed is in the log even when a later input brings the process
    // down.
    std::cout << "seed " << seed << std::endl;
    std::mt19937 random(seed);
    for (const std::string& input : seedInputs()) {
        // The unchanged seed goes first; a fatal failure in it is noticed by the check after the
        // first mutation.
        readAndWrite(input);
        for (int count = 0; count < mutationsPerSeedInput; ++count) {
            readAndWrite(mutatedMarkup(input, random));
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(RichTextFuzz, RandomBytesReadAndWriteSafely)
{
    constexpr std::uint32_t seed = 24'0002;
    std::cout << "seed " << seed << std::endl;
    std::mt19937 random(seed);
    const std::string markup = "<>/!-&#;=\"' \n\t*_~`[]()\\|#>:.@abp";
    for (int count = 0; count < randomMarkupInputs; ++count) {
        // Lengths run from 0 to 299, so the empty string can turn up too.
        std::string input(random() % 300, '\0');
        // Even rounds draw from all 256 byte values, odd rounds from the markup alphabet above:
        // 5000 inputs of either kind.
        const bool anyByte = count % 2 == 0;
        for (char& byte : input)
            byte = anyByte ? static_cast<char>(random() % 256) : markup[random() % markup.size()];
        readAndWrite(input);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(RichTextFuzz, DeepAndWideNestingStaysBounded)
{
    std::string html;
    // None of these tags is closed. Levels 0 to 1999 give 667 div, 667 b and 666 pairs of ul and
    // li, 2666 start tags in all; the bound itself is checked inside readAndWrite.
    for (int level = 0; level < 2000; ++level)
        html += level % 3 == 0 ? "<div>" : level % 3 == 1 ? "<b>" : "<ul><li>";
    readAndWrite(html + "x");
    std::string markdown;
    // Quote, list item, emphasis and link openers repeated 200 times on a single line of 1200
    // characters, again with nothing closed.
    for (int level = 0; level < 200; ++level)
        markdown += "> - *[";
    readAndWrite(markdown + "x");
}

} // namespace
} // namespace tavlo
