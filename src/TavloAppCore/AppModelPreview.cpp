// The design-time root: every model built from one scenario's sample data and linked to the others
// as at launch, so views that reach other models through the root work in previews too. No
// service, shell, scheduler, coordinator or task: operations that need one do what their model
// does without it.
#include "TavloAppCore/AppModel.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModelLaunch.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/LedgerModel.h"
#include "TavloAppCore/ModelPreviews.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloAppCore/UpdateModel.h"
#include "TavloSettings/Preferences.h"

namespace tavlo {

// The order of the assignments matters: each model is handed earlier ones by value, so moving one
// above something it uses would give it a null pointer. Links to later models go through weakSelf
// instead.
std::shared_ptr<AppModel> AppModel::preview(PreviewScenario scenario, Runtime runtime)
{
    const PreviewData data = PreviewData::of(scenario);
    std::shared_ptr<Preferences> settings = Preferences::inMemory();
    // The scenario's settings are written before any model is built, so CopyOnly and the lock
    // model start from them and need no later change.
    if (data.copyOnly)
        settings->pasteMode.set(PasteRequest::Mode::copyOnly);
    if (data.appLocked)
        settings->appLockEnabled.set(true);

    auto self = std::make_shared<AppModel>(Private{}, runtime);
    const std::weak_ptr<AppModel> weakSelf = self;
    self->preferences = settings;
    self->permissions = ModelPreviews::permissions(scenario);
    // CopyOnly receives a bare pointer to the settings. The shared pointer stored in
    // self->preferences above keeps them alive while the root holds it.
    self->copyOnly = std::make_shared<CopyOnly>(settings.get(), self->permissions);
    self->queue = ModelPreviews::queue(scenario, runtime.main, runtime.clock);
    self->capture = ModelPreviews::capture(scenario);
    self->organization = ModelPreviews::organization(scenario, runtime.main);
    self->ledger = ModelPreviews::ledger(scenario);
    self->profiles = ModelPreviews::profiles(scenario, runtime.main);
    self->appLock = ModelPreviews::appLock(scenario, runtime.main, runtime.background, AppLockModel::Links{.preferences = settings});
    // The root stores this observation, so the callback holds the root weakly to avoid a cycle.
    // Only a change to locked is passed on; unlocking does nothing here.
    self->modelObservations_.push_back(self->appLock->isLocked.observe([weakSelf](bool locked) {
        const auto model = weakSelf.lock();
        if (model && locked)
            model->handleLockEngaged();
    }));
    self->dataTransfer = ModelPreviews::dataTransfer(scenario, runtime.main, runtime.background);
    self->update = std::make_shared<UpdateModel>(runtime.main);

    // As at launch, the snippets are built after the panel and handed it; the panel finds them,
    // and onboarding, through the root.
    self->panel =
        PanelModel::preview(scenario, runtime.main, runtime.clock, settings,
                            PanelModel::Links{
                                .appLock = self->appLock,
                                .permissions = self->permissions,
                                .copyOnly = self->copyOnly,
                                .organizationModel = self->organization,
                                .queueModel = self->queue,
                                .snippetsModel = laterLink<SnippetsModel>(weakSelf, [](const AppModel& root) { return root.snippets; }),
                                .onPasted =
                                    [weakSelf](bool shapeChosen, bool transformed) {
                                        // Onboarding is built after the panel, so it is looked up
                                        // and tested at each paste. A paste before it exists, or
                                        // after the root is gone, is simply not noted.
                                        if (const auto model = weakSelf.lock(); model && model->onboarding)
                                            model->onboarding->notePaste(shapeChosen, transformed);
                                    },
                            });
    // This closes the circle with the panel: the snippets hold the finished panel, while the
    // panel's later link starts to find them once this member is set.
    self->snippets = ModelPreviews::snippets(scenario, SnippetsModel::Links{.panel = self->panel});
    self->peek = PeekModel::preview(scenario, PeekModel::Links{self->panel, settings});
    // Comes after permissions, capture and panel, all of which it is handed directly.
    self->onboarding = ModelPreviews::onboarding(scenario, runtime.main, runtime.clock,
                                                 OnboardingModel::Links{self->permissions, self->capture, self->panel, settings});
    // Made without the Links that assembleHotkeys passes, so it is given no profile store,
    // keystroke synthesizer, shell or snippets. Nor is rearmHotkeyObservation called.
    self->hotkeys = HotkeyCoordinator::make(self->panel, self->queue, self->capture, settings, runtime.main, runtime.clock);
    return self;
}

} // namespace tavlo
