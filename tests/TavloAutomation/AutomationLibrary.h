// The application as the automation tests stand it in, until the application model exists: a
// real library (clips, search, pinboards, chains, ledger) behind a host whose command runner
// records each command, makes a clip of a pushed text, deletes clips and refuses locked work, and
// whose access check writes the ledger entry the application would write. Pasting is a scripted
// fake; transforms are the real engine.
#pragma once

#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/SampleSummaries.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloArchive/ForwardingStores.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/AutomationHost.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloTransforms/LinkCleaningRules.h"
#include "TavloTransforms/TransformEngine.h"

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo::testing {

// The case of the automation error a task throws; none when it ends without one.
template <typename T> std::optional<AutomationError::Case> failureOf(Task<T> task)
{
    // The task's result is dropped, since the outcome alone matters. An exception of another type
    // is not caught here and reaches the test, so a storage error cannot pass for an automation
    // error or for success.
    try {
        syncWait(std::move(task));
    } catch (const AutomationError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

// The library's clip repository, with the limits of its recent reads recorded and a switch that
// makes its reads fail as a broken store's would.
class WatchedClipStore final : public ForwardingClipArchiving {
public:
    using ForwardingClipArchiving::ForwardingClipArchiving;

    // This is a plain function, not a coroutine: the limit is noted and the switch read at the
    // call, before the returned task is awaited. The limit is noted first, so a read that is made
    // to fail is recorded too.
    Task<std::vector<ClipSummary>> recentSummaries(std::int64_t limit) override
    {
        reads_.withLock([limit](std::vector<std::int64_t>& reads) { reads.push_back(limit); });
        if (failing_)
            return brokenRead();
        return target_->recentSummaries(limit);
    }
    // This read obeys the failure switch but leaves no record, so takeRecentReads tells nothing
    // about clips fetched by id.
    Task<std::vector<ClipSummary>> summaries(std::vector<ClipID> clips) override
    {
        if (failing_)
            return brokenRead();
        return target_->summaries(std::move(clips));
    }

    // Taking the record also empties it, so a second call reports just the reads made since the
    // first.
    std::vector<std::int64_t> takeRecentReads()
    {
        return reads_.withLock([](std::vector<std::int64_t>& reads) { return std::exchange(reads, {}); });
    }
    void setFailing(bool failing) { failing_ = failing; }

private:
    static Task<std::vector<ClipSummary>> brokenRead()
    {
        // The co_return below is not reached, but it makes this function a coroutine. The error is
        // therefore kept in the task and appears when the task is awaited, as from a real read;
        // without it the error would be thrown while recentSummaries or summaries is being called.
        throw StorageError::corruptRecord("clip");
        co_return std::vector<ClipSummary>{};
    }

    // The lock here and the atomic switch beside it let a test take the record or flip the switch
    // while a read runs on another thread.
    Locked<std::vector<std::int64_t>> reads_;
    std::atomic<bool> failing_ = false;
};

// The transform engine, with the two paste shapes the tests use rendered the simple way until the
// engine renders shapes itself: plain text keeps each item's text, a quote puts "> " before it.
class TestTransforms final : public Transforming {
public:
    std::vector<PasteShape> availableShapes(ContentKind kind, const PasteboardPayload& payload) const override
    {
        return engine_.availableShapes(kind, payload);
    }
    // Each item with plain text gives one item holding just that text, and items without it
    // vanish. As a quote, the items "a", an image and "b" become "> a" and "> b".
    PasteboardPayload renderShape(const PasteboardPayload& payload, PasteShape shape, const ShapeContext&) const override
    {
        // Other shapes throw instead of going on to the engine, so a test that needs one fails
        // with a clear reason.
        if (shape != PasteShape::plainText && shape != PasteShape::quote)
            throw std::invalid_argument("the tests render only plain text and quotes");
        PasteboardPayload rendered;
        for (const PasteboardItemSnapshot& item : payload.items) {
            for (const PasteboardRepresentation& representation : item.representations) {
                if (representation.type != plainTextType)
                    continue;
                std::string text(representation.data.begin(), representation.data.end());
                // The mark is put once before the whole text, not before each line: "a\nb" becomes
                // "> a\nb".
                if (shape == PasteShape::quote)
                    text = "> " + text;
                rendered.items.push_back(PasteboardItemSnapshot{{{std::string(plainTextType), bytes(text)}}});
                // The first plain text representation settles the item. Without this break, an
                // item that held two would be rendered as two items.
                break;
            }
        }
        return rendered;
    }
    std::string applyTransform(const std::vector<TransformID>& transforms, const std::string& text) const override
    {
        return engine_.applyTransform(transforms, text);
    }
    std::vector<TransformDescriptor> transformDescriptors() const override { return engine_.transformDescriptors(); }
    PasteboardPayload merge(const std::vector<PasteboardPayload>& payloads, const MergeOptions& options) const override
    {
        return engine_.merge(payloads, options);
    }
    std::vector<std::string> split(const std::string& text, const SplitRule& rule) const override { return engine_.split(text, rule); }

private:
    TransformEngine engine_{LinkCleaningRules::bundled(), std::nullopt, "UTC"};
};

// Commands, access checks and store reads meet here, and the setters steer how they end. The
// stores are handed out as references and live at least as long as the host. The time source is
// held by reference as well but not owned, so it must outlive the host.
class LibraryHost final : public AutomationHost {
public:
    LibraryHost(std::shared_ptr<WatchedClipStore> clips, std::shared_ptr<ClipSearching> search,
                std::shared_ptr<OrganizationStore> organization, std::shared_ptr<ProfileStore> profiles,
                std::shared_ptr<LedgerStore> ledger, const TimeSource& time)
        : clips_(std::move(clips)), search_(std::move(search)), organization_(std::move(organization)), profiles_(std::move(profiles)),
          ledger_(std::move(ledger)), time_(time)
    {
    }

    Task<void> handle(AutomationCommand command) override
    {
        // The command is noted before anything can refuse it, so takeCommands also returns
        // commands that failed. With a failure set, a CreateClip is recorded but stores no clip.
        commands_.withLock([&](std::vector<AutomationCommand>& commands) { commands.push_back(command); });
        // A copy is taken, so the lock is released before the throw and is not held across the
        // awaits below.
        if (std::optional<AutomationError> failure = commandFailure_.copy())
            throw *failure;
        // Creating and deleting clips are the two commands that change the library. Any other
        // command is just recorded and then ends without an error, even while the host is locked.
        if (const auto* create = std::get_if<AutomationCommand::CreateClip>(&command.value)) {
            CapturedClip copy = textCopy(create->text);
            co_await clips_->ingest(std::move(copy));
        } else if (const auto* deletion = std::get_if<AutomationCommand::DeleteClips>(&command.value)) {
            // The runner checks the lock itself for deletion, so a DeleteClips sent without a call
            // to authorize is refused as well. Creating a clip has no such check and works while
            // locked.
            if (locked_)
                throw AutomationError::locked();
            co_await clips_->delete_(deletion->clips);
        }
    }

    Task<void> authorize(AutomationAccess access) override
    {
        // The entry is written, and its writing awaited, before the lock is looked at, so a
        // refused access is in the ledger just like a granted one. Tests count on this when they
        // compare ledger details after a refusal.
        LedgerEntry entry{LedgerEntry::Kind::automation, time_.now(), std::nullopt, std::nullopt, access.ledgerDetail()};
        co_await ledger_->append(std::move(entry));
        if (access.requiresUnlocked && locked_)
            throw AutomationError::locked();
    }

    ClipStore& clips() override { return *clips_; }
    ClipSearching& search() override { return *search_; }
    PastePerforming& paste() override { return *paste_; }
    const Transforming& transforms() override { return transforms_; }
    OrganizationStore& organization() override { return *organization_; }
    ProfileStore& profiles() override { return *profiles_; }
    Task<std::string> diagnostics() override { co_return "Library: healthy\n"; }
    // The user's answer for every program, and the programs asked about, in order.
    Task<bool> allowsSensitiveText(AutomationCaller caller) override
    {
        // The caller is noted whatever the answer, so a test can tell a refusal from a question
        // that was not asked.
        askedAbout_.withLock([&](std::vector<AutomationCaller>& asked) { asked.push_back(caller); });
        co_return allowsSensitiveText_.load();
    }

    // The lock stops deletions and those accesses that require an unlocked application. The stores
    // themselves stay readable, so code that skips authorize is not held back by it.
    void setLocked(bool locked) { locked_ = locked; }
    void setAllowsSensitiveText(bool allows) { allowsSensitiveText_ = allows; }
    std::vector<AutomationCaller> takeAskedAbout()
    {
        return askedAbout_.withLock([](std::vector<AutomationCaller>& asked) { return std::exchange(asked, {}); });
    }
    // Every command fails with this error from now on, as the application would refuse it.
    void setCommandFailure(std::optional<AutomationError> failure)
    {
        // Passing none lifts the failure again.
        commandFailure_.withLock([&](auto& stored) { stored = failure; });
    }
    // This is the object that paste() hands to the actions, so what a test scripts here is what
    // they meet.
    FakePasteService& pasteService() { return *paste_; }
    // Commands come in the order they arrived, and taking them clears the record for the next step
    // of a test.
    std::vector<AutomationCommand> takeCommands()
    {
        return commands_.withLock([](std::vector<AutomationCommand>& commands) { return std::exchange(commands, {}); });
    }

private:
    std::shared_ptr<WatchedClipStore> clips_;
    std::shared_ptr<ClipSearching> search_;
    std::shared_ptr<OrganizationStore> organization_;
    std::shared_ptr<ProfileStore> profiles_;
    std::shared_ptr<LedgerStore> ledger_;
    const TimeSource& time_;
    std::shared_ptr<FakePasteService> paste_ = std::make_shared<FakePasteService>();
    TestTransforms transforms_;
    Locked<std::vector<AutomationCommand>> commands_;
    std::atomic<bool> locked_ = false;
    std::atomic<bool> allowsSensitiveText_ = false;
    Locked<std::vector<AutomationCaller>> askedAbout_;
    Locked<std::optional<AutomationError>> commandFailure_;
};

class AutomationLibrary : public LibraryFixture {
public:
    // A clip of plain text, created `at` milliseconds after the fixture's start; clips added later
    // are newer either way.
    ClipID addText(const std::string& text, Sensitivity sensitivity = Sensitivity::none, std::int64_t at = 0)
    {
        // The clock is set from the fixture's start, not moved on from where it stands. After a
        // clip added at 5000, a call with the default puts the clock back to the start.
        time.set(Timestamp(startTime.milliseconds + at));
        CapturedClip copy = textCopy(text, ContentKind::text, sensitivity);
        // The capture time is read after the clock is set; otherwise the copy would not carry the
        // time asked for.
        copy.provenance.capturedAt = time.now();
        return syncWait(repository->ingest(std::move(copy))).summary.id;
    }
    // Unlike addText, this leaves the clock where the last call put it.
    ClipID addItems(std::vector<PasteboardItemSnapshot> items, ContentKind kind)
    {
        return syncWait(repository->ingest(itemsCopy(std::move(items), kind))).summary.id;
    }
    // Like the other helpers, this works on the repository and not through the host, so preparing
    // a library records no command and succeeds while the host is locked.
    void pin(const ClipID& clip) { syncWait(repository->apply(ClipMutation{ClipMutation::SetPinned{true}}, clip)); }

    // Boards get a random id and, by default, the same sort order of 0, so a test about order has
    // to pass different values.
    Pinboard addPinboard(const std::string& name, double sortOrder = 0, std::optional<SmartRule> rule = std::nullopt)
    {
        Pinboard board{PinboardID(UUID::random()), name, std::nullopt, std::nullopt, sortOrder, std::move(rule), PinboardSort::manual};
        syncWait(organization->savePinboard(board));
        return board;
    }
    void addToBoard(const std::vector<ClipID>& clips, const Pinboard& board)
    {
        syncWait(organization->addClips(clips, board.id, std::nullopt));
    }

    // A deleted clip yields no summary. The question goes to the repository and not to the watched
    // store, so it can still be answered after setFailing(true).
    bool isLive(const ClipID& clip) { return !syncWait(repository->summaries({clip})).empty(); }

    // The details of the ledger's automation entries, oldest first.
    std::vector<std::string> ledgerDetails()
    {
        std::vector<LedgerEntry> entries = syncWait(ledger->entries(Timestamp(0), 10'000));
        std::vector<std::string> details;
        // The store returns the newest entry first, so walking backwards gives the order in which
        // things happened.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            // Entries of other kinds are passed over. An automation entry without a detail still
            // counts, as an empty string.
            if (entry->kind == LedgerEntry::Kind::automation)
                details.push_back(entry->detail.value_or(""));
        }
        return details;
    }

    // The order of these members matters. The base class is built first and supplies the database,
    // the blobs and the clock; then each member is built in turn, the watched store from the
    // repository and the host last, from the others. Moved up, the host would copy pointers that
    // are not yet built.
    std::shared_ptr<ClipRepository> repository = std::make_shared<ClipRepository>(database, blobs, time, sealer);
    // Both names lead to the same clips. The host uses this one, which records and can fail; the
    // helpers above use the repository directly.
    std::shared_ptr<WatchedClipStore> clips = std::make_shared<WatchedClipStore>(repository);
    std::shared_ptr<SearchRepository> search = std::make_shared<SearchRepository>(database, time);
    std::shared_ptr<OrganizationRepository> organization = std::make_shared<OrganizationRepository>(database, blobs, time);
    std::shared_ptr<ProfileRepository> profiles = std::make_shared<ProfileRepository>(database, time);
    std::shared_ptr<LedgerRepository> ledger = std::make_shared<LedgerRepository>(database);
    std::shared_ptr<LibraryHost> host = std::make_shared<LibraryHost>(clips, search, organization, profiles, ledger, time);
};

} // namespace tavlo::testing
