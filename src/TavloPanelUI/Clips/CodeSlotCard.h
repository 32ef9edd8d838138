// The shelf's card for the one-time code of a recent clip: the kind badge and source application,
// the code in groups (one line on compact cards, a group per line otherwise), a ring and the time
// left counting down each second, and while key hints show the quick-paste keycap ("Ctrl+0": the
// panel reads control-0 from Ctrl under both quick-paste settings). A click or a screen reader's
// press pastes the code; its menu (`CodeSlotMenu`) pastes, copies or deletes it. The palette's code
// row reads the code and the time through the same functions.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Controls/MenuItem.h"
#include "Platform/UI/View.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/ClipCardDensity.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class Locale;
class PanelController;
class PanelModel;

struct CodeSlotCard {
    static constexpr double width = 96;
    static constexpr std::string_view keycap = "Ctrl+0";

    std::shared_ptr<PanelController> controller;
    ClipSummary code;
    ClipCardDensity density = ClipCardDensity::comfortable;

    struct Countdown {
        // Whole seconds, rounded up, never below 0; 0 without an expiry.
        std::int64_t seconds = 0;
        // The share of the code's lifetime (from its last use to its expiry, at least a second)
        // still left, at most 1; 1 without an expiry.
        double fraction = 1;
        bool operator==(const Countdown&) const = default;
    };
    static Countdown countdown(const ClipSummary& code, Timestamp now);
    // The text's characters (UTF-8 sequences), whitespace left out.
    static std::vector<std::string> characters(std::string_view text);
    // The text without whitespace: four characters or fewer (none included) stay one group, a
    // longer text is cut into groups of three from the start, the last taking what is left.
    static std::vector<std::string> codeGroups(std::string_view text);
    // "One-time code 1 2 3 4 5 6, from Mail, expires in 1:30".
    static std::string accessibilityLabel(const ClipSummary& code, const Locale& locale, Timestamp now);
    // Pastes the panel's one-time code on the main executor, if the controller still lives.
    static void paste(const std::weak_ptr<PanelController>& controller);
    // What the card and its menu start; member coroutines, whose frames the toolchain aligns.
    static Task<void> pasteCode(std::shared_ptr<PanelModel> panel);
    static Task<void> copyCode(std::shared_ptr<PanelModel> panel, std::vector<ClipID> code);
    static Task<void> deleteCode(std::shared_ptr<PanelModel> panel);

    ui::View body(ui::Context& context) const;
    bool operator==(const CodeSlotCard&) const = default;
};

struct CodeSlotMenu {
    std::shared_ptr<PanelController> controller;
    ClipSummary code;

    // Paste Code, Copy Code, a separator, Delete Code (destructive).
    std::vector<ui::MenuItem> items(const Locale& locale) const;
};

} // namespace tavlo
