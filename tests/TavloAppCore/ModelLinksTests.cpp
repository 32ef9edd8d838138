// The models that cannot work without a link refuse to be built without it, naming the link, so a
// link forgotten where a model is assembled stops the launch instead of silently leaving out what
// the model would have done.
#include "AppCoreTesting.h"
#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakePasteKeyInterceptor.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/MissingLink.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueCoordinator.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloArchive/ArchiveLibrary.h"
#include "TavloSettings/Preferences.h"
#include "TavloSnippets/TemplateEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// Holds one otherwise complete set of links for each model, from which the cases take one link at
// a time. The links left null here must be ones the models can do without, or a case could fail
// naming the wrong link.
class ModelLinksTest : public testing::AppCoreTest {
protected:
    // Stands before `snippets`, whose initialiser reads the library's store. The queue controller
    // and the paste service come before the sets that copy them for the same reason.
    testing::ArchiveLibrary library;
    std::shared_ptr<testing::FakeQueueController> queueController = std::make_shared<testing::FakeQueueController>();
    std::shared_ptr<testing::FakePasteService> paste = std::make_shared<testing::FakePasteService>();
    SnippetsModel::Services snippets{library.snippets, std::make_shared<TemplateEngine>("UTC"), paste, nullptr, time, nullptr};
    QueueCoordinator::Services coordinator{
        queueController, std::make_shared<testing::FakePasteKeyInterceptor>(), std::make_shared<testing::FakeClipStore>(), paste, nullptr,
        nullptr};
    CaptureStatusModel::Services capture{std::make_shared<testing::FakeCaptureEngine>(),
                                         std::make_shared<testing::FakePrivacyController>(),
                                         std::make_shared<testing::FakeStoreMaintenance>(),
                                         std::make_shared<testing::FakeLedgerStore>(),
                                         time,
                                         nullptr};
    // Ready-made models for the hotkey coordinator, which is linked to other models instead of to
    // services.
    std::shared_ptr<PanelModel> panel = PanelModel::preview(PreviewScenario::typical, main, clock);
    std::shared_ptr<QueueModel> queue = QueueModel::preview(QueueState{}, main, clock);
    std::shared_ptr<CaptureStatusModel> captureStatus = CaptureStatusModel::preview(CaptureState{CaptureState::Running{}});
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
};

// Every row must throw MissingLink with a message naming both the model and the link. Rows are
// independent, so one model that builds anyway does not hide the result of the rest.
TEST_F(ModelLinksTest, AModelBuiltWithoutALinkItCannotWorkWithoutFailsNamingIt)
{
    struct Case {
        // Text that must appear in the message, not necessarily the whole of it.
        std::string owner;
        std::string link;
        // Put off until the loop calls it: building while the table is filled would throw outside
        // the try block.
        std::function<void()> build;
    };
    // Each builder drops one link from an otherwise complete set.
    const auto snippetsWithout = [&](std::function<void(SnippetsModel::Services&)> drop) {
        // `drop` is captured by value because the parameter is gone once this builder has been
        // returned, long before the loop runs it.
        return [this, drop] {
            // Works on a copy, so the fixture's set stays complete for the next row.
            SnippetsModel::Services dropped = snippets;
            drop(dropped);
            // The null argument here is not one of the required links: the message must name the
            // link that was dropped from the services.
            SnippetsModel::make(std::move(dropped), nullptr, {});
        };
    };
    const auto coordinatorWithout = [&](std::function<void(QueueCoordinator::Services&)> drop) {
        return [this, drop] {
            // Copied for each build, as for the snippets model; with "clips" dropped, for example,
            // the queue, interceptor and paste links are all still there.
            QueueCoordinator::Services dropped = coordinator;
            drop(dropped);
            // Null is passed beside the services here too, and the coordinator must still complain
            // about the dropped service.
            QueueCoordinator::make(std::move(dropped), nullptr, main, clock);
        };
    };
    const auto captureWithout = [&](std::function<void(CaptureStatusModel::Services&)> drop) {
        return [this, drop] {
            // The same copy-and-drop for the five services of the capture status model.
            CaptureStatusModel::Services dropped = capture;
            drop(dropped);
            CaptureStatusModel::make(std::move(dropped), CaptureState{CaptureState::Running{}}, main, clock);
        };
    };
    // Models that take a set of services go through the helpers above. The paste queue model and
    // the hotkey coordinator take their links as plain arguments, so their rows pass null in that
    // place and real models everywhere else.
    const std::vector<Case> cases{
        {"snippets model", "store", snippetsWithout([](auto& services) { services.store = nullptr; })},
        {"snippets model", "templates", snippetsWithout([](auto& services) { services.templates = nullptr; })},
        {"snippets model", "paste", snippetsWithout([](auto& services) { services.paste = nullptr; })},
        {"snippets model", "time", snippetsWithout([](auto& services) { services.time = nullptr; })},
        {"paste queue model", "service", [&] { QueueModel::make(nullptr, preferences, QueueState{}, main, clock); }},
        {"coordinator", "queue", coordinatorWithout([](auto& services) { services.queue = nullptr; })},
        {"coordinator", "interceptor", coordinatorWithout([](auto& services) { services.interceptor = nullptr; })},
        {"coordinator", "clips", coordinatorWithout([](auto& services) { services.clips = nullptr; })},
        {"coordinator", "paste", coordinatorWithout([](auto& services) { services.paste = nullptr; })},
        {"capture status model", "capture", captureWithout([](auto& services) { services.capture = nullptr; })},
        {"capture status model", "privacy", captureWithout([](auto& services) { services.privacy = nullptr; })},
        {"capture status model", "maintenance", captureWithout([](auto& services) { services.maintenance = nullptr; })},
        {"capture status model", "ledger", captureWithout([](auto& services) { services.ledger = nullptr; })},
        {"capture status model", "time", captureWithout([](auto& services) { services.time = nullptr; })},
        {"hotkey coordinator", "panel", [&] { HotkeyCoordinator::make(nullptr, queue, captureStatus, preferences, main, clock); }},
        {"hotkey coordinator", "queue", [&] { HotkeyCoordinator::make(panel, nullptr, captureStatus, preferences, main, clock); }},
        {"hotkey coordinator", "capture", [&] { HotkeyCoordinator::make(panel, queue, nullptr, preferences, main, clock); }},
        {"hotkey coordinator", "preferences", [&] { HotkeyCoordinator::make(panel, queue, captureStatus, nullptr, main, clock); }},
    };
    for (const Case& each : cases) {
        // Shows up in a failure as, for example, "coordinator: clips", since the rows share the
        // same assertions.
        SCOPED_TRACE(each.owner + ": " + each.link);
        try {
            each.build();
            // Reached only when the model was built without its link. It records the failure and
            // lets the loop go on; an exception of another type is not caught below and ends the
            // test as failed.
            ADD_FAILURE() << "built";
        } catch (const MissingLink& missing) {
            const std::string text = missing.what();
            EXPECT_NE(text.find(each.owner), std::string::npos) << text;
            // The quotes matter: without them, the link "capture" would already be found in the
            // owner's name "capture status model", and the check would pass even if the message
            // left the link out.
            EXPECT_NE(text.find("\"" + each.link + "\""), std::string::npos) << text;
        }
    }
}

} // namespace
} // namespace tavlo
