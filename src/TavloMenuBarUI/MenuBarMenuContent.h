// What the tray menu shows, top to bottom: the update line, unlock, the one-time code, the recent
// clips with their plain-text alternates, the pinboards and snippets, the paste queue, transfer
// progress, pausing, the application in front, warnings and the application's commands. While
// locked, nothing that shows clip content appears. Rebuilt from scratch at every opening from a
// reading of the models; keeps nothing between builds.
#pragma once

#include "TavloAppCore/QueuePhase.h"
#include "TavloAppCore/SecureInputNotice.h"
#include "TavloAppCore/UpdateModel.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/CaptureState.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/QueueOrder.h"
#include "TavloDomain/Snippet.h"
#include "TavloMenuBarUI/MenuBarMenuItem.h"
#include "TavloMenuBarUI/MenuBarStrings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo {

class AppModel;
class ClipPreviewCache;

namespace MenuBarMenuContent {

// What a build reads of the models.
struct Inputs {
    bool isLocked = false;
    bool isLockEnabled = false;
    std::optional<ClipSummary> oneTimeCode;
    std::vector<ClipSummary> recentClips;
    std::vector<ClipSummary> pinnedClips;
    std::unordered_map<PinboardID, std::vector<ClipSummary>> pinboardClips;
    std::vector<Pinboard> pinboards;
    std::vector<Snippet> snippets;
    QueuePhase queuePhase = QueuePhase::none();
    QueueOrder queueOrder = QueueOrder::fifo;
    bool hasUpcomingQueueEntry = false;
    std::optional<double> transferProgress;
    CaptureState captureState{CaptureState::Running{}};
    // False until the user has said yes to capturing (onboarding closed before it): nothing is kept.
    bool captureStarted = true;
    bool isIgnoringNextCopy = false;
    bool pasteboardRestricted = false; // access is "ask" or "denied"
    bool canPostKeystrokes = true;
    bool copyOnlyPreference = false;
    std::optional<SecureInputNotice> secureInput;
    std::optional<KeyCombo> panelHotkey;
    std::optional<KeyCombo> queueHotkey;
    UpdateState updateState;

    // Reads the models; reading the lock may apply its automatic time-out first. Main executor.
    static Inputs read(AppModel& model);
};

struct Context {
    MenuBarStrings strings;
    double now = 0; // seconds since 1970
    std::optional<AppIdentity> frontmostApp; // none for no application or this one
    ClipPreviewCache* cache = nullptr; // handed to every clip's descriptor
};

std::vector<MenuBarMenuItem> items(const Inputs& inputs, const Context& context);

// The shared steps, public for their own checks.
inline constexpr std::size_t titleLimit = 48;
// White space runs become one space; longer than `limit` characters, cut to `limit` with "…" at the
// end or in the middle.
std::string menuTitle(std::string_view text, std::size_t limit, bool middle);
// Six or eight digits split in the middle by a space; anything else trimmed and unchanged.
std::string displayCode(std::string_view text);
// Seconds rounded up: "m:ss" below an hour, else "h:mm:ss", in the locale's digits and separator;
// below 1 second "0:00".
std::string timeLeftText(double seconds, const Locale& locale);
// The character of one of the 36 letter and digit key codes; none for any other key.
std::optional<std::string> keyName(std::uint32_t keyCode);

} // namespace MenuBarMenuContent

} // namespace tavlo
