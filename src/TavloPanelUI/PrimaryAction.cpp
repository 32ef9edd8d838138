/*
 * Turns the panel's state into the footer's two controls. The primary action is first reduced to
 * one kind, and the body then picks words and keycaps by that kind, so the decision can also be
 * asked for without drawing. The shape control reads the resolved paste shape and the offered
 * shapes, and a menu choice goes back through the controller. Both bodies observe the models they
 * draw from before building views, since the static helpers take no context and cannot observe
 * anything themselves.
 */
#include "TavloPanelUI/PrimaryAction.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "TavloDesign/DesignStrings.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewID.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloAppCore/PanelDestination.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/ShapeResolution.h"
#include "TavloDesign/TavloCapsuleButtonStyle.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Controller/PanelShellActions.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloSystem/PasteKeystroke.h"

namespace tavlo {
namespace {

// The widest a destination's name may get; a longer one is cut in the middle, which keeps its
// beginning and end readable.
constexpr double primaryDestinationNameWidth = 140;

ui::View controlText(std::string text)
{
    return ui::Text(std::move(text))
        .modifier(tavloFont(TavloFont::control))
        .foregroundStyle(TavloColor::textSecondary())
        .lineLimit(1)
        .fixedSize();
}

ui::View keycap(std::string label)
{
    return TavloKeycap{.label = std::move(label), .style = TavloKeycap::Style::onSwatch(), .accessibilityLabel = std::nullopt};
}

// Clips whose content may be files on disk: the footer loads their detail itself, as the list
// layout draws no preview that would, so a file gone since the copy reads as missing.
bool mayReferToFiles(ContentKind kind)
{
    return kind == ContentKind::file || kind == ContentKind::pdf || kind == ContentKind::image;
}

// Without a resolution the original shape stands in, so callers always have a shape to name. Code
// that must tell the two cases apart tests the resolution itself, as the destination tip and
// reasonText do.
PasteShape currentShape(const PanelController& controller)
{
    const std::optional<ShapeResolution> resolution = controller.app->panel->shapeResolution.get();
    return resolution ? resolution->shape : PasteShape::original;
}

} // namespace

// The order of the tests is the priority: a focused snippet wins over everything, then a missing
// file, and only then does the destination count. With a missing file focused and a destination
// that takes a paste, the result is missingFile, not paste.
PrimaryAction::Kind PrimaryAction::kind(const PanelController& controller)
{
    const PanelModel& panel = *controller.app->panel;
    if (controller.focusedSnippet())
        return Kind::fillIn;
    if (const std::optional<ClipSummary> focused = panel.focusedSummary(); focused && controller.selectedFileIsMissing(*focused))
        return Kind::missingFile;
    switch (panel.destination().destinationCase) {
    case PanelDestination::Case::paste:
        return Kind::paste;
    case PanelDestination::Case::copyOnly:
        return Kind::copyOnly;
    case PanelDestination::Case::secureInput:
        return Kind::secureInput;
    case PanelDestination::Case::outOfReach:
        return Kind::outOfReach;
    // Plain copy leaves the switch and shares the return below, which also gives the function a
    // result on every path.
    case PanelDestination::Case::copy:
        break;
    }
    return Kind::copy;
}

ui::View PrimaryAction::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    PanelModel& panel = *controller->app->panel;
    // These observations cover the state behind kind() and the texts below. A new input to either
    // needs its own line here, or the footer would not be redrawn when it changes.
    context.observe(panel.pasteTarget);
    context.observe(panel.pasteTargetWindowClass);
    context.observe(panel.pasteTargetOutOfReach);
    context.observe(panel.pasteTargetUnnamed);
    context.observe(panel.isSecureInputActive);
    context.observe(panel.focused);
    context.observe(panel.shapeResolution);
    context.observe(controller->focusedSnippetID);
    context.observe(controller->shellActions);
    const PanelDestination destination = panel.destination();
    // A window in front that names no application is the unknown one a copy would name.
    const std::string app = destination.target                         ? destination.target->displayName
        : destination.destinationCase == PanelDestination::Case::paste ? DesignStrings::unknownApp(locale)
                                                                       : std::string();

    const std::optional<ClipSummary> focused = panel.focusedSummary();
    // Only clips that may refer to files need their detail here. For these the body observes the
    // entry of this one clip instead of the whole details map, so a detail loaded for another clip
    // is no reason to redraw.
    const bool watchesFiles = focused && mayReferToFiles(focused->kind);
    if (watchesFiles)
        context.observe(controller->details.entry(focused->id));

