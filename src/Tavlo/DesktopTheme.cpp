// Carrying the desktop's appearance into the theme observer and the view trees.
#include "Tavlo/DesktopTheme.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Desktop/DesktopAppearanceWatcher.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/ViewTree.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloThemeObserver.h"

#include <optional>

namespace tavlo {
namespace {

// Hands each value the view trees take from the desktop to `write(key, value)`, so a new
// environment and a living tree are given the very same values.
template <typename Write>
void writeDesktopValues(const DesktopAppearance& desktop, bool solidBackground, std::optional<ui::ColorScheme> schemeOverride, Write write)
{
    // An override wins over the desktop: with a dark desktop, an override of light writes light,
    // and clearing it writes dark again.
    write(ui::env::colorScheme, schemeOverride.value_or(desktop.prefersDark ? ui::ColorScheme::dark : ui::ColorScheme::light));
    write(ui::env::colorSchemeContrast, desktop.increasedContrast ? ui::ColorSchemeContrast::increased : ui::ColorSchemeContrast::standard);
    write(ui::env::reduceTransparency, desktop.reduceTransparency);
    write(ui::env::reduceMotion, desktop.reduceMotion);
    write(ui::env::differentiateWithoutColor, desktop.differentiateWithoutColor);
    // Written even when empty, so that a living tree drops its former accent once the desktop
    // stops giving one.
    std::optional<ui::Color> accent;
    if (desktop.accent)
        accent = ui::Color{desktop.accent->red, desktop.accent->green, desktop.accent->blue, 1};
    write(ui::env::accentColor, accent);
    write(env::tavloSolidBackground, solidBackground);
}

} // namespace

// The initialisers run in the order the fields are declared. `desktop_` and `observer_` must stay
// ahead of the two observables, which read their first values through them because the parameters
// have been moved from by then.
DesktopTheme::DesktopTheme(std::shared_ptr<DesktopAppearanceWatcher> desktop, std::shared_ptr<TavloThemeObserver> observer)
    : desktop_(std::move(desktop)), observer_(std::move(observer)), appearance_(desktop_->current()),
      solidBackground_(observer_->solidBackground())
{
}

DesktopTheme::~DesktopTheme() = default;

std::shared_ptr<DesktopTheme> DesktopTheme::start(std::shared_ptr<DesktopAppearanceWatcher> desktop, MainExecutor& main,
                                                  bool solidBackground)
{
    // The watcher is copied here and moved on the next line; swapping the two uses would pass on
    // an empty pointer.
    auto observer = TavloThemeObserver::make(desktop, main, solidBackground);
    std::shared_ptr<DesktopTheme> theme(new DesktopTheme(std::move(desktop), std::move(observer)));
    // Changes arrive on the bus's thread; the trees are the main executor's.
    std::weak_ptr<DesktopTheme> weak = theme;
    // The theme owns this subscription, so a strong pointer in the handler would keep the theme
    // alive through itself. The lock is taken inside the queued task, so a change still waiting
    // when the theme ends is dropped, and `appearance_` is set on the main executor alone.
    theme->desktopChanges_ = theme->desktop_->observe([weak, executor = &main](const DesktopAppearance& changed) {
        executor->execute([weak, changed] {
            if (const std::shared_ptr<DesktopTheme> alive = weak.lock())
                alive->appearance_.set(changed);
        });
    });
    return theme;
}

void DesktopTheme::setSolidBackground(bool solid)
{
    // The theme observer is told first, so that whoever hears of the change through
    // `solidBackground_` comes after the observer has the new setting.
    observer_->setSolidBackground(solid);
    solidBackground_.set(solid);
}

ui::EnvironmentValues DesktopTheme::environment(ui::EnvironmentValues base) const
{
    // `with` gives back a new environment, so each step must be assigned to `base` or its value
    // would be lost. Keys the desktop does not supply keep what the caller put in `base`.
    writeDesktopValues(appearance_.get(), solidBackground_.get(), schemeOverride_.get(),
                       [&](const auto& key, auto value) { base = base.with(key, std::move(value)); });
    return base;
}

Subscription DesktopTheme::follow(ui::ViewTree& tree)
{
    // Whichever source changes, all seven values are written again from the three observables, so
    // the handlers need not look at their arguments. The closure holds `this` and the tree
    // unowned: the theme, like the tree, must outlive the subscription.
    auto apply = [this, &tree] {
        writeDesktopValues(appearance_.get(), solidBackground_.get(), schemeOverride_.get(),
                           [&](const auto& key, auto value) { tree.setEnvironment(key, std::move(value)); });
    };
    // Gives the tree its values now instead of leaving it as it was until something changes.
    apply();
    auto appearanceWatch = std::make_shared<Subscription>(appearance_.observe([apply](const DesktopAppearance&) { apply(); }));
    auto solidWatch = std::make_shared<Subscription>(solidBackground_.observe([apply](bool) { apply(); }));
    auto schemeWatch = std::make_shared<Subscription>(schemeOverride_.observe([apply](const std::optional<ui::ColorScheme>&) { apply(); }));
    // The closure shares ownership of the three observations, so they live as long as the returned
    // subscription holds it, and copies of it would cancel the same three.
    return Subscription([appearanceWatch, solidWatch, schemeWatch] {
        appearanceWatch->cancel();
        solidWatch->cancel();
        schemeWatch->cancel();
    });
}

void DesktopTheme::overrideColorScheme(std::optional<ui::ColorScheme> scheme)
{
    schemeOverride_.set(scheme);
}

ui::ColorScheme DesktopTheme::colorScheme() const
{
    // Repeats the choice made in `writeDesktopValues`; change both together, or this answer will
    // differ from what the trees show.
    return schemeOverride_.get().value_or(appearance_.get().prefersDark ? ui::ColorScheme::dark : ui::ColorScheme::light);
}

std::optional<TavloRGBA> DesktopTheme::accent() const
{
    const std::optional<DesktopAccentColor> desktop = appearance_.get().accent;
    if (!desktop)
        return std::nullopt;
    return TavloRGBA{desktop->red, desktop->green, desktop->blue, 1};
}

Subscription DesktopTheme::observeAppearance(std::function<void()> changed)
{
    // Hears the desktop's appearance alone: neither `setSolidBackground` nor `overrideColorScheme`
    // leads to a call of `changed`.
    return appearance_.observe([changed = std::move(changed)](const DesktopAppearance&) { changed(); });
}

bool DesktopTheme::reducesMotion() const
{
    // Asks the watcher itself, not `appearance_`, so the answer can be ahead of the trees while a
    // change is still queued for the main executor.
    return desktop_->current().reduceMotion;
}

} // namespace tavlo
