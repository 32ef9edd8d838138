// The application's main executor: the Qt event loop of the GUI thread.
//
// Each job is posted to the event loop as an event and runs in a later turn of it, on the GUI
// thread, in the order the jobs were queued; never inside `execute`, even when called on the GUI
// thread itself. Jobs may be queued from any thread. Jobs still queued when the executor is
// destroyed are dropped, so it must outlive everything that queues on it (models, view trees,
// tasks). Make it on the GUI thread after the QApplication.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"

#include <memory>

namespace tavlo::ui {

class QtMainExecutor final : public MainExecutor {
public:
    QtMainExecutor();
    ~QtMainExecutor() override;
    QtMainExecutor(const QtMainExecutor&) = delete;
    QtMainExecutor& operator=(const QtMainExecutor&) = delete;

    void execute(Job job) override;

private:
    class Receiver;
    std::unique_ptr<Receiver> receiver_;
};

} // namespace tavlo::ui
