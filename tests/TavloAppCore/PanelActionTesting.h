// A panel model opened over stored clips with plain-text content, for the tests of the clip
// actions; the paste service, the queue and the organization store are fakes that record calls.
#pragma once

#include "PanelModelTesting.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "TavloAppCore/AppLockModel.h"

namespace tavlo::testing {

class PanelActionTest : public PanelModelTest {
protected:
    void TearDown() override
    {
        model.reset();
        PanelModelTest::TearDown();
    }

    // Stores the clips (newest first) with their preview text as content and opens the panel.
    void openOver(std::vector<ClipSummary> recent, std::optional<AppIdentity> target = std::nullopt)
    {
        for (auto each = recent.rbegin(); each != recent.rend(); ++each) {
            clips->add(*each);
            clips->setContent(each->id, plainTextContent(each->previewText));
        }
        model = makeModel(std::move(recent), std::move(target));
        model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        main.runUntilIdle();
    }

    ActionResult perform(ClipAction action, std::optional<std::vector<ClipID>> targets = std::nullopt)
    {
        return run(model->perform(std::move(action), std::move(targets)));
    }

    ActionResult perform(ClipAction::Simple action, std::optional<std::vector<ClipID>> targets = std::nullopt)
    {
        return perform(ClipAction::simple(action), std::move(targets));
    }

    void lockApplication()
    {
        lock = std::make_shared<AppLockModel>(true, AuthenticationAvailability::biometricsOrPassword, main, ThreadPool::shared());
        lock->preferences = preferences;
        lock->time = time;
        preferences->appLockEnabled.set(true);
        model->appLock = lock;
    }

    // The text of the payload's first representation.
    static std::string textOf(const PasteboardPayload& payload)
    {
        const auto& bytes = payload.items.at(0).representations.at(0).data;
        return {bytes.begin(), bytes.end()};
    }

    static UserFacingIssue issueOf(UserFacingIssue::Code code, std::optional<std::string> detail = std::nullopt)
    {
        return UserFacingIssue{code, std::move(detail)};
    }

    std::shared_ptr<PanelModel> model;
    std::shared_ptr<AppLockModel> lock;
};

} // namespace tavlo::testing
