// Scratch folders, cached libraries and stored text clips for the benchmark programs.
#include "BenchSupport.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Database/Connection.h"
#include "Platform/Files/DurableFile.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipPayloads.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/FullTextMerger.h"
#include "TavloStorage/RelevanceIndex.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TextHash.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSupport/UUIDv7.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <span>
#include <stdexcept>

namespace tavlo::bench {

// The six X characters are replaced in place by mkdtemp, so two runs of one benchmark never share
// a folder; "backup" gives a name such as tavlo-backup-bench- plus six characters.
ScratchFolder::ScratchFolder(std::string_view benchmark)
{
    std::string pattern = (std::filesystem::temp_directory_path() / ("tavlo-" + std::string(benchmark) + "-bench-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("Could not create a scratch folder for the benchmark");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // A database closing on another thread may still remove its own side files meanwhile; a
    // destructor must not throw, so a second pass takes what the first one met half-gone.
    std::error_code error;
    // With an error code passed, remove_all reports failure as the largest uintmax_t. A folder
    // already gone gives 0 and needs no second pass.
    if (std::filesystem::remove_all(path_, error) == static_cast<std::uintmax_t>(-1))
        std::filesystem::remove_all(path_, error);
}

double percentile(const std::vector<double>& sorted, double fraction)
{
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
}

namespace {

// Does to the library file what a quiet library goes through: its full-text segments merged, its
// relevance sidecar brought to its change position, its log emptied; with nothing left running
// in the background: the library is closed when this returns.
void settle(const std::filesystem::path& file)
{
    VirtualClock clock;
    // Declared outside the block, the clock and executor outlive the database opened with them,
    // and work queued during settling can still be drained after it closes.
    ManualExecutor background;
    {
        const std::shared_ptr<TavloDatabase> database = TavloDatabase::open(file, false, BackgroundScheduling{clock, background});
        // Each merge step is awaited here, and the next starts until one reports nothing more to
        // do.
        while (syncWait(database->fullTextMerger().step())) { }
        RelevanceIndex& sidecar = *database->relevanceIndex();
        // A page ranks with the sidecar only when it stands at the page's snapshot. The opening
        // that filled the library may still hold the sidecar for a moment: asked again until then.
        const auto caughtUp = [&] {
            // Whether rank gives an answer at all is what counts here, not which clips it finds.
            return database->writer().blockingRead(
                [&](Connection& connection) { return sidecar.rank(connection, "\"settled\"", 1).has_value(); });
        };
        for (sidecar.catchUp(); !caughtUp(); sidecar.catchUp())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // moveLibrary and copyLibrary carry the database file and the sidecar folder but no log,
        // so everything must be in the main file by now.
        database->writer().blockingWriteWithoutTransaction([](Connection& connection) { connection.checkpoint(CheckpointMode::truncate); });
    }
    // The catch-up the opening asked for finds the library closed.
    background.runUntilIdle();
}

void moveLibrary(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // A folder cannot be renamed over one that has files in it, so an old sidecar goes first. The
    // database file moves last because cachedLibrary accepts a library only when both parts exist:
    // a run stopped between the two renames leaves a sidecar alone, and the next run builds again.
    std::filesystem::remove_all(RelevanceIndex::folderFor(to));
    std::filesystem::rename(RelevanceIndex::folderFor(from), RelevanceIndex::folderFor(to));
    std::filesystem::rename(from, to);
}

} // namespace

FillingLibrary::FillingLibrary(const std::filesystem::path& file)
    : clock_(std::make_unique<VirtualClock>()), database_(TavloDatabase::open(file, false, BackgroundScheduling{*clock_, background_}))
{
}

FillingLibrary::~FillingLibrary()
{
    // The database closes before the queued work runs, so that work finds a closed library instead
    // of changing the one just filled.
    database_.reset();
    background_.runUntilIdle();
}

// Returns the finished library, building it at most once. The fill function must create
// Tavlo.sqlite in the support folder it is given and keep all clip content inside it: other files
// there, such as a Blobs folder, are deleted at the end and never reach the cache.
std::filesystem::path cachedLibrary(const std::filesystem::path& cacheFolder, const std::string& name,
                                    const std::function<void(const std::filesystem::path& support)>& fill)
{
    // Guards against threads of this process building the same library together; it does not reach
    // other processes.
    static std::mutex caching;
    const std::lock_guard lock(caching);
    const std::filesystem::path finished = cacheFolder / (name + ".sqlite");
    if (std::filesystem::exists(finished) && std::filesystem::exists(RelevanceIndex::folderFor(finished)))
        return finished;
    const std::filesystem::path support = cacheFolder / ("building-" + name);
    std::filesystem::remove_all(support);
    std::filesystem::create_directories(support);
    // Settled in the support folder, so that an interrupted run never leaves a half-built
    // sidecar in the cache.
    const std::filesystem::path building = support / "Tavlo.sqlite";
    // A database cached without its sidecar keeps its clips and is just settled again, which
    // spares the long fill.
    if (std::filesystem::exists(finished))
        std::filesystem::rename(finished, building);
    else
        fill(support);
    settle(building);
    moveLibrary(building, finished);
    std::filesystem::remove_all(support);
    return finished;
}

void copyLibrary(const std::filesystem::path& library, const std::filesystem::path& copy)
{
    // The destination comes first here, the reverse of this function's own parameters. The
    // library's log is not copied, so it must have been emptied before.
    replaceFileWithCopy(copy, library);
    const std::filesystem::path sidecar = RelevanceIndex::folderFor(copy);
    // Clearing the folder keeps sidecar files of an earlier copy from mixing with the new ones.
    std::filesystem::remove_all(sidecar);
    std::filesystem::create_directory(sidecar);
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(RelevanceIndex::folderFor(library)))
        replaceFileWithCopy(sidecar / file.path().filename(), file.path());
}

std::string libraryText(std::int64_t index)
{
    // Since 31 is one less than 32, each next index moves every pick back one place among 16
    // words. Index 5 picks words 12, 2, 14 and 6. The picks repeat every 16 clips, and the number
    // in the text keeps texts distinct.
    const auto word = [&](std::int64_t salt) { return words[static_cast<std::size_t>((index * 31 + salt) % 16)]; };
    return std::string(word(1)) + " " + word(7) + " #" + std::to_string(index) + " for the " + word(3) + " " + word(11);
}

AppIdentity libraryApp(std::int64_t index)
{
    constexpr std::int64_t appCount = 24;
    return AppIdentity{"org.example.App" + std::to_string(index % appCount), "App " + std::to_string(index % appCount)};
}

// Both hashes depend on the text alone, so a caller that wants a new clip must pass a new text;
// another app index does not change them.
CapturedClip capturedText(const std::string& text, std::int64_t appIndex)
{
    CapturedClip clip;
    clip.snapshot.items = {PasteboardItemSnapshot{{{"public.utf8-plain-text", {text.begin(), text.end()}}}}};
    clip.plainText = text;
    clip.provenance.app = libraryApp(appIndex);
    clip.classification = Classification{ContentKind::text, {}, Sensitivity::none, std::nullopt, std::nullopt};
    clip.contentHash = Digest::sha256(text);
    clip.textHash = TextHash::digest(text);
    return clip;
}

std::filesystem::path textLibrary(const std::filesystem::path& cacheFolder, std::int64_t count)
{
    return cachedLibrary(cacheFolder, "library-" + std::to_string(count), [count](const std::filesystem::path& support) {
        constexpr std::int64_t buildBatch = 20'000;
        const FillingLibrary database(support / "Tavlo.sqlite");
        const BlobStore blobs(support / "Blobs");
        const Timestamp start = SystemTimeSource().now().advanced(Duration::days(-30));
        for (std::int64_t first = 0; first < count; first += buildBatch) {
            database->writer().blockingWrite([&](Connection& connection) {
                for (std::int64_t index = first; index < std::min(first + buildBatch, count); ++index) {
                    // Clips lie two seconds apart from 30 days ago: a million span about 23 days,
                    // so the newest is still in the past.
                    const Timestamp at = start.advanced(Duration::seconds(index * 2));
                    const std::optional<std::int64_t> app = ClipRepository::upsertApp(connection, libraryApp(index), at);
                    insertTextClip(connection, blobs, libraryText(index), at, index + 1, app);
                }
            });
        }
        database->writer().blockingWrite([&](Connection& connection) {
            // The clips got sequence numbers 1 to count directly, so the stored high-water mark is
            // raised to match; otherwise later clips could be given numbers already used.
            connection.execute("UPDATE meta SET value = ? WHERE key = 'recency_seq_high_water'", std::to_string(count));
        });
        database->writer().blockingWriteWithoutTransaction([](Connection& connection) { connection.checkpoint(CheckpointMode::truncate); });
    });
}

// Whatever opening changes in the file happens to the copy, and the cached library stays as it
// was. The log is emptied so that the returned file is complete by itself.
std::filesystem::path currentSchemaCopy(const std::filesystem::path& library, const std::filesystem::path& folder)
{
    const std::filesystem::path copy = folder / "Tavlo.sqlite";
    copyLibrary(library, copy);
    const std::shared_ptr<TavloDatabase> database = TavloDatabase::open(copy, false);
    database->writer().blockingWriteWithoutTransaction([](Connection& connection) { connection.checkpoint(CheckpointMode::truncate); });
    return copy;
}

// Opens no transaction of its own: the caller runs it inside a write, so that the clip, its
// payload, event and search row are stored together. Sizes and cuts count bytes, which suits ASCII
// text.
std::int64_t insertTextClip(Connection& connection, const BlobStore& blobs, const std::string& text, Timestamp at, std::int64_t recencySeq,
                            std::optional<std::int64_t> appID)
{
    const auto size = static_cast<std::int64_t>(text.size());
    connection.execute("INSERT INTO clip (uuid, kind, preview_text, text_length, content_hash, text_hash, byte_size,"
                       " source_app_id, created_at, last_used_at, modified_at, recency_seq)"
                       " VALUES (?, 'text', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       UUIDv7::make(at).bytes(), text.substr(0, 200), size, Digest::sha256(text).bytes(), TextHash::digest(text).bytes(),
                       size, appID, at.milliseconds, at.milliseconds, at.milliseconds, recencySeq);
    // Read at once, because the inserts below change the connection's last row.
    const std::int64_t rowID = connection.lastInsertRowID();
    const PasteboardItemSnapshot item{{{"public.utf8-plain-text", {text.begin(), text.end()}}}};
    ClipPayloads::insert(connection, rowID, ClipPayloads::entries(std::span(&item, 1)), blobs, at);
    connection.execute("INSERT INTO clip_event (clip_id, kind, at, app_id) VALUES (?, 0, ?, ?)", rowID, at.milliseconds, appID);
    writeSearchDocument(connection, rowID, blobs, text.substr(0, 400));
    return rowID;
}

// The colon makes the match exact, and stoll skips the padding and stops at the unit: "VmRSS:
// 5120 kB" gives 5120. A field that is not found gives 0.
std::int64_t statusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":"))
            return std::stoll(line.substr(field.size() + 1));
    }
    return 0;
}

int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so a mistyped one is left over and ends the
    // program before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tavlo::bench
