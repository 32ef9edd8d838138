// Where a text field (TextField.h) cuts a text too long for it while the field is not being
// edited: by default at its start, so the end shows after "…"; a key command field cuts at the end.
#pragma once

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/Text/TruncationMode.h"

namespace tavlo::ui::env {

inline const EnvironmentKey<TruncationMode> textFieldTruncation{"textFieldTruncation", TruncationMode::head};

} // namespace tavlo::ui::env
