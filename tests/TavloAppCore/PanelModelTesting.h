// A panel model over fakes of its ports, on a main executor and clocks the test drives.
#pragma once

#include "AppCoreTesting.h"
#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakeOrganizationStore.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/FakeProfileStore.h"
#include "DomainFakes/FakeSearchSession.h"
#include "DomainFakes/FakeTransforming.h"
#include "DomainFakes/SampleSummaries.h"
#include "FakeShell.h"
#include "StandInLifts.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {

// The fakes are members with default initialisers, so the new fixture object GoogleTest makes for
// a test starts with fresh ones. A test sets up the fakes and preferences and then calls
// makeModel, or swaps a member such as clips for a new fake and makes another model over it.
class PanelModelTest : public AppCoreTest {
protected:
    // The models are gone by now; their cancelled and detached tasks run to their ends.
    void TearDown() override { main.runUntilIdle(); }

    // Reads the members at the time of the call, so a replaced fake has to be in place before
    // makeModel runs. Search, thumbnails and activity are null here. The trim callback captures
    // this fixture, which must therefore outlive any model that may still call it.
    PanelServices services()
    {
        return PanelServices{
            .clips = clips,
            .search = nullptr,
            .session = session,
            .parser = QueryParser({}, {}, {}, time, Calendar("UTC", "en_US")),
            .profiles = profiles,
            .organization = organization,
            .paste = paste,
            .queue = queue,
            .transforms = transforms,
            .thumbnails = nullptr,
            .ledger = ledger,
            .capture = capture,
            .frontmost = frontmostTracker,
            .activity = nullptr,
            .time = time,
            .trimThumbnailCache = [this] { return countTrim(&trimCount); },
            .trimDelay = Duration::seconds(60),
        };
    }

    // The shell, the lifts and the copy-only value are attached before the executor runs, so work
    // queued there while the model was made finds them in place. The caller gets the model back
    // with the executor idle.
    std::shared_ptr<PanelModel> makeModel(std::vector<ClipSummary> recent, std::optional<AppIdentity> frontmost = std::nullopt)
    {
        auto model = PanelModel::make(services(), preferences, std::move(recent), std::move(frontmost), main, clock);
        model->shell = shell;
        lifts.push_back(std::make_shared<StandInLifts>(model));
        model->lifts = lifts.back();
        // Alone, a panel copies only as the setting says, as if the paste keystroke could be posted.
        copyOnlyValues.push_back(std::make_shared<CopyOnly>(
            preferences.get(), PermissionsModel::preview(PermissionStatus{true, true, PasteboardAccessState::allowed})));
        model->copyOnly = copyOnlyValues.back();
        main.runUntilIdle();
        return model;
    }

    // The pointer is a parameter and so is kept in the coroutine's frame; a coroutine lambda would
    // instead reach its captures through the lambda object, which may be gone by the time the task
    // runs.
    static Task<void> countTrim(int* count)
    {
        ++*count;
        co_return;
    }

    // Recent clips 1..count, newest first, all live.
    static std::vector<ClipSummary> recentClips(std::uint32_t count)
    {
        std::vector<ClipSummary> recent;
        // Numbering starts at 1, so a count of 2 gives "clip 1" and "clip 2", and a count of 0
        // gives an empty list.
        for (std::uint32_t number = 1; number <= count; ++number)
            recent.push_back(summary(number, "clip " + std::to_string(number)));
        return recent;
    }

    static std::vector<ClipID> shownIDs(const PanelModel& model) { return idsOf(model.results.get()); }

    // Stored content of one plain-text representation, for FakeClipStore::setContent.
    static std::vector<std::pair<std::string, std::vector<std::uint8_t>>> plainTextContent(const std::string& text)
    {
        return {{"public.utf8-plain-text", std::vector<std::uint8_t>(text.begin(), text.end())}};
    }

    std::shared_ptr<FakeClipStore> clips = std::make_shared<FakeClipStore>();
    std::shared_ptr<FakeSearchSession> session = std::make_shared<FakeSearchSession>();
    std::shared_ptr<FakeLedgerStore> ledger = std::make_shared<FakeLedgerStore>();
    std::shared_ptr<FakeProfileStore> profiles = std::make_shared<FakeProfileStore>();
    std::shared_ptr<FakeTransforming> transforms = std::make_shared<FakeTransforming>();
    std::shared_ptr<FakeCaptureEngine> capture = std::make_shared<FakeCaptureEngine>();
    std::shared_ptr<FakeOrganizationStore> organization = std::make_shared<FakeOrganizationStore>();
    std::shared_ptr<FakePasteService> paste = std::make_shared<FakePasteService>();
    std::shared_ptr<FakeQueueController> queue = std::make_shared<FakeQueueController>();
    std::shared_ptr<FakeFrontmostAppTracker> frontmostTracker = std::make_shared<FakeFrontmostAppTracker>();
    // Later models of the same test share these preferences, so a setting changed for one stays in
    // force for the next.
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    // One for each model made, attached to it as its Lift controller.
    std::vector<std::shared_ptr<StandInLifts>> lifts;
    std::vector<std::shared_ptr<CopyOnly>> copyOnlyValues;
    int trimCount = 0;
};

} // namespace tavlo::testing
