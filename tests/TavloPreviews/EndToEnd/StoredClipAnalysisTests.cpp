// Texts copied with xclip into an isolated tavlo-app, on a private X server and session bus: after
// the application stops, the first search page of its library is read through the search
// repository, and each summary, as the application classified and stored it, gets the
// presentation kind and the analysis its text calls for.
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/UTF8.h"
#include "Tavlo/AppProcess.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/ClipAnalysis.h"
#include "TavloPreviews/ClipSymbol.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <functional>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::AppProcess;
using Kind = TavloSymbol::Kind;

struct CopiedClip {
    std::string name;
    std::string text;
    Kind kind;
    std::function<void(const ClipAnalysis&)> check;
};

// The text of highlighted lines, lines joined by line feeds.
std::string runText(const std::vector<SyntaxRun::Line>& lines)
{
    std::string text;
    for (const SyntaxRun::Line& line : lines) {
        if (&line != &lines.front())
            text += '\n';
        for (const SyntaxRun& run : line)
            text += run.text;
    }
    return text;
}

bool hasRole(const std::vector<SyntaxRun::Line>& lines, std::string_view text, TavloSyntaxColor role)
{
    for (const SyntaxRun::Line& line : lines)
        for (const SyntaxRun& run : line)
            if (run.text.find(text) != std::string::npos && run.role == role)
                return true;
    return false;
}

const std::vector<CopiedClip>& copiedClips()
{
    static const std::vector<CopiedClip> clips{
        {"JSON", "{\"name\": \"Tavlo\", \"tags\": [1, 2]}", Kind::json,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.json && analysis.json->isValid());
             ASSERT_TRUE(analysis.code);
             EXPECT_EQ(runText(*analysis.code), "{\n  \"name\": \"Tavlo\",\n  \"tags\": [\n    1,\n    2\n  ]\n}");
         }},
        {"CSV", "name,age,city\nAda,36,London\nAlan,41,Wilmslow\n", Kind::csv,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.csv);
             EXPECT_EQ(analysis.csv->rowCount, 3);
             EXPECT_EQ(analysis.csv->columnCount, 3);
             EXPECT_FALSE(analysis.csv->isTabSeparated);
             EXPECT_TRUE(analysis.csv->isComplete);
         }},
        {"TSV", "name\tage\tcity\nAda\t36\tLondon\nAlan\t41\tWilmslow\n", Kind::csv,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.csv);
             EXPECT_TRUE(analysis.csv->isTabSeparated);
             EXPECT_EQ(analysis.csv->rows[1], (std::vector<std::string>{"Ada", "36", "London"}));
         }},
        // The secret scanner marks every token as a secret (signed or not): it is stored sensitive,
        // masked, and never analysed.
        {"JWT",
         "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ."
         "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c",
         Kind::sensitive, [](const ClipAnalysis& analysis) { EXPECT_EQ(analysis, ClipAnalysis{}); }},
        {"Python", "def greet(name):\n    return f\"Hello, {name}\"\n\nprint(greet(\"Tavlo\"))\n", Kind::code,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.code);
             EXPECT_TRUE(hasRole(*analysis.code, "def", TavloSyntaxColor::keyword));
             EXPECT_TRUE(hasRole(*analysis.code, "greet", TavloSyntaxColor::function));
         }},
        {"shell command", "sudo apt-get install --yes ripgrep", Kind::shellCommand,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.code);
             EXPECT_TRUE(hasRole(*analysis.code, "sudo", TavloSyntaxColor::keyword));
         }},
        {"YAML", "server:\n  host: example.com\n  port: 8080\n  debug: false\n", Kind::yaml,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.code);
             EXPECT_TRUE(hasRole(*analysis.code, "server", TavloSyntaxColor::type));
         }},
        {"XML", "<?xml version=\"1.0\"?>\n<note priority=\"high\">\n  <to>Ada</to>\n</note>\n", Kind::xml,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.code);
             EXPECT_TRUE(hasRole(*analysis.code, "note", TavloSyntaxColor::keyword));
             EXPECT_TRUE(hasRole(*analysis.code, "priority", TavloSyntaxColor::attribute));
         }},
        {"Markdown", "# Release notes\n\n- **Faster** search\n- [Docs](https://example.com)\n", Kind::markdown,
         [](const ClipAnalysis& analysis) {
             ASSERT_TRUE(analysis.markdown);
             EXPECT_EQ(analysis.markdown->text, "Release notes\n\n\u2022 Faster search\n\u2022 Docs\n");
         }},
        {"UUID", "123e4567-e89b-42d3-a456-426614174000", Kind::identifier,
         [](const ClipAnalysis& analysis) { EXPECT_EQ(analysis, ClipAnalysis{}); }},
    };
    return clips;
}

class StoredClipAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment = {
            {"HOME", folder / "home"},
            {"XDG_CONFIG_HOME", folder / "config"},
            {"XDG_DATA_HOME", folder / "data"},
            {"XDG_CACHE_HOME", folder / "cache"},
            {"XDG_RUNTIME_DIR", folder / "runtime"},
            {"TMPDIR", folder / "runtime"},
            {"DISPLAY", server.displayName()},
            {"DBUS_SESSION_BUS_ADDRESS", bus.address()},
            {"LANG", "C.UTF-8"},
        };
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "PATH"})
            if (const char* value = std::getenv(name))
                environment[name] = value;
        fs::create_directories(data);
    }

    std::string clipCount()
    {
        std::vector<std::pair<std::string, std::string>> variables(environment.begin(), environment.end());
        return testing::runProcess({"sqlite3", (data / "Support" / "Tavlo.sqlite").string(), "SELECT count(*) FROM clip;"},
                                   testing::ProcessOptions{.environment = variables})
            .output;
    }

    testing::TemporaryDirectory folder;
    fs::path data = folder / "D";
    testing::XvfbServer server;
    testing::DBusSession bus;
    AppProcess::Environment environment;
};

TEST_F(StoredClipAnalysisTest, CopiedTextsAreClassifiedAndAnalysed)
{
    AppProcess app(testing::programs::app().string(), {"--data-dir", data.string(), "--skip-onboarding"}, environment, folder.path());
    ASSERT_TRUE(testing::waitInFolder(data, [&] { return fs::exists(data / "launch.txt"); })) << app.errorOutput();
    int copied = 0;
    for (const CopiedClip& clip : copiedClips()) {
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, clip.text).exitCode, 0) << clip.name;
        ++copied;
        ASSERT_TRUE(testing::waitInFolder(data / "Support", [&] { return clipCount() == std::to_string(copied) + "\n"; }))
            << clip.name << " was not captured: " << app.errorOutput();
    }
    app.signal(SIGTERM);
    ASSERT_EQ(app.waitForExit(), 0) << app.errorOutput();

    const auto database = TavloDatabase::open(data / "Support" / "Tavlo.sqlite", true);
    const SearchPage page = syncWait(SearchRepository(database).search(SearchQuery{
        .text = "",
        .filters = {},
        .scope = SearchScope(SearchScope::Case::history),
        .limit = 60,
        .cursor = std::nullopt,
        .sort = SearchSort::recency,
        .scopeSort = std::nullopt,
    }));
    // The page is newest first: the last copy comes first.
    ASSERT_EQ(page.items.size(), copiedClips().size());
    for (std::size_t index = 0; index < copiedClips().size(); ++index) {
        const CopiedClip& clip = copiedClips()[index];
        const ClipSummary& summary = page.items[page.items.size() - 1 - index];
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(ClipSymbol::kind(summary), clip.kind)
            << rawValue(summary.kind) << " " << (summary.primaryFacet ? rawValue(summary.primaryFacet->kind) : "no facet")
            << " sensitivity " << rawValue(summary.sensitivity) << " preview " << summary.previewText;
        clip.check(ClipAnalysis::analyze(summary));
    }
}

} // namespace
} // namespace tavlo
