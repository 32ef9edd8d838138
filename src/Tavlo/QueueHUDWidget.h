// What the paste queue's heads-up window hosts: the view tree of QueueHUDView, in the desktop's
// theme, whose size hint is the display's own size (the window takes it on every update).
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/Windows/ViewWidget.h"

#include <memory>

namespace tavlo {

class AppModel;
class DesktopTheme;
class MainExecutor;
class PanelSounds;

class QueueHUDWidget final : public ui::ViewWidget {
public:
    // `main` and `theme` must outlive the widget.
    QueueHUDWidget(std::shared_ptr<AppModel> app, std::shared_ptr<PanelSounds> sounds, MainExecutor& main, DesktopTheme& theme);

    QSize sizeHint() const override;

private:
    Subscription themeFollowed_;
};

} // namespace tavlo
