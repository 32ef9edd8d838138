// The words of the menu over selected text (View::textSelection), which the application gives in
// the user's language; English where it gives none.
#pragma once

#include "Platform/UI/EnvironmentKey.h"

#include <string>

namespace tavlo::ui {

struct TextSelectionTexts {
    std::string copy = "Copy";

    bool operator==(const TextSelectionTexts&) const = default;
};

namespace env {
inline const EnvironmentKey<TextSelectionTexts> textSelectionTexts{"textSelectionTexts", TextSelectionTexts()};
} // namespace env

} // namespace tavlo::ui
