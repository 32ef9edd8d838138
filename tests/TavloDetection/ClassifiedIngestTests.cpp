// Copies classified by the real classifier (with the Linux data detector) and ingested into a real
// library: what is stored is what the classifier said, and search finds it; a secret is stored
// sealed, found by no search and written to no log.
#include "TavloDetection/Classifier.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/Core/CapturedLog.h"
#include "TavloStorage/HistorySearch.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloSupport/TextHash.h"
#include "TestSupport/RunProcess.h"

#include "Platform/Concurrency/Spawn.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::LibraryFixture;

constexpr std::string_view plainText = "public.utf8-plain-text";
// A messaging application of this desktop, trusted with one-time codes by the test's rules.
const AppIdentity messages{"org.example.Messages", "Messages"};

PasteboardRepresentation representationOf(std::string_view type, std::string_view data)
{
    return PasteboardRepresentation{std::string(type), std::vector<std::uint8_t>(data.begin(), data.end())};
}

class ClassifiedIngestTest : public ::testing::Test {
protected:
    ClassifiedIngestTest()
    {
        DetectionRules rules = DetectionRules::default_();
        rules.oneTimeCodeSourceApps.insert(messages.bundleID);
        classifier = std::make_unique<Classifier>(rules, library.time, "Europe/Istanbul", "tr-TR");
    }

    // Classifies the copy as capture does, hashes it (the content hash is a digest of its types
    // and bytes) and ingests it; the stored summary.
    ClipSummary copy(std::vector<PasteboardItemSnapshot> items, std::optional<std::string> text,
                     std::optional<AppIdentity> app = std::nullopt, std::vector<URL> files = {})
    {
        CapturedClip clip;
        clip.snapshot = PasteboardSnapshot{++changeCount, std::move(items), {}};
        clip.plainText = text;
        clip.fileURLs = std::move(files);
        clip.provenance.app = app;
        clip.provenance.capturedAt = library.time.now();
        clip.classification = syncWait(classifier->classify(std::make_shared<const PasteboardSnapshot>(clip.snapshot), text, app));
        std::string hashed;
        for (const PasteboardItemSnapshot& item : clip.snapshot.items) {
            for (const PasteboardRepresentation& each : item.representations)
                hashed += each.type + '\n' + std::string(each.data.begin(), each.data.end()) + '\n';
        }
        clip.contentHash = Digest::sha256(hashed);
        if (text)
            clip.textHash = TextHash::digest(*text);
        return syncWait(repository.ingest(std::move(clip))).summary;
    }

    ClipSummary copyText(const std::string& text, std::optional<AppIdentity> app = std::nullopt)
    {
        return copy({{{representationOf(plainText, text)}}}, text, std::move(app));
    }

    std::vector<Facet> storedFacets(const ClipSummary& summary)
    {
        std::optional<ClipDetail> detail = syncWait(repository.detail(summary.id));
        return detail ? detail->facets : std::vector<Facet>{};
    }

    std::vector<ClipSummary> searched(const std::string& text) { return testing::searchHistory(library, text); }

    std::int64_t count(const std::string& sql)
    {
        return library.read([&sql](Connection& connection) {
            Statement row = connection.query(sql);
            row.step();
            return row.int64(0);
        });
    }

    LibraryFixture library;
    ClipRepository repository{library.database, library.blobs, library.time, library.sealer};
    std::unique_ptr<Classifier> classifier;
    std::int64_t changeCount = 0;
};

TEST_F(ClassifiedIngestTest, StoresWhatTheClassifierFound)
{
    const std::tuple<std::string, ContentKind, std::vector<Facet>> cases[] = {
        {"https://Tavlo.example.org/docs", ContentKind::link, {{FacetKind::link, "https://tavlo.example.org/docs"}}},
        {"Ada@Example.com", ContentKind::email, {{FacetKind::email, "ada@example.com"}}},
        {"+90 532 123 45 67", ContentKind::phone, {{FacetKind::phone, "+905321234567"}}},
        {"15.03.2024 14:30", ContentKind::date, {{FacetKind::date, "2024-03-15T14:30"}}},
        {"Bağdat Cad. No: 12 Daire 3\nKadıköy/İstanbul",
         ContentKind::address,
         {{FacetKind::address, "Bağdat Cad. No: 12 Daire 3, Kadıköy/İstanbul"}}},
        {"Beni yarın 0532 123 45 67 numarasından ara",
         ContentKind::text,
         {{FacetKind::date, "2023-11-16"}, {FacetKind::phone, "05321234567"}}},
    };
    for (const auto& [text, kind, facets] : cases) {
        SCOPED_TRACE(text);
        const ClipSummary stored = copyText(text);
        EXPECT_EQ(stored.kind, kind);
        EXPECT_EQ(stored.sensitivity, Sensitivity::none);
        EXPECT_EQ(storedFacets(stored), facets);
    }

    const std::vector<ClipSummary> found = searched("tavlo");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().kind, ContentKind::link);
}