    // Every kind starts with the Enter keycap, including a missing file; the switch only appends
    // what follows it.
    std::vector<ui::View> items{keycap("Enter")};
    switch (kind(*controller)) {
    case Kind::fillIn:
        items.push_back(controlText(PanelUIStrings::footerFillIn(locale)));
        break;
    case Kind::missingFile:
        items.push_back(controlText(PanelUIStrings::footerMissingFile(locale)));
        break;
    case Kind::paste:
        items.push_back(controlText(PanelUIStrings::footerPasteInto(locale)));
        // The tip names the shape only when there is a resolution. It passes an empty name
        // otherwise, although currentShape would answer with the original shape.
        items.push_back(
            ui::HStack(ui::HStackLayout{.spacing = 4},
                       {AppIconView{.app = destination.target, .size = 14, .remoteDevice = std::nullopt},
                        ui::Text(app)
                            .modifier(tavloFont(TavloFont::controlEmphasis))
                            .foregroundStyle(TavloColor::textPrimary())
                            .lineLimit(1)
                            .truncationMode(ui::TruncationMode::middle)
                            .frame(ui::FrameLimits{.maxWidth = primaryDestinationNameWidth, .alignment = ui::Alignment::leading})
                            .fixedSize(false, true)})
                .help(PanelUIStrings::footerDestinationTip(
                    app, panel.shapeResolution.get() ? shapeName(currentShape(*controller), locale) : std::string(), locale))
                .testTag("footer.destination"));
        break;
    // The row reads in the order of the user's steps: Enter, copy, then the paste key to press,
    // then the application to press it in.
    case Kind::copyOnly: {
        items.push_back(controlText(PanelUIStrings::footerCopyThen(locale)));
        // A copy only for a terminal fills PRIMARY too, which its Shift+Insert reads. The paste key is
        // pressed on whichever key types "v", so its keycap is the fixed spelling, not the layout's
        // name of a key position.
        items.push_back(keycap(KeyComboText::string(userPasteCombo(panel.pasteTargetWindowClass.get(), true))));
        items.push_back(controlText(PanelUIStrings::footerInApp(app, locale)));
        // The action is copied out of the observed state, so the button keeps its own callable.
        // The button needs both an action to run and a desktop backend that posts keystrokes
        // itself; if either is lacking, the row ends with the application.
        const std::function<void()> repair = controller->shellActions.get().repairPermissions;
        if (repair && controller->app->permissions->desktopBackend().postsKeystrokesItself())
            items.push_back(ui::Button(repair, ui::Text(PanelUIStrings::bannerEnablePaste(locale)))
                                .buttonStyle(ui::borderedButtonStyle())
                                .controlSize(ui::ControlSize::small)
                                .fixedSize()
                                .testTag("footer.enablePaste"));
        break;
    }
    case Kind::outOfReach:
        items.push_back(controlText(PanelUIStrings::footerCopyThen(locale)));
        // Only the clipboard reaches such a window: a terminal there pastes it with Ctrl+Shift+V.
        items.push_back(keycap(KeyComboText::string(userPasteCombo(panel.pasteTargetWindowClass.get(), false))));
        // Without a target the name is empty, so the "in" phrase is left out and the row goes
        // straight from the paste key to the reason.
        if (destination.target)
            items.push_back(controlText(PanelUIStrings::footerInApp(app, locale)));
        items.push_back(controlText(PanelUIStrings::footerOutOfReach(locale)));
        break;
    case Kind::secureInput:
        items.push_back(controlText(PanelUIStrings::footerSecureInput(app, locale)));
        break;
    case Kind::copy:
        items.push_back(controlText(PanelUIStrings::footerCopy(locale)));
        break;
    }
    ui::View primary = ui::HStack(ui::HStackLayout{.spacing = 6}, std::move(items))
                           .accessibilityElement(ui::AccessibilityChildBehavior::combine)
                           .testTag("footer.primary");
    // Other kinds of clip get no loading task.
    if (!watchesFiles)
        return primary;
    // The task captures a shared pointer and a copy of the ID, not this view, so it stays valid if
    // the view is replaced while it loads. Reading the focused clip is allowed here because
    // watchesFiles is true only when there is one.
    const std::shared_ptr<PanelController> owner = controller;
    const ClipID id = focused->id;
    return primary.task(ui::ViewID("footer.detail:" + id.uuid().uuidString()), [owner, id] { return owner->loadDetail(id); });
}

