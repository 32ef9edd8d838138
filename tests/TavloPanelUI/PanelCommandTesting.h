// A panel controller over a working panel model: the model runs on fakes of its ports (a clip
// store holding each clip's preview text as its content, a paste service and an organization
// store that record), opened over the clips a test gives. The other models are the design-time
// ones of the empty scenario, relinked to this panel model.
#pragma once

#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakeOrganizationStore.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakeProfileStore.h"
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/FakeSearchSession.h"
#include "DomainFakes/FakeTransforming.h"
#include "PanelControllerTesting.h"
#include "PanelKeyPresses.h"
#include "Platform/Text/Calendar.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloAppCore/PanelOpenSource.h"

namespace tavlo::testing {

class PanelCommandTest : public PanelControllerTest {
protected:
    PanelCommandTest()
    {
        const std::weak_ptr<AppModel> weakApp = app;
        PanelModel::Links links{
            .appLock = app->appLock,
            .organizationModel = app->organization,
            .snippetsModel = LaterLink<SnippetsModel>([weakApp] {
                const auto root = weakApp.lock();
                return root ? root->snippets : nullptr;
            }),
        };
        app->panel = PanelModel::make(services(), app->preferences, {}, std::nullopt, main, clock, std::move(links));
        app->peek->panel = app->panel;
        main.runUntilIdle();
    }

    ~PanelCommandTest() override
    {
        controller.reset();
        app->panel.reset();
        main.runUntilIdle();
    }

    PanelServices services()
    {
        const std::shared_ptr<const TimeSource> timeSource(std::shared_ptr<void>(), &time);
        return PanelServices{
            .clips = clips,
            .search = nullptr,
            .session = session,
            .parser = QueryParser({}, {}, {}, timeSource, Calendar("UTC", "en_US")),
            .profiles = profiles,
            .organization = organizationStore,
            .paste = paste,
            .queue = queue,
            .transforms = transforms,
            .thumbnails = nullptr,
            .ledger = ledger,
            .capture = capture,
            .frontmost = nullptr,
            .activity = nullptr,
            .time = timeSource,
            .trimThumbnailCache = [] { return nothingToTrim(); },
            .trimDelay = Duration::seconds(60),
        };
    }

    // Stores the clips (newest first), opens the panel over them and makes the controller.
    void openOver(std::vector<ClipSummary> recent)
    {
        for (auto each = recent.rbegin(); each != recent.rend(); ++each) {
            clips->add(*each);
            const std::string& text = each->previewText;
            clips->setContent(each->id, {{"public.utf8-plain-text", std::vector<std::uint8_t>(text.begin(), text.end())}});
        }
        panel().setWarm(recent);
        panel().open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        main.runUntilIdle();
        if (!controller)
            controller = make();
    }

    // Clips 1..count titled by number, newest first.
    static std::vector<ClipSummary> numberedClips(std::uint32_t count)
    {
        std::vector<ClipSummary> recent;
        for (std::uint32_t number = 1; number <= count; ++number)
            recent.push_back(summary(number, "clip " + std::to_string(number)));
        return recent;
    }

    // A press received by a view laid out in `direction`.
    bool key(PanelKeyPress press, ui::LayoutDirection direction = ui::LayoutDirection::leftToRight)
    {
        const bool consumed = controller->keyDown(press, direction);
        main.runUntilIdle();
        return consumed;
    }

    // A press that types its character.
    static PanelKeyPress typed(std::string character, Mods modifiers = noModifier)
    {
        PanelKeyPress press = pressed(Key::characterKey(character), modifiers);
        if (modifiers.isEmpty() || modifiers == shiftKey)
            press.text = character;
        return press;
    }

    void perform(const PanelCommand& command)
    {
        controller->perform(command);
        main.runUntilIdle();
    }

    std::vector<std::string> pastedTexts() const
    {
        std::vector<std::string> texts;
        for (const PasteRequest& request : paste->requests()) {
            const auto& bytes = request.payload.items.at(0).representations.at(0).data;
            texts.emplace_back(bytes.begin(), bytes.end());
        }
        return texts;
    }

    std::shared_ptr<FakeClipStore> clips = std::make_shared<FakeClipStore>();
    std::shared_ptr<FakeSearchSession> session = std::make_shared<FakeSearchSession>();
    std::shared_ptr<FakeLedgerStore> ledger = std::make_shared<FakeLedgerStore>();
    std::shared_ptr<FakeProfileStore> profiles = std::make_shared<FakeProfileStore>();
    std::shared_ptr<FakeTransforming> transforms = std::make_shared<FakeTransforming>();
    std::shared_ptr<FakeCaptureEngine> capture = std::make_shared<FakeCaptureEngine>();
    std::shared_ptr<FakeOrganizationStore> organizationStore = std::make_shared<FakeOrganizationStore>();
    std::shared_ptr<FakePasteService> paste = std::make_shared<FakePasteService>();
    std::shared_ptr<FakeQueueController> queue = std::make_shared<FakeQueueController>();

private:
    static Task<void> nothingToTrim() { co_return; }
};

} // namespace tavlo::testing
