// Views that run code as they appear, change and leave. Nothing runs during evaluation: each
// action is queued on the main executor, so it may change state and models freely. An element
// appears when it is made and leaves when it is dropped (its state with it), which is what these
// nodes key on.
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

struct Appearance final : ElementState {
    ~Appearance() override
    {
        if (executor != nullptr && onDisappear)
            executor->execute(std::move(onDisappear));
    }

    MainExecutor* executor = nullptr;
    // The latest node's action: the one in effect when the view leaves.
    std::function<void()> onDisappear;
};

class AppearanceNode final : public PassThroughNode {
public:
    AppearanceNode(View child, std::function<void()> onAppear, std::function<void()> onDisappear)
        : PassThroughNode(std::move(child)), onAppear_(std::move(onAppear)), onDisappear_(std::move(onDisappear))
    {
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        auto& appearance = element.state<Appearance>();
        if (appearance.executor == nullptr) {
            appearance.executor = &evaluator.executor();
            if (onAppear_)
                evaluator.executor().execute(onAppear_);
        }
        appearance.onDisappear = onDisappear_;
        PassThroughNode::reconcile(element, evaluator);
    }

private:
    std::function<void()> onAppear_;
    std::function<void()> onDisappear_;
};

struct RunningTask final : ElementState {
    std::optional<ViewID> id;
    // Cancels the task when the view leaves, with the state.
    TaskHandle handle;
};

class TaskNode final : public PassThroughNode {
public:
    TaskNode(View child, ViewID id, std::function<Task<void>()> start)
        : PassThroughNode(std::move(child)), id_(std::move(id)), start_(std::move(start))
    {
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        auto& running = element.state<RunningTask>();
        if (running.id != id_) {
            running.id = id_;
            // Assigning cancels the task of the old id.
            running.handle = spawn(evaluator.executor(), start_());
        }
        PassThroughNode::reconcile(element, evaluator);
    }

private:
    ViewID id_;
    std::function<Task<void>()> start_;
};

struct ObservedValue final : ElementState {
    std::shared_ptr<const void> value;
};

class ChangeNode final : public PassThroughNode {
public:
    ChangeNode(View child, std::shared_ptr<const void> value, bool (*equal)(const void*, const void*),
               std::function<void(const void*, const void*)> action, bool initial)
        : PassThroughNode(std::move(child)), value_(std::move(value)), equal_(equal), action_(std::move(action)), initial_(initial)
    {
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        auto& observed = element.state<ObservedValue>();
        std::shared_ptr<const void> old = observed.value;
        bool changed = old ? !equal_(old.get(), value_.get()) : initial_;
        observed.value = value_;
        if (changed) {
            if (!old)
                old = value_;
            evaluator.executor().execute([action = action_, old, now = value_] { action(old.get(), now.get()); });
        }
        PassThroughNode::reconcile(element, evaluator);
    }

private:
    std::shared_ptr<const void> value_;
    bool (*equal_)(const void*, const void*);
    std::function<void(const void*, const void*)> action_;
    bool initial_;
};

} // namespace

std::shared_ptr<const ViewNode> makeAppearanceNode(View child, std::function<void()> onAppear, std::function<void()> onDisappear)
{
    return std::make_shared<const AppearanceNode>(std::move(child), std::move(onAppear), std::move(onDisappear));
}

std::shared_ptr<const ViewNode> makeTaskNode(View child, ViewID id, std::function<Task<void>()> start)
{
    return std::make_shared<const TaskNode>(std::move(child), std::move(id), std::move(start));
}

std::shared_ptr<const ViewNode> makeChangeNode(View child, std::shared_ptr<const void> value, bool (*equal)(const void*, const void*),
                                               std::function<void(const void*, const void*)> action, bool initial)
{
    return std::make_shared<const ChangeNode>(std::move(child), std::move(value), equal, std::move(action), initial);
}

} // namespace tavlo::ui
