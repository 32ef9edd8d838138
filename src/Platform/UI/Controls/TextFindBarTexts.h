// The words of a text editor's find bar (TextFindBar.h), which the application gives in the
// user's language; English where it gives none.
#pragma once

#include <functional>
#include <string>

namespace tavlo::ui {

struct TextFindBarTexts {
    std::string findField = "Find";
    std::string replaceField = "Replace";
    std::string previous = "Previous";
    std::string next = "Next";
    std::string done = "Done";
    std::string replace = "Replace";
    std::string replaceAll = "Replace All";
    std::string noMatches = "No matches";
    // The selected match among all: "2 of 5".
    std::function<std::string(int position, int total)> position = [](int position, int total) {
        return std::to_string(position) + " of " + std::to_string(total);
    };
};

} // namespace tavlo::ui