std::optional<std::string> ShapeControl::reasonText(const PanelController& controller, const Locale& locale)
{
    const std::optional<ShapeResolution> resolution = controller.app->panel->shapeResolution.get();
    if (!resolution)
        return std::nullopt;
    // A reason may come without a target, which leaves the name empty. The user's own choice takes
    // no name at all.
    const std::string app = resolution->reason.target() ? resolution->reason.target()->displayName : std::string();
    switch (resolution->reason.reasonCase()) {
    case ShapeResolution::Reason::Case::remembered:
        return PanelUIStrings::reasonRemembered(app, locale);
    case ShapeResolution::Reason::Case::appDefault:
        return PanelUIStrings::reasonAppDefault(app, locale);
    case ShapeResolution::Reason::Case::curated:
        return PanelUIStrings::reasonCurated(app, locale);
    case ShapeResolution::Reason::Case::chosen:
        return PanelUIStrings::reasonChosen(locale);
    // The global default needs no explanation, so it ends in none and the body adds no reason
    // text.
    case ShapeResolution::Reason::Case::global:
        break;
    }
    return std::nullopt;
}

// Each entry captures its own shape and shares ownership of the controller, so the callback stays
// valid while the menu is open. With no resolution the original shape is the one checked, provided
// it is among those offered; with none offered the list is empty.
std::vector<PopUpMenu::Item> ShapeControl::menuItems(const std::shared_ptr<PanelController>& controller, const Locale& locale)
{
    const PasteShape current = currentShape(*controller);
    std::vector<PopUpMenu::Item> items;
    for (const PasteShape shape : controller->app->panel->availableShapes.get())
        items.push_back({shapeName(shape, locale), shape == current, [controller, shape] { controller->chooseShape(shape); }});
    return items;
}

ui::View ShapeControl::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    PanelModel& panel = *controller->app->panel;
    context.observe(panel.shapeResolution);
    context.observe(panel.availableShapes);
    const std::string name = shapeName(currentShape(*controller), locale);
    // The full label also serves as the accessibility label, so the compact form, which draws only
    // a symbol, still names the shape.
    const std::string label = PanelUIStrings::footerShape(name, locale);
    ui::View title = showsName
        ? ui::Text(label).modifier(tavloFont(TavloFont::control)).foregroundStyle(TavloColor::textPrimary()).lineLimit(1)
        : ui::Symbol("square.on.circle", 12);
    // The button's callback captures the controller and a copy of the locale, not this view or the
    // reference from the environment, either of which may be gone by the time of the press.
    const std::shared_ptr<PanelController> owner = controller;
    std::vector<ui::View> items{
        ui::Button(
            [owner, locale] {
                // The entries are built at the press, not with the body, so the menu shows the
                // shapes and the check mark as they are then. Each item is moved into the optional
                // form that the menu takes.
                std::vector<std::optional<PopUpMenu::Item>> entries;
                for (PopUpMenu::Item& item : menuItems(owner, locale))
                    entries.emplace_back(std::move(item));
                PopUpMenu::show(entries);
            },
            ui::HStack(ui::HStackLayout{.spacing = 4},
                       {title, keycap("Tab"),
                        ui::Symbol("chevron.down", 8, ui::Font::Weight::semibold).foregroundStyle(TavloColor::glyphSecondary())})
                .padding(ui::EdgeInsets{.leading = 6, .trailing = 6}))
            .buttonStyle(std::make_shared<TavloCapsuleButtonStyle>(22))
            .fixedSize()
            .accessibilityLabel(label)
            .testTag("footer.shape")};
    // The text needs both the flag and a reason; otherwise the row holds the button alone.
    if (showsReason) {
        if (const std::optional<std::string> reason = reasonText(*controller, locale))
            items.push_back(ui::Text(*reason)
                                .modifier(tavloFont(TavloFont::meta))
                                .foregroundStyle(TavloColor::textSecondary())
                                .lineLimit(1)
                                .fixedSize());
    }
    return ui::HStack(ui::HStackLayout{.spacing = 6}, std::move(items));
}

} // namespace tavlo
