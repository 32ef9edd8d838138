// In which paste shape a clip will be pasted, why that shape was picked, and which transform chain
// runs before the paste. The panel model computes one for the focused clip and for each tile of the
// peek strip; the paste action reads shape and chain, and the panel footer shows the reason next to
// the shape control. It lives only in memory and is never stored or sent anywhere.
//
// Two resolutions are equal when shape, reason and chain are; two reasons when they are the same
// case and, for the three cases about the paste target, the same application (bundle identifier and
// display name alike).
#pragma once

#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/TransformChainID.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct ShapeResolution {
    class Reason {
    public:
        enum class Case {
            remembered, // remembered for this kind of clip in the target application
            appDefault, // the default shape of the target application's profile
            curated, // the built-in shape for the target application and this kind of clip
            chosen, // the user picked it for this clip since the panel opened
            global, // the default shape of the settings; also the last resort, original
        };

        static Reason remembered(AppIdentity target) { return Reason(Case::remembered, std::move(target)); }
        static Reason appDefault(AppIdentity target) { return Reason(Case::appDefault, std::move(target)); }
        static Reason curated(AppIdentity target) { return Reason(Case::curated, std::move(target)); }
        static Reason chosen() { return Reason(Case::chosen, std::nullopt); }
        static Reason global() { return Reason(Case::global, std::nullopt); }

        Case reasonCase() const { return case_; }
        // The paste target the resolution was computed for; none for `chosen` and `global`.
        const std::optional<AppIdentity>& target() const { return target_; }

        bool operator==(const Reason&) const = default;

    private:
        Reason(Case reasonCase, std::optional<AppIdentity> target) : case_(reasonCase), target_(std::move(target)) { }

        Case case_;
        std::optional<AppIdentity> target_;
    };

    // What the footer shows after the shape: the catalogue key of the text and the application's
    // display name that follows it ("remembered for " and the name), never its bundle identifier.
    struct FooterText {
        std::string_view key;
        std::optional<std::string> appName;

        bool operator==(const FooterText&) const = default;
    };

    PasteShape shape;
    Reason reason;
    std::optional<TransformChainID> chain;

    // None for `global`, whose text ("panel.reason.global") the footer does not show.
    static std::optional<FooterText> footerText(const Reason& reason);

    bool operator==(const ShapeResolution&) const = default;
};

} // namespace tavlo
