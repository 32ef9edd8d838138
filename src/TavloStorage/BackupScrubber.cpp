// Listing deletions for the backups, and the run that applies them to every kept copy.
#include "TavloStorage/BackupScrubber.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "Platform/Files/DurableFile.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipRows.h"
#include "TavloStorage/LibrarySchema.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/Log.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <string_view>

namespace tavlo {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view copyPrefix = "Tavlo-";
constexpr std::string_view copySuffix = ".sqlite";
// Libraries set aside as damaged: changing them could only make them worse.
constexpr std::string_view damagedPrefix = "Tavlo-damaged-";

Logger logger()
{
    return Log::logger(Log::Category::storage);
}

// The name needs at least one character between prefix and suffix, so "Tavlo-.sqlite" is no copy.
// A journal beside a copy fails the suffix test.
bool isKeptCopy(std::string_view name)
{
    return name.size() > copyPrefix.size() + copySuffix.size() && name.starts_with(copyPrefix) && name.ends_with(copySuffix)
        && !name.starts_with(damagedPrefix);
}

} // namespace

// The constructor is private, which rules out std::make_shared. The object has to be owned by a
// shared_ptr because schedule calls shared_from_this.
std::shared_ptr<BackupScrubber> BackupScrubber::make(fs::path backupsFolder, ContinuousClock& clock, Executor& executor, Duration delay)
{
    return std::shared_ptr<BackupScrubber>(new BackupScrubber(std::move(backupsFolder), clock, executor, delay));
}

BackupScrubber::BackupScrubber(fs::path backupsFolder, ContinuousClock& clock, Executor& executor, Duration delay)
    : folder_(std::move(backupsFolder)), clock_(clock), executor_(executor), delay_(delay)
{
}

