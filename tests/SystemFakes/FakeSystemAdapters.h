// Every system adapter of the application core as a fake, for tests that assemble the application
// without a desktop. Uses the domain fakes' paste-key interceptor: link TavloDomainFakes too.
#pragma once

#include "DomainFakes/FakePasteKeyInterceptor.h"
#include "SystemFakes/FakeAppActivator.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakeKeyboardLayoutResolver.h"
#include "SystemFakes/FakeKeystrokeSynthesizer.h"
#include "SystemFakes/FakePasteboard.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "SystemFakes/FakeWindowContextProvider.h"
#include "TavloAppCore/SystemAdapters.h"

#include <memory>

namespace tavlo::testing {

inline SystemAdapters fakeSystemAdapters()
{
    return SystemAdapters{
        .synthesizer = std::make_shared<FakeKeystrokeSynthesizer>(),
        .activity = std::make_shared<FakeSystemActivityMonitor>(),
        .pasteboard = std::make_shared<FakePasteboard>(),
        .primarySelection = std::make_shared<FakePasteboard>(),
        .permissions = std::make_shared<FakePermissionChecker>(),
        .activator = std::make_shared<FakeAppActivator>(),
        .frontmost = std::make_shared<FakeFrontmostAppTracker>(),
        .windowContext = std::make_shared<FakeWindowContextProvider>(),
        .keyboard = std::make_shared<FakeKeyboardLayoutResolver>(),
        .interceptor = std::make_shared<FakePasteKeyInterceptor>(),
    };
}

} // namespace tavlo::testing
