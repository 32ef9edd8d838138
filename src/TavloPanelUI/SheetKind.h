// What floats as a sheet beside the shelf: an open Lift, a clip's overlay, or the snippet editor,
// and how each floats. Only one sheet floats at a time: the snippet editor before a Lift, a Lift
// before an overlay; the filter tray never floats (its host places it under the query row).
//
//   kind                                  widest  centred  notched  height          gap
//   preview, edit, transform, merge,
//   split Lifts                           640     no       yes      fills the area  5
//   info Lift                             440     no       yes      fills the area  5
//   fill-in Lift                          640     yes      no       fills the area  12
//   actions                               320     no       no       its own         12
//   add to pinboard, tags                 280     no       no       its own         12
//   shortcut sheet                        560     yes      no       fills the area  12
//   snippet editor                        640     yes      no       fills the area  12
#pragma once

#include "TavloAppCore/PanelLift.h"
#include "TavloAppCore/PanelOverlay.h"

#include <optional>
#include <variant>

namespace tavlo {

struct SheetKind {
    struct SnippetEditor {
        bool operator==(const SnippetEditor&) const = default;
    };
    std::variant<PanelLift, PanelOverlay, SnippetEditor> what;

    // What floats while these are open; none for nothing or the filter tray alone.
    static std::optional<SheetKind> current(bool snippetEditorOpen, const std::optional<PanelLift>& lift,
                                            const std::optional<PanelOverlay>& overlay);

    double maxWidth() const;
    // Floats in the middle of the area whatever card it belongs to.
    bool isCentered() const;
    // Points at its card with a notch and keeps the notch's band.
    bool isNotched() const;
    // Takes the area's height; the clip overlays keep their own.
    bool fillsHeight() const;
    // The padding between the sheet and the shelf.
    double shelfGap() const;
    // The radius of its surface's corners: the Lifts' and the snippet editor's, else the overlays'.
    double cornerRadius() const;

    bool operator==(const SheetKind&) const = default;
};

} // namespace tavlo
