// Applications that tests name as the source of a copy or the target of a paste. Any test that
// needs "an editor" takes this one, so that suites compiled in one batch agree on it.
#pragma once

#include "TavloDomain/AppIdentity.h"

namespace tavlo::testing::apps {

inline const AppIdentity editor{"org.example.Editor", "Editor"};
inline const AppIdentity terminal{"org.example.Terminal", "Terminal"};
inline const AppIdentity browser{"org.example.Browser", "Browser"};

} // namespace tavlo::testing::apps
