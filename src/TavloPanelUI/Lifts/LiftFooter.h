// The bottom row of a Lift: a short status on the leading side (the paging of a Transform Lift over
// several clips, the Edit Lift's "Editing" or its discard question) and the buttons that finish or
// continue the Lift on the trailing side, in the bordered style save the one primary button in the
// prominent style, at the regular control size, each at its ideal size; when they do not fit in one
// row even without their keys, those that continue the Lift move to a row above the two that finish
// it. A button's hint names the
// key the controller reads for the same thing ("Ctrl+S", "Enter", "Esc"): the Lift's own key table
// (LiftKeys) or, for the panel's commands, the key map in effect. It is a label only, and the
// spoken label is the title alone.
//
// The Transform Lift's Paste is the controller's transformed paste, the same path as Enter. The
// Info Lift's "Clips from" saves the drafts, closes the Lift and filters the panel by the source
// application: "app:" and the last dot-separated piece of its desktop-file id, as the app filter
// matches ("org.gnome.TextEditor" gives "app:TextEditor").
#pragma once

#include "Platform/UI/View.h"
#include "TavloAppCore/PanelLift.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class Locale;
class LiftController;

struct LiftFooter {
    struct Button {
        std::string title;
        std::optional<std::string> hint;
        bool isProminent = false;
        bool isEnabled = true;
        std::function<void()> action;
    };

    std::shared_ptr<LiftController> lifts;
    PanelLift lift;

    static std::vector<Button> buttons(const std::shared_ptr<LiftController>& lifts, const PanelLift& lift, const Locale& locale);
    static std::string appFilter(std::string_view bundleID);

    ui::View body(ui::Context& context) const;
    bool operator==(const LiftFooter&) const = default;
};

} // namespace tavlo
