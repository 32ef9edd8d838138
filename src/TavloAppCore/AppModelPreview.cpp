// The design-time root: every model built from one scenario's sample data and linked to the others
// as at launch, so views that reach other models through the root work in previews too. No
// service, shell, scheduler, coordinator or task: operations that need one do what their model
// does without it.
#include "TavloAppCore/AppModel.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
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

std::shared_ptr<AppModel> AppModel::preview(PreviewScenario scenario, Runtime runtime)
{
    const PreviewData data = PreviewData::of(scenario);
    std::shared_ptr<Preferences> settings = Preferences::inMemory();
    if (data.copyOnly)
        settings->pasteMode.set(PasteRequest::Mode::copyOnly);
    if (data.appLocked)
        settings->appLockEnabled.set(true);

    auto self = std::make_shared<AppModel>(Private{}, runtime);
    self->preferences = settings;
    self->panel = PanelModel::preview(scenario, runtime.main, runtime.clock, settings);
    self->permissions = ModelPreviews::permissions(scenario);
    self->onboarding = ModelPreviews::onboarding(scenario, runtime.main, runtime.clock);
    self->queue = ModelPreviews::queue(scenario, runtime.main, runtime.clock);
    self->capture = ModelPreviews::capture(scenario);
    self->organization = ModelPreviews::organization(scenario, runtime.main);
    self->snippets = ModelPreviews::snippets(scenario);
    self->ledger = ModelPreviews::ledger(scenario);
    self->peek = PeekModel::preview(scenario);
    self->profiles = ModelPreviews::profiles(scenario, runtime.main);
    self->appLock = ModelPreviews::appLock(scenario, runtime.main, runtime.background);
    self->dataTransfer = ModelPreviews::dataTransfer(scenario, runtime.main, runtime.background);
    self->update = std::make_shared<UpdateModel>(runtime.main);
    self->appLock->preferences = settings;
    self->hotkeys = HotkeyCoordinator::make(self->panel, self->queue, self->capture, settings, runtime.main,
                                            runtime.clock);

    PanelModel& panel = *self->panel;
    panel.organizationModel = self->organization;
    panel.snippetsModel = self->snippets;
    panel.permissions = self->permissions;
    panel.queueModel = self->queue;
    panel.appLock = self->appLock;
    self->peek->panel = self->panel;
    self->peek->preferences = settings;
    self->onboarding->permissions = self->permissions;
    self->onboarding->capture = self->capture;
    self->onboarding->panel = self->panel;
    self->onboarding->preferences = settings;
    self->snippets->panel = self->panel;

    const std::weak_ptr<OnboardingModel> weakOnboarding = self->onboarding;
    panel.onPasted = [weakOnboarding](bool shapeChosen, bool transformed) {
        if (const auto onboarding = weakOnboarding.lock())
            onboarding->notePaste(shapeChosen, transformed);
    };
    const std::weak_ptr<AppModel> weakSelf = self;
    self->appLock->onLock = [weakSelf] {
        if (const auto model = weakSelf.lock())
            model->handleLockEngaged();
    };
    return self;
}

} // namespace tavlo
