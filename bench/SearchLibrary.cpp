// The generated clip libraries of the search benchmarks, built once and cached (see SearchLibrary.h).
#include "SearchLibrary.h"

#include "BenchSupport.h"
#include "Platform/Database/Connection.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSupport/UUIDv7.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <string>

namespace tavlo::bench {

namespace {

// Builds a synthetic clip library the first time a size is asked for. The text, kind and link of a
// clip are computed from its number alone, so a larger library starts with the same content as a
// smaller one; only its times depend on the count. searchLibrary hands fillLibrary to the cache,
// and fillLibrary writes the rows in batches, brings the meta table in line, then compacts the
// files. The share of each searched word comes from remainders of the clip number, so changing one
// remainder shifts which words, kinds and applications occur together.
constexpr std::int64_t buildBatch = 20'000;
constexpr int appCount = 24;
constexpr std::int64_t timelineDays = 3 * 365;

// A small everyday vocabulary, most frequent first: words are drawn with a Zipf-like skew.
constexpr std::array<const char*, 96> vocabulary{
    "the",      "to",      "and",      "of",       "a",          "in",         "is",        "for",      "that",     "on",       "we",
    "with",     "this",    "it",       "be",       "are",        "as",         "please",    "can",      "will",     "meeting",  "team",
    "today",    "update",  "review",   "thanks",   "customer",   "release",    "time",      "next",     "week",     "deploy",   "budget",
    "draft",    "invoice", "report",   "design",   "server",     "client",     "issue",     "ticket",   "notes",    "plan",     "email",
    "call",     "data",    "access",   "password", "account",    "order",      "shipping",  "address",  "travel",   "flight",   "hotel",
    "lunch",    "agenda",  "feedback", "question", "answer",     "document",   "contract",  "schedule", "approval", "quarter",  "revenue",
    "forecast", "sprint",  "backlog",  "priority", "dependency", "deprecated", "migration", "database", "query",    "index",    "cache",
    "latency",  "timeout", "retry",    "summary",  "version",    "branch",     "commit",    "merge",    "request",  "response", "error",
    "warning",  "success", "morning",  "evening",  "weekend",    "holiday",    "birthday",  "dinner",
};

// A literal brace is doubled here because {0} and {1} are the slots that replaced() fills.
constexpr std::array<const char*, 8> codeTemplates{
    "fn compute_{0}(items: &[Item]) -> u64 {{ items.iter().map(|i| i.{1}).sum() }}",
    "const {0}Result = await fetch(`/api/{1}/${{id}}`).then(r => r.json());",
    "SELECT {1}, count(*) FROM {0} WHERE created_at > ? GROUP BY {1};",
    "def {0}_{1}(self, value):\n    return self._{1}.get(value, None)",
    "if ({0} == nullptr) {{\n    return {1}Error::notFound;\n}}",
    "git checkout -b feature/{0}-{1} && git push -u origin HEAD",
    "kubectl rollout restart deployment/{0}-{1} -n production",
    "<div class=\"{0}\">{{{{ {1} }}}}</div>",
};

// Scans once from left to right, so inserted words are not searched for slots again. The slots are
// tested before the doubled braces, and the extra index steps skip what was matched: "${{id}}"
// becomes "${id}", and "{{{{ {1} }}}}" with "cache" becomes "{{ cache }}".
std::string replaced(std::string pattern, const std::string& first, const std::string& second)
{
    std::string result;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        if (pattern.compare(index, 3, "{0}") == 0) {
            result += first;
            index += 2;
        } else if (pattern.compare(index, 3, "{1}") == 0) {
            result += second;
            index += 2;
        } else if (pattern.compare(index, 2, "{{") == 0 || pattern.compare(index, 2, "}}") == 0) {
            result += pattern[index];
            index += 1;
        } else {
            result += pattern[index];
        }
    }
    return result;
}

// The offsets keep the groups at two, three and four digits (10 to 98, 100 to 998, 1000 to 9998).
// Drawing in separate statements fixes the order in which the engine is used.
std::string phoneNumber(std::mt19937_64& random)
{
    std::string number = "+90 5";
    number.append(std::to_string(10 + random() % 89)).append(" ");
    number.append(std::to_string(100 + random() % 899)).append(" ");
    return number.append(std::to_string(1000 + random() % 8999));
}

struct GeneratedClip {
    std::string text;
    std::string kind;
    // Set for links only, and without the relevance words that fillLibrary later adds to the text.
    std::optional<std::string> sourceURL;
};

// Clip number `index` of every library: the same text whatever the library's size.
GeneratedClip generatedClip(std::int64_t index)
{
    // Seeding from the index makes each clip independent of those before it. The multiplication is
    // unsigned, so it wraps, and the odd multiplier keeps the seeds distinct. An added or removed
    // draw below changes what the later draws of the same clip give.
    std::mt19937_64 random(static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ULL + 17);
    // Zipf-like: the square of a uniform number favours the first words.
    const auto word = [&] {
        // A draw of 0.5 gives 0.25 × 96 = 24, "review". The first word comes up when the draw is
        // below √(1/96), about one time in ten.
        const double uniform = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        return std::string(vocabulary[static_cast<std::size_t>(uniform * uniform * vocabulary.size())]);
    };
    const bool mentionsProject = index % 5 == 1;
    // 4,321 leaves 1 when divided by 5, so the rare word falls in prose that also mentions the
    // project. A library of fewer than 4,322 clips has none.
    std::string rare = index % 10'000 == 4'321 ? " zephyrine" : "";
    const int shape = static_cast<int>(index % 5);
    if (shape == 0 || shape == 1) {
        std::string prose;
        const int sentences = 1 + static_cast<int>(random() % 4);
        for (int sentence = 0; sentence < sentences; ++sentence) {
            const int words = 6 + static_cast<int>(random() % 18);
            std::string line = word();
            line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
            for (int count = 1; count < words; ++count)
                line.append(" ").append(word());
            prose.append(line).append(". ");
        }
        if (mentionsProject)
            prose += "The project " + word() + " is due " + std::to_string(1 + random() % 28) + " May.";
        return {prose + rare, "text", std::nullopt};
    }
    if (shape == 2) {
        std::string code = replaced(codeTemplates[random() % codeTemplates.size()], word(), word());
        return {code + (mentionsProject ? " // project" : "") + rare, "code", std::nullopt};
    }
    if (shape == 3) {
        const std::string url = "https://www.site" + std::to_string(random() % 5'000) + ".example.org/" + word() + "/" + word()
            + "?id=" + std::to_string(random() % 1'000'000) + (mentionsProject ? "&ref=project" : "");
        return {url + rare, "link", url};
    }
    // All six are generated before one is picked; the braces guarantee left-to-right evaluation,
    // so the draws keep their order.
    const std::array<std::string, 6> snippets{
        word(),
        std::to_string(random() % 100'000'000),
        word() + "." + word() + "@example.com",
        phoneNumber(random),
        "#" + std::to_string(100000 + random() % 899999),
        word() + " " + word(),
    };
    return {snippets[random() % snippets.size()] + (mentionsProject ? " project" : "") + rare, "text", std::nullopt};
}

// Words of known spread for the relevance pages, appended to every text: "quarterly" in 5% of
// the clips, "shared" in 48% (and "project" of the generator in 20%).
std::string relevanceWords(std::int64_t index)
{
    std::string words;
    if (index % 20 == 3)
        words += " quarterly";
    if (index % 25 < 12)
        words += " shared";
    return words;
}

// Writes `count` clips, newest at searchBenchNow(), in large transactions.
void fillLibrary(const std::filesystem::path& support, std::int64_t count)
{
    const FillingLibrary database(support / "Tavlo.sqlite");
    const BlobStore blobs(support / "Blobs");
    const std::int64_t span = timelineDays * 86'400'000;
    for (std::int64_t first = 0; first < count; first += buildBatch) {
        database->writer().blockingWrite([&](Connection& connection) {
            for (std::int64_t index = first; index < std::min(first + buildBatch, count); ++index) {
                GeneratedClip clip = generatedClip(index);
                // Must come before the hash, the lengths and the search document, which all
                // describe the final text.
                clip.text += relevanceWords(index);
                // Multiplying before dividing keeps the spacing even, and the last clip lands
                // exactly on searchBenchNow(). With 1,000 clips the step is 94,608,000 ms, about
                // 26 hours. The product fits 64 bits up to roughly 97 million clips.
                const Timestamp at(searchBenchNow().milliseconds - span + span * (index + 1) / count);
                const AppIdentity app{"org.example.App" + std::to_string(index % appCount), "App " + std::to_string(index % appCount)};
                const std::optional<std::int64_t> appID = ClipRepository::upsertApp(connection, app, at);
                const Digest hash = Digest::sha256(clip.text);
                connection.execute("INSERT INTO clip (uuid, kind, preview_text, text_length, content_hash, byte_size, sensitivity,"
                                   " is_pinned, source_app_id, source_url, created_at, last_used_at, modified_at, recency_seq)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                   UUIDv7::make(at).bytes(), clip.kind, clip.text, static_cast<std::int64_t>(clip.text.size()),
                                   hash.bytes(), static_cast<std::int64_t>(clip.text.size()), index % 100 == 7 ? 1 : 0, index % 1000 == 3,
                                   appID, clip.sourceURL, at.milliseconds, at.milliseconds, at.milliseconds, index + 1);
                // Takes the row ID of the clip just inserted, so no other insert may come between
                // the two calls.
                writeSearchDocument(connection, connection.lastInsertRowID(), blobs, clip.text);
            }
        });
    }
    database->writer().blockingWrite([&](Connection& connection) {
        // The rows were numbered by hand from 1 to count, so the stored high-water mark has to be
        // set to the last number.
        connection.execute("UPDATE meta SET value = ? WHERE key = 'recency_seq_high_water'", std::to_string(count));
        connection.execute("INSERT INTO meta (key, value) VALUES ('clip_counts_epoch', '1')");
    });
    // SQLite cannot checkpoint inside an open write transaction. Truncating moves the log's
    // content into the database file and empties the log.
    database->writer().blockingWriteWithoutTransaction([](Connection& connection) {
        connection.execute("PRAGMA optimize");
        connection.checkpoint(CheckpointMode::truncate);
    });
}

} // namespace

Timestamp searchBenchNow()
{
    static const Timestamp now = SystemTimeSource().now();
    return now;
}

// The cache name holds only the "r2" tag and the count, so a change to the generated content
// leaves it the same unless the tag is changed too.
std::filesystem::path searchLibrary(const std::filesystem::path& cacheFolder, std::int64_t count)
{
    return cachedLibrary(cacheFolder, "search-library-r2-" + std::to_string(count),
                         [count](const std::filesystem::path& support) { fillLibrary(support, count); });
}

} // namespace tavlo::bench
