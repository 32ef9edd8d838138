// Keeps a theme current for code drawn outside the view tree (hosted editors, the menu-bar
// glyph): the theme of the desktop's appearance and the user's solid-background setting
// (`TavloTheme::current`), made again whenever the desktop's appearance changes or the setting is
// written.
//
// The observer lives on the main executor. The desktop's changes arrive on the bus's thread and
// hop there; a change that arrives after the observer is gone does nothing. Observers of the
// theme hear only real changes: a desktop signal or a write that derives the same theme stays
// silent.
//
//     auto observer = TavloThemeObserver::make(watcher, mainExecutor, settings.solidBackground);
//     Subscription s = observer->observe([&](const TavloTheme& theme) { editor.restyle(theme); });
#pragma once

#include "TavloDesign/TavloTheme.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Desktop/DesktopAppearanceWatcher.h"

#include <functional>
#include <memory>

namespace tavlo {

class TavloThemeObserver : public std::enable_shared_from_this<TavloThemeObserver> {
public:
    static std::shared_ptr<TavloThemeObserver> make(std::shared_ptr<DesktopAppearanceWatcher> desktop, MainExecutor& executor,
                                                    bool solidBackground);
    TavloThemeObserver(const TavloThemeObserver&) = delete;
    TavloThemeObserver& operator=(const TavloThemeObserver&) = delete;

    TavloTheme theme() const { return theme_.get(); }
    bool solidBackground() const { return solidBackground_; }
    // Whether the desktop asks for less motion (its animations turned off), read now.
    bool reducesMotion() const { return desktop_->current().reduceMotion; }
    // Stores the setting and derives the theme again, whether or not the setting changed.
    void setSolidBackground(bool solid);
    // Derives the theme from the desktop's current appearance; assigns it only when it differs.
    void refresh();

    // Called on the main executor after each real change of the theme.
    [[nodiscard]] Subscription observe(std::function<void(const TavloTheme&)> handler);

private:
    TavloThemeObserver(std::shared_ptr<DesktopAppearanceWatcher> desktop, MainExecutor& executor, bool solidBackground);

    std::shared_ptr<DesktopAppearanceWatcher> desktop_;
    MainExecutor& executor_;
    bool solidBackground_;
    Observable<TavloTheme> theme_;
    Subscription desktopChanges_;
};

} // namespace tavlo