// Stored facets read back ordered by kind and value.
TEST_F(ClassifiedIngestTest, StoresStructuredTextsWithTheirShapes)
{
    const std::tuple<std::string, ContentKind, std::vector<Facet>> cases[] = {
        {"services:\n  db:\n    image: postgres:16\n    environment:\n      - POSTGRES_DB=tavlo\n",
         ContentKind::code,
         {{FacetKind::codeLanguage, "yaml"}, {FacetKind::yaml, "yaml"}}},
        {"Traceback (most recent call last):\n  File \"/srv/app.py\", line 7, in <module>\n    run()\n"
         "KeyError: 'token'",
         ContentKind::code,
         {{FacetKind::stackTrace, "python"}}},
        {"hsl(210, 60%, 40%)", ContentKind::color, {{FacetKind::color, "#2966A3"}}},
    };
    for (const auto& [text, kind, facets] : cases) {
        SCOPED_TRACE(text);
        const ClipSummary stored = copyText(text);
        EXPECT_EQ(stored.kind, kind);
        EXPECT_EQ(storedFacets(stored), facets);
    }
}

TEST_F(ClassifiedIngestTest, KeepsSensitiveCopiesApart)
{
    const ClipSummary code = copyText("G-482913", messages);
    EXPECT_EQ(code.sensitivity, Sensitivity::oneTimeCode);
    EXPECT_EQ(code.expiresAt, library.time.now().advanced(Duration::seconds(300)));
    EXPECT_EQ(storedFacets(code), std::vector<Facet>{});

    const ClipSummary concealed = copy(
        {{{representationOf(plainText, "correct horse battery staple"), representationOf("org.nspasteboard.ConcealedType", "secret")}}},
        "correct horse battery staple");
    EXPECT_EQ(concealed.sensitivity, Sensitivity::concealed);
    EXPECT_EQ(concealed.expiresAt, std::nullopt);
}

TEST_F(ClassifiedIngestTest, StoresImagesAndFilesByTheirTypes)
{
    const ClipSummary image =
        copy({{{representationOf("public.png", "\x89PNG\r\n"), representationOf(plainText, "https://example.com/cat")}}},
             "https://example.com/cat");
    EXPECT_EQ(image.kind, ContentKind::image);
    EXPECT_EQ(storedFacets(image), (std::vector<Facet>{{FacetKind::link, "https://example.com/cat"}}));

    const ClipSummary files =
        copy({{{representationOf("public.file-url", "file:///home/ada/a%20b.txt")}},
              {{representationOf("public.file-url", "file:///home/ada/c.txt")}}},
             std::nullopt, std::nullopt, {*URL::parse("file:///home/ada/a%20b.txt"), *URL::parse("file:///home/ada/c.txt")});
    EXPECT_EQ(files.kind, ContentKind::file);
    EXPECT_EQ(storedFacets(files),
              (std::vector<Facet>{{FacetKind::filePath, "/home/ada/a b.txt"}, {FacetKind::filePath, "/home/ada/c.txt"}}));
}

TEST_F(ClassifiedIngestTest, APrivateKeyIsStoredSealedWhereNoSearchFindsIt)
{
    const std::string key = testing::standardOutputOf({"openssl", "genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256"});
    const ClipSummary stored = copyText("deploy key of the staging server\n" + key);
    EXPECT_EQ(stored.sensitivity, Sensitivity::sensitive);
    EXPECT_EQ(storedFacets(stored), (std::vector<Facet>{{FacetKind::secret, "privateKey"}}));
    EXPECT_EQ(count("SELECT count(*) FROM representation WHERE is_sealed = 1"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM representation WHERE is_sealed = 0"), 0);

    const std::string firstKeyLine = key.substr(key.find('\n') + 1, 20);
    for (const std::string word : {"deploy", "staging", "server", "BEGIN", "PRIVATE", "KEY", firstKeyLine.c_str()}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(searched(word).size(), 0u);
    }
}

TEST_F(ClassifiedIngestTest, SecretsNeverReachTheLog)
{
    testing::CapturedLog log;
    LogStore::shared().setFileThreshold(LogLevel::debug);
    const std::string key = testing::standardOutputOf({"openssl", "genpkey", "-algorithm", "ED25519"});
    const std::string keyBody = key.substr(key.find('\n') + 1, key.find("\n-----END") - key.find('\n') - 1);
    const std::string copies[] = {key, "card 4111 1111 1111 1111 exp 12/27", "password: Hunter22-Tavlo"};
    for (const std::string& copied : copies)
        EXPECT_EQ(copyText(copied).sensitivity, Sensitivity::sensitive) << copied;
    LogStore::shared().setFileThreshold(LogLevel::info);

    for (const LogEntry& entry : LogStore::shared().read(LogQuery{})) {
        const std::string logged = entry.message + (entry.signpost ? entry.signpost->name : "");
        for (const std::string_view secret :
             {std::string_view(keyBody), std::string_view("4111 1111 1111 1111"), std::string_view("Hunter22-Tavlo")}) {
            EXPECT_EQ(logged.find(secret), std::string::npos) << entry.message;
        }
    }
}

} // namespace
} // namespace tavlo
