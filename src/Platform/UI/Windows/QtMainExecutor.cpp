// Jobs travel as posted events to a receiver that lives on the GUI thread; Qt runs posted events
// of one receiver in the order they were posted.
#include "Platform/UI/Windows/QtMainExecutor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <stdexcept>
#include <utility>

namespace tavlo::ui {
namespace {

const QEvent::Type jobEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class JobEvent final : public QEvent {
public:
    explicit JobEvent(Executor::Job job) : QEvent(jobEventType), job(std::move(job)) { }

    Executor::Job job;
};

} // namespace

class QtMainExecutor::Receiver final : public QObject {
public:
    explicit Receiver(QtMainExecutor& executor) : executor_(executor) { }

    bool event(QEvent* event) override
    {
        if (event->type() != jobEventType)
            return QObject::event(event);
        Executor::RunningScope scope(&executor_);
        static_cast<JobEvent*>(event)->job();
        return true;
    }

private:
    QtMainExecutor& executor_;
};

QtMainExecutor::QtMainExecutor()
{
    if (QCoreApplication::instance() == nullptr)
        throw std::logic_error("QtMainExecutor needs the QApplication: make the application first");
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        throw std::logic_error("QtMainExecutor must be made on the GUI thread, where its jobs run");
    receiver_ = std::make_unique<Receiver>(*this);
}

QtMainExecutor::~QtMainExecutor() = default;

void QtMainExecutor::execute(Job job)
{
    // Nothing runs posted events once the application has ended.
    if (QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::postEvent(receiver_.get(), new JobEvent(std::move(job)));
}

} // namespace tavlo::ui
