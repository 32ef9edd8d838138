// Following the desktop's appearance on the main executor.
#include "TavloDesign/TavloThemeObserver.h"

#include <cassert>

namespace tavlo {

// Members are initialised in the order the class declares them, not the order written here.
// `desktop_` must stay declared before `theme_`, whose first value is read through it after the
// parameter has been moved from.
TavloThemeObserver::TavloThemeObserver(std::shared_ptr<DesktopAppearanceWatcher> desktop, MainExecutor& executor, bool solidBackground)
    : desktop_(std::move(desktop)), executor_(executor), solidBackground_(solidBackground),
      theme_(TavloTheme::current(desktop_->current(), solidBackground))
{
}

std::shared_ptr<TavloThemeObserver> TavloThemeObserver::make(std::shared_ptr<DesktopAppearanceWatcher> desktop, MainExecutor& executor,
                                                             bool solidBackground)
{
    std::shared_ptr<TavloThemeObserver> observer(new TavloThemeObserver(std::move(desktop), executor, solidBackground));
    std::weak_ptr<TavloThemeObserver> weak = observer;
    MainExecutor* main = &executor;
    // The handler holds only a weak pointer: a shared one would have the observer own a
    // subscription that in turn owns the observer, so neither would be freed. The executor is
    // captured apart from the observer, so that the hop needs no live observer.
    observer->desktopChanges_ = observer->desktop_->observe([weak, main](const DesktopAppearance&) {
        main->execute([weak] {
            if (const std::shared_ptr<TavloThemeObserver> alive = weak.lock())
                alive->refresh();
        });
    });
    return observer;
}

void TavloThemeObserver::setSolidBackground(bool solid)
{
    assert(executor_.isCurrent() || Executor::current() == nullptr);
    solidBackground_ = solid;
    refresh();
}

void TavloThemeObserver::refresh()
{
    // Reads the desktop afresh instead of taking a value from the signal, so several queued
    // refreshes all end on the latest appearance.
    theme_.set(TavloTheme::current(desktop_->current(), solidBackground_));
}

Subscription TavloThemeObserver::observe(std::function<void(const TavloTheme&)> handler)
{
    return theme_.observe(std::move(handler));
}

} // namespace tavlo
