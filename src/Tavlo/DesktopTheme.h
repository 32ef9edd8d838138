// The desktop's look for the whole application, started by the shell at launch and ended at
// shutdown: the desktop's appearance, the theme observer over it (for what is drawn outside a
// view tree), and the root environment every view tree takes from them: colour scheme, contrast,
// reduce transparency, reduce motion, differentiate without colour, the desktop's accent and the
// user's solid-background setting. The display scale is each window's own (ViewWidget writes it)
// and the locale is the process's.
//
//     auto theme = DesktopTheme::start(std::make_shared<DesktopAppearanceWatcher>(), main, preferences.solidBackground.get());
//     ui::ViewWidget root(view, main, measurer, theme->environment());
//     Subscription followed = theme->follow(root.tree());
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Desktop/DesktopAppearance.h"
#include "Platform/UI/Drawing/ColorScheme.h"
#include "Platform/UI/EnvironmentValues.h"
#include "TavloDesign/TavloRGBA.h"

#include <functional>

#include <memory>
#include <optional>

namespace tavlo {

class DesktopAppearanceWatcher;
class MainExecutor;
class TavloThemeObserver;

namespace ui {
class ViewTree;
}

class DesktopTheme {
public:
    // Reads the desktop's appearance now and follows its changes. Main executor only, like every
    // operation below.
    static std::shared_ptr<DesktopTheme> start(std::shared_ptr<DesktopAppearanceWatcher> desktop, MainExecutor& main, bool solidBackground);
    DesktopTheme(const DesktopTheme&) = delete;
    DesktopTheme& operator=(const DesktopTheme&) = delete;
    ~DesktopTheme();

    TavloThemeObserver& themeObserver() { return *observer_; }
    // The desktop asks for less motion.
    bool reducesMotion() const;
    // The user's setting of opaque backgrounds changed.
    void setSolidBackground(bool solid);
    // The colour scheme every view tree takes in place of the desktop's; none follows the desktop.
    void overrideColorScheme(std::optional<ui::ColorScheme> scheme);
    // The scheme the trees take now.
    ui::ColorScheme colorScheme() const;
    // The desktop's accent, the one accent of every window; none when the desktop gives none.
    std::optional<TavloRGBA> accent() const;
    // Calls `changed` after each change of the desktop's look, until the subscription ends.
    [[nodiscard]] Subscription observeAppearance(std::function<void()> changed);
    // `base` with the desktop's values written over it, for a view tree about to be made.
    ui::EnvironmentValues environment(ui::EnvironmentValues base = {}) const;
    // Writes the desktop's values into `tree` now and again after each change, until the
    // subscription ends; the tree must outlive the subscription.
    [[nodiscard]] Subscription follow(ui::ViewTree& tree);

private:
    DesktopTheme(std::shared_ptr<DesktopAppearanceWatcher> desktop, std::shared_ptr<TavloThemeObserver> observer);

    std::shared_ptr<DesktopAppearanceWatcher> desktop_;
    std::shared_ptr<TavloThemeObserver> observer_;
    // The desktop's appearance as the main executor last saw it.
    Observable<DesktopAppearance> appearance_;
    Observable<bool> solidBackground_;
    Observable<std::optional<ui::ColorScheme>> schemeOverride_{std::nullopt};
    Subscription desktopChanges_;
};

} // namespace tavlo
