// A shell over a live application model for the shell's own tests: the model is built over a real
// library for the stores it reads at launch and fakes for the rest, the shell runs isolated on a
// main executor the test drives, and its dialogs are answered by the test.
#pragma once

#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakeOrganizationStore.h"
#include "DomainFakes/FakePasteKeyInterceptor.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/FakeSearchSession.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "DomainFakes/FakeTextRecognizer.h"
#include "DomainFakes/FakeThumbnailProvider.h"
#include "DomainFakes/FakeTransforming.h"
#include "ScriptedDialogs.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "Tavlo/ShellController.h"
#include "TavloAppCore/AppModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSnippets/TemplateEngine.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/SnippetRepository.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/PendingTask.h"
#include "UITestSupport/QtTestApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tavlo::testing {

// Wires a ShellController to doubles and, on request, to an AppModel. The constructor makes the
// shell alone; launchModel() builds the model from environment(), then joins the two, so
// shell->app and shell->environment are set only after it. Work for main waits until a helper such
// as run(), follow() or runUntil() drains it. The stores and services kept as fields are the very
// objects the environment receives, so a test can prepare or inspect them through the fields.
class ShellTest : public ::testing::Test {
protected:
    ShellTest()
    {
        // Comes first because Qt widgets need an application object before they are made.
        ensureQtApplication();
        options.dataDirectory = library.folder.path();
        // The runtime gets main in both of its executor places, so the shell's work lands on the
        // one queue the test drains.
        shell = std::make_shared<ShellController>(options, ShellController::Runtime{main, clock, main});
        shell->dialogs = dialogs;
    }

    ~ShellTest() override
    {
        // Queued work finishes while shell and model still exist. The shell goes before the model
        // because it holds a reference through its app member, and the second drain runs whatever
        // their release queued.
        main.runUntilIdle();
        shell.reset();
        model.reset();
        main.runUntilIdle();
    }

    AppEnvironment environment()
    {
        // Each call makes new objects for the services that have no field, so two environments
        // share clips but not capture. launchModel() therefore calls this once and gives the same
        // result to model and shell.
        AppEnvironment env{.paths = library.paths};
        env.clips = clips;
        env.organization = std::make_shared<FakeOrganizationStore>();
        // The snippet and profile repositories work on the fixture's database and take
        // library.time, not the time field that env.time gets.
        env.snippetsStore = std::make_shared<SnippetRepository>(library.database, library.time);
        env.profiles = std::make_shared<ProfileRepository>(library.database, library.time);
        env.ledger = ledger;
        env.maintenance = std::make_shared<FakeStoreMaintenance>();
        env.capture = std::make_shared<FakeCaptureEngine>();
        env.privacy = privacy;
        env.paste = std::make_shared<FakePasteService>();
        env.queue = std::make_shared<FakeQueueController>();
        env.interceptor = std::make_shared<FakePasteKeyInterceptor>();
        env.transforms = std::make_shared<FakeTransforming>();
        env.templates = std::make_shared<TemplateEngine>("UTC");
        env.thumbnails = std::make_shared<FakeThumbnailProvider>();
        env.textRecognizer = std::make_shared<FakeTextRecognizer>();
        env.permissionsChecker = permissions;
        env.frontmost = std::make_shared<FakeFrontmostAppTracker>();
        env.time = time;
        return env;
    }

    // Builds the model and hands it and its services to the shell, as the launch does.
    void launchModel()
    {
        AppEnvironment env = environment();
        AppModel::LiveOptions live;
        live.session = std::make_shared<FakeSearchSession>();
        live.startsMaintenance = false;
        // The build is started without being awaited, and store() leaves its result in model or
        // failure. runUntil() then drives library.executor as well, which run() is not given.
        spawnDetached(main, store(AppModel::make(env, preferences, std::nullopt, std::move(live), {main, clock, main})));
        // Waiting for failure too ends the wait as soon as the build throws, instead of after the
        // full minute. A fatal assertion here returns from launchModel() only, not from the
        // calling test.
        ASSERT_TRUE(runUntil([&] { return model != nullptr || failure != nullptr; }));
        ASSERT_TRUE(model) << "the model could not be built";
        model->setShell(shell);
        shell->environment = env;
        shell->app = model;
    }

    Task<void> store(Task<std::shared_ptr<AppModel>> making)
    {
        // Nothing awaits the detached task, so an exception is kept in failure for the waiting
        // loop to notice.
        try {
            model = co_await std::move(making);
        } catch (...) {
            failure = std::current_exception();
        }
    }

    template <typename T> T run(Task<T> task) { return runToEnd(main, std::move(task)); }

    // Runs the task, then whatever it set going on the main executor.
    void follow(Task<void> task)
    {
        run(std::move(task));
        main.runUntilIdle();
    }

    bool runUntil(const std::function<bool()>& condition)
    {
        // The limit is sixty seconds of real time; moving the virtual clock does not affect it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // The library's executor gets a turn only when main had nothing to run, and the thread
            // yields only when both were idle. After any work the condition is checked again
            // first.
            if (main.runUntilIdle() == 0 && library.executor.runUntilIdle() == 0)
                std::this_thread::yield();
        }
        return true;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    CapturedLog log;
    LibraryFixture library;
    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>(Timestamp(1'700'000'000'000));
    std::shared_ptr<FakeClipStore> clips = std::make_shared<FakeClipStore>();
    std::shared_ptr<FakeLedgerStore> ledger = std::make_shared<FakeLedgerStore>();
    std::shared_ptr<FakePrivacyController> privacy = std::make_shared<FakePrivacyController>();
    std::shared_ptr<FakePermissionChecker> permissions = std::make_shared<FakePermissionChecker>();
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    ShellLaunchOptions options;
    std::shared_ptr<ShellController> shell;
    std::shared_ptr<AppModel> model;
    std::exception_ptr failure;
};

} // namespace tavlo::testing
