// The paste queue's heads-up window: shown at the top or bottom of the main screen while the queue
// collects or delivers, or has a notice, and the clip panel is closed; never takes focus.
//
// On X11 the window bypasses the window manager (override-redirect), refuses input focus
// (WM_HINTS input false) and is typed as a notification, so it floats over every desktop and a
// click on it leaves the keyboard where it was. Follows the queue's phase and notice, the panel's
// phase and the position setting; each change re-places the window in a later turn of the main
// executor.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloWindowing/PanelScreenEnvironment.h"
#include "TavloWindowing/WindowSharingType.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace tavlo {

class Preferences;
class QueueModel;

class QueueHUDWindowController {
public:
    // The window that never becomes key or main.
    class HUDPanel final : public QWidget {
    public:
        explicit HUDPanel(QRect contentRect);
        static constexpr bool canBecomeKeyWindow() { return false; }
        static constexpr bool canBecomeMainWindow() { return false; }
        WindowSharingType sharingType = WindowSharingType::readOnly;
    };

    // Hosts `view`; the models, the environment and the executor must outlive the controller.
    QueueHUDWindowController(QueueModel& queue, Observable<PanelModel::Phase>& panelPhase, Preferences& preferences,
                             PanelScreenEnvironment& environment, MainExecutor& main, QWidget* view);
    ~QueueHUDWindowController();

    void update();
    HUDPanel& window() { return *window_; }

private:
    void observe();
    void scheduleUpdate();

    QueueModel& queue_;
    Observable<PanelModel::Phase>& panelPhase_;
    Preferences& preferences_;
    PanelScreenEnvironment& environment_;
    MainExecutor& main_;
    std::unique_ptr<HUDPanel> window_;
    QWidget* hosting_;
    std::vector<Subscription> subscriptions_;
    bool updateScheduled_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tavlo
