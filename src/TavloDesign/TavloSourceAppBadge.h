// Where a clip came from, in a `size` square: the application's icon (the caller's image, fitted
// with smooth scaling, its aspect kept, no outline added), or a symbol at 0.75 of `size` on a
// "surfaceWell" disc for another device, an unknown source or a drop:
//
// | source    | symbol                    | colour           |
// |-----------|---------------------------|------------------|
// | `device`  | the caller's              | "glyphSecondary" |
// | `unknown` | "questionmark.app.dashed" | "textTertiary"   |
// | `dropped` | "tray.and.arrow.down"     | "glyphSecondary" |
//
// With an accessibility name the badge is one element read as that name; without one it is
// hidden, and the clip's row speaks for it.
#pragma once

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/View.h"

#include <optional>
#include <string>

namespace tavlo {

struct TavloSourceAppBadge {
    struct Source {
        enum class Kind { app, device, unknown, dropped };
        Kind kind = Kind::unknown;
        std::optional<ui::Image> icon;
        std::string symbolName;

        static Source app(ui::Image icon) { return {Kind::app, std::move(icon), {}}; }
        static Source device(std::string symbolName) { return {Kind::device, std::nullopt, std::move(symbolName)}; }
        static Source unknown() { return {Kind::unknown, std::nullopt, {}}; }
        static Source dropped() { return {Kind::dropped, std::nullopt, {}}; }
        bool operator==(const Source&) const = default;
    };

    Source source;
    double size = 0;
    std::optional<std::string> accessibilityName;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloSourceAppBadge&) const = default;
};

} // namespace tavlo
