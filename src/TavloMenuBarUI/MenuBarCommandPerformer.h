// Carries a chosen menu command out: calls on the application's feature models, and on the shell
// (held weakly) for windows and the process. Effects that the models run asynchronously start as
// a task on the main executor; the newest is kept in `lastTask` (an earlier one is let run on, not
// cancelled), so a caller can wait for it. Main executor only.
#pragma once

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/Calendar.h"
#include "TavloMenuBarUI/MenuBarCommand.h"
#include "TavloMenuBarUI/MenuBarStrings.h"

#include <functional>
#include <memory>

namespace tavlo {

class AppModel;
class MainExecutor;
class MenuBarRouting;

class MenuBarCommandPerformer final {
public:
    // `now` gives seconds since 1970 with their fraction; `main` must outlive the performer.
    MenuBarCommandPerformer(std::shared_ptr<AppModel> model, std::weak_ptr<MenuBarRouting> router, MenuBarStrings strings,
                            Calendar calendar, std::function<double()> now, MainExecutor& main);
    ~MenuBarCommandPerformer();
    MenuBarCommandPerformer(const MenuBarCommandPerformer&) = delete;
    MenuBarCommandPerformer& operator=(const MenuBarCommandPerformer&) = delete;

    void perform(const MenuBarCommand& command);

    // Called before a resume starts, so the icon knows the user asked for it.
    std::function<void()> willResume = [] {};
    const TaskHandle& lastTask() const { return lastTask_; }

    // From now to the start of the next day by the calendar, in whole milliseconds rounded half away
    // from zero; a day later when the calendar cannot say.
    Duration pauseUntilTomorrowDuration() const;

private:
    void performPlain(MenuBarCommand::Plain command);
    void run(Task<void> task);
    template <typename Call> void route(Call call) const;

    std::shared_ptr<AppModel> model_;
    std::weak_ptr<MenuBarRouting> router_;
    MenuBarStrings strings_;
    Calendar calendar_;
    std::function<double()> now_;
    MainExecutor& main_;
    TaskHandle lastTask_;
};

} // namespace tavlo
