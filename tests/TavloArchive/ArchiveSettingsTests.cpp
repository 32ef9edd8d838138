// What the data-transfer model reads from a package before importing it: the settings, and how
// many snippets will meet a keyword clash.
#include "ArchiveLibrary.h"
#include "ArchiveTesting.h"
#include "ForwardingStores.h"

#include "TavloSettings/Preferences.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

namespace fs = std::filesystem;

TEST(ArchiveSettings, ComeBackAsStoredWhenTheyAreOneJSONObject)
{
    struct Case {
        const char* name;
        std::optional<std::string> settings; // none: no "settings.json"
        std::optional<ArchiveError> error;
    };
    // The reader looks at the top-level value: an object passes whatever its keys are, while a
    // list, a number or broken text makes the file corrupt. An absent file is no error and gives
    // no settings.
    const Case cases[] = {
        {"absent", std::nullopt, std::nullopt},
        {"an object with spaces and unsorted keys", R"( { "b": 1,  "a": [true] } )", std::nullopt},
        {"a list", "[]", ArchiveError::corrupt("settings.json")},
        {"a number", "5", ArchiveError::corrupt("settings.json")},
        {"not JSON", "{", ArchiveError::corrupt("settings.json")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TemporaryDirectory folder;
        // The manifest's flag says otherwise: the file decides.
        PackageBuilder package(folder / "package");
        package.file("manifest.json",
                     R"({"appVersion":"1","counts":{},"createdAt":0,"format":"com.pemtar.tavlo.archive",)"
                     R"("formatVersion":"1.2","includesSensitive":false,"includesSettings":true})");
        if (testCase.settings)
            package.file("settings.json", *testCase.settings);
        // Assigned inside the lambda, so it stays empty when the read throws. archiveErrorOf
        // catches ArchiveError only; any other exception escapes and fails the test.
        std::optional<std::string> settings;
        EXPECT_EQ(archiveErrorOf([&] { settings = ArchiveImporter::readSettings(package.path()); }), testCase.error);
        if (!testCase.error) {
            // The text must come back byte for byte, with its leading space and its keys still
            // unsorted, so nothing may parse and write it again on the way.
            EXPECT_EQ(settings, testCase.settings);
        }
    }
    // A folder without a manifest is refused before its settings matter, so it does not count as a
    // package that merely has none.
    TemporaryDirectory notAPackage;
    EXPECT_EQ(archiveErrorOf([&] { ArchiveImporter::readSettings(notAPackage.path()); }), ArchiveError::notAnArchive());
}

TEST(ArchiveSettings, TravelFromOnePreferenceStoreToAnother)
{
    const auto source = Preferences::inMemory();
    source->textSize.set(PanelTextSize::largest);
    ArchiveLibrary library;
    TemporaryDirectory destination;
    ExportOptions options;
    // The settings travel as text in the options; the exporter gets no preference store of its own
    // here.
    options.settings = source->exportSettings();
    const fs::path package = syncWait(library.exporter().export_(destination.path(), options, nullptr));

    const auto target = Preferences::inMemory();
    // The dereference relies on the export having written "settings.json", since readSettings
    // gives nothing for a package without it.
    target->importSettings(*ArchiveImporter::readSettings(package));
    EXPECT_EQ(target->textSize.get(), PanelTextSize::largest);
}

TEST(ArchiveSettings, KeywordClashesCountOnlyAgainstTheLibrarysOtherSnippets)
{
    // The literal supplies ten of the last group's twelve digits, so the number must have exactly
    // two. With 10 the result equals numberedUUID(10), the identifier of the library's own
    // snippet.
    const auto record = [](int number, const char* keyword) {
        std::string json = R"({"body":"b","id":"00000000-0000-4000-8000-0000000000)" + std::to_string(number)
            + R"(","modifiedAt":0,"title":"t","useCount":0)";
        // A null keyword leaves the key out, while an empty one writes an empty string; the cases
        // need both forms.
        if (keyword)
            json += R"(,"abbreviation":")" + std::string(keyword) + "\"";
        return json + "}";
    };
    struct Case {
        const char* name;
        std::optional<std::string> snippets; // "snippets.json"; none: absent
        std::int64_t conflicts;
        bool readsLibrary;
    };
    // The library holds "SIG" under identifier 10. An incoming "sig" under 20 clashes because
    // letter case is ignored, but "SIG" under 10 is the same snippet and does not. "mail" and
    // "MAIL" clash only with each other, which counts nothing.
    const Case cases[] = {
        {"another identifier, the keyword in another case", "[" + record(20, "sig") + "]", 1, true},
        {"the library's own snippet", "[" + record(10, "SIG") + "]", 0, true},
        {"only each other", "[" + record(20, "mail") + "," + record(21, "MAIL") + "]", 0, true},
        {"no keyword or an empty one", "[" + record(20, nullptr) + "," + record(21, "") + "]", 0, true},
        {"no snippets", "[]", 0, false},
        {"no file", std::nullopt, 0, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ArchiveLibrary library;
        syncWait(library.snippets->saveSnippet(Snippet{
            SnippetID(numberedUUID(10)), "Signature", "body", "SIG", std::nullopt, 0, Timestamp(0), std::nullopt, {}, {}, std::nullopt}));
        // Wraps the library's store, so the snippets saved above are visible through it while the
        // calls are counted.
        const auto counting = std::make_shared<CountingSnippetStore>(library.snippets);
        const ArchiveImporter importer(library.clips, library.organization, counting, library.profiles, library.importerTime());
        TemporaryDirectory folder;
        PackageBuilder package(folder / "package");
        package.manifest();
        if (testCase.snippets)
            package.file("snippets.json", *testCase.snippets);

        EXPECT_EQ(syncWait(importer.snippetKeywordConflicts(package.path())), testCase.conflicts);
        // One call serves however many snippets the package has. With an empty list or no file
        // there is nothing to compare, so the library must not be asked.
        EXPECT_EQ(counting->calls(), testCase.readsLibrary ? 1 : 0);
    }
    ArchiveLibrary library;
    TemporaryDirectory notAPackage;
    EXPECT_EQ(archiveErrorOf([&] { syncWait(library.importer().snippetKeywordConflicts(notAPackage.path())); }),
              ArchiveError::notAnArchive());
}

} // namespace
} // namespace tavlo::testing