std::vector<fs::path> BackupScrubber::keptCopies() const
{
    std::vector<fs::path> copies;
    std::error_code unreadable;
    // With the error code form, a missing or unreadable folder gives no copies and no exception.
    for (fs::directory_iterator entry(folder_, unreadable), end; !unreadable && entry != end; entry.increment(unreadable)) {
        if (entry->is_regular_file(unreadable) && isKeptCopy(entry->path().filename().string()))
            copies.push_back(entry->path());
    }
    // Directory order is unspecified; sorting makes runs visit the copies in the same order.
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Reads lines of the form "UUID milliseconds". A missing list file gives no entries, and a line
// with anything after the number is passed over.
std::vector<BackupScrubber::Entry> BackupScrubber::listed() const
{
    std::vector<Entry> entries;
    std::ifstream list(listFile());
    for (std::string line; std::getline(list, line);) {
        const std::size_t space = line.find(' ');
        if (space == std::string::npos)
            continue;
        const std::optional<UUID> uuid = UUID::parse(std::string_view(line).substr(0, space));
        std::int64_t milliseconds = 0;
        const char* first = line.data() + space + 1;
        const char* last = line.data() + line.size();
        if (!uuid || std::from_chars(first, last, milliseconds).ptr != last)
            continue;
        entries.push_back(Entry{ClipID(*uuid), Timestamp(milliseconds)});
    }
    return entries;
}

// An empty list is stored as no file at all, because isPending only looks at whether the file
// exists.
void BackupScrubber::writeList(const std::vector<Entry>& entries) const
{
    if (entries.empty()) {
        fs::remove(listFile());
        return;
    }
    std::string text;
    for (const Entry& entry : entries)
        text += entry.clip.uuid().uuidString() + ' ' + std::to_string(entry.deletedAt.milliseconds) + '\n';
    replaceFileDurably(listFile(), text);
}

// New entries go after those already listed, and scrubBackups relies on that order when it drops
// the ones it has handled.
void BackupScrubber::recordDeletion(const std::vector<ClipID>& clips, Timestamp at)
{
    if (clips.empty())
        return;
    std::lock_guard lock(list_);
    // A backup in progress counts like a kept copy, since its snapshot may have been read before
    // this deletion.
    if (backupsInProgress_ == 0 && keptCopies().empty())
        return;
    std::vector<Entry> entries = listed();
    for (const ClipID& clip : clips)
        entries.push_back(Entry{clip, at});
    // The error ends here so that a list that fails to write does not fail the deletion it belongs
    // to.
    try {
        writeList(entries);
    } catch (const fs::filesystem_error& error) {
        logger().error("Deleted clips could not be listed for the backups: {}", publicValue(error.code().message()));
    }
}

bool BackupScrubber::isPending() const
{
    std::lock_guard lock(list_);
    std::error_code missing;
    return fs::exists(listFile(), missing);
}

// A count and not a flag, so that backups that overlap are each waited for.
void BackupScrubber::backupStarted()
{
    std::lock_guard lock(list_);
    ++backupsInProgress_;
}

void BackupScrubber::backupEnded()
{
    {
        // The lock must be released before isPending, which takes list_ again: std::mutex is not
        // recursive.
        std::lock_guard lock(list_);
        --backupsInProgress_;
        ++backupsEnded_;
    }
    if (isPending())
        schedule();
}

// Only the request that raises the count from 0 starts a task; later ones just add to the count,
// which the running task checks before it ends.
void BackupScrubber::schedule()
{
    if (requests_.fetch_add(1) == 0)
        spawnDetached(executor_, runRequested(shared_from_this()));
}

// The shared_ptr is taken by value so that the coroutine's frame keeps the scrubber alive across
// the sleep and the runs.
Task<void> BackupScrubber::runRequested(std::shared_ptr<BackupScrubber> self)
{
    co_await self->clock_.sleep(self->delay_);
    for (;;) {
        // Only requests counted before the run are answered by it. If 3 are loaded and 2 more
        // arrive during the run, the subtraction finds 5, not 3, and the loop goes round for the
        // remaining 2; the next one finds 2 and ends with the count at 0.
        const std::int64_t answered = self->requests_.load();
        self->scrubBackups();
        if (self->requests_.fetch_sub(answered) == answered)
            co_return;
    }
}

// Holds list_ only to read the list and to shorten it, not while copies are changed, so
// recordDeletion is not held up by a long run. What happened in between is detected from the two
// backup counts.
void BackupScrubber::scrubBackups()
{
    std::vector<Entry> entries;
    std::uint64_t endedBefore = 0;
    {
        std::lock_guard lock(list_);
        entries = listed();
        endedBefore = backupsEnded_;
    }
    if (entries.empty())
        return;
    bool everyCopy = true;
    // scrubCopy stands left of the && so that it still runs for the copies after a failed one.
    for (const fs::path& copy : keptCopies())
        everyCopy = scrubCopy(copy, entries) && everyCopy;
    // One failed copy keeps the whole list. Copies that succeeded are visited again next time, and
    // change nothing if they no longer hold a live row of the clips.
    if (!everyCopy)
        return;

    std::lock_guard lock(list_);
    // A backup written meanwhile may be of a snapshot older than these deletions.
    if (backupsInProgress_ > 0 || backupsEnded_ != endedBefore)
        return;
    // Deletions listed during the run stay for the next one.
    std::vector<Entry> now = listed();
    // The handled entries are the first ones in the file: with 3 handled and 5 listed now, the
    // last 2 stay. The minimum keeps the erase in range if fewer are read back.
    now.erase(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(std::min(entries.size(), now.size())));
    try {
        writeList(now);
    } catch (const fs::filesystem_error& error) {
        logger().error("The list of deletions for the backups could not be shortened: {}", publicValue(error.code().message()));
    }
}

bool BackupScrubber::scrubCopy(const fs::path& copy, const std::vector<Entry>& entries)
{
    try {
        const std::unique_ptr<Connection> connection = Connection::open(copy, ConnectionOptions{});
        TavloDatabase::prepareConnection(*connection);
        // A copy keeps a rollback journal, where only full syncs keep a crash from damaging it.
        connection->execute("PRAGMA synchronous = FULL");
        // Comes before the deletions because they use the library's own row code, while a copy may
        // still have an older schema.
        LibrarySchema::migrator().migrate(*connection);
        const bool changed = connection->inTransaction(TransactionKind::write, [&entries](Connection& writer) {
            // deleteClips takes one deletion time per call, so the rows are grouped by time. Two
            // clips deleted at 1000 and one at 2000 make two calls, the earlier time first. Clips
            // without a live row in this copy are left out.
            std::map<std::int64_t, std::vector<ClipRows::Live>> byTime;
            for (const Entry& entry : entries) {
                if (std::optional<ClipRows::Live> row = ClipRows::live(writer, entry.clip))
                    byTime[entry.deletedAt.milliseconds].push_back(*row);
            }
            for (const auto& [at, rows] : byTime)
                ClipRepository::deleteClips(writer, rows, Timestamp(at), nullptr);
            // Without a row to delete, the costly index merge below is skipped.
            if (byTime.empty())
                return false;
            // Merging every segment drops the index entries of the deleted rows.
            writer.execute("INSERT INTO clip_search(clip_search) VALUES ('optimize')");
            return true;
        });
        if (changed)
            logger().info("Deleted clips reached the backup {}", publicValue(copy.filename().string()));
        // True for an unchanged copy as well: holding none of the clips counts as done.
        return true;
    } catch (const std::exception& error) {
        // Neither the database's errors nor the repository's quote clip content.
        logger().error("Deleted clips could not reach the backup {}: {}", publicValue(copy.filename().string()), publicValue(error.what()));
    }
    return false;
}

} // namespace tavlo
