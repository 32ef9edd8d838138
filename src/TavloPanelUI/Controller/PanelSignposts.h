// The panel's signpost intervals: "PanelOpen" from the request to show the panel until its first
// frame, and "PanelKey" around the handling of one key press, on the panel's signposter
// ("com.pemtar.Tavlo", category "Panel"). A show that is never followed by a frame leaves its
// interval begun and unended; the next show replaces it. Main executor only.
#pragma once

#include "Platform/Log/Signposter.h"

#include <optional>

namespace tavlo {

class PanelSignposts {
public:
    static constexpr const char* subsystem = "com.pemtar.Tavlo";
    static constexpr const char* category = "Panel";

    PanelSignposts();
    PanelSignposts(const PanelSignposts&) = delete;
    PanelSignposts& operator=(const PanelSignposts&) = delete;

    const Signposter& signposter() const { return signposter_; }
    bool isOpening() const { return openInterval_.has_value(); }

    // Begins a "PanelOpen" interval; one still open is abandoned, never ended.
    void beginOpen();
    // Ends the "PanelOpen" interval; nothing when none is open.
    void endOpen();
    SignpostInterval beginKey() const { return signposter_.beginInterval("PanelKey"); }
    static void endKey(SignpostInterval& interval) { interval.end(); }

private:
    Signposter signposter_;
    std::optional<SignpostInterval> openInterval_;
};

} // namespace tavlo
