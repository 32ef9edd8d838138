// A handler's route lives in its element's state: made once, it keeps the handler's latest closure
// and the route above, so the sender written below it is the same value on every evaluation.
#include "Platform/UI/Intent.h"

#include "Platform/UI/Context.h"

namespace tavlo::ui {

struct IntentRoute {
    std::function<bool(const Intent&)> handle;
    IntentSender above;
};

void IntentSender::send(const Intent& intent) const
{
    for (const IntentRoute* route = route_.get(); route != nullptr; route = route->above.route().get()) {
        // Copied first: a handler may change the tree that holds its route.
        auto handle = route->handle;
        if (handle && handle(intent))
            return;
    }
}

View AnyIntentHandler::body(Context& context, const View& content) const
{
    const State<std::shared_ptr<IntentRoute>> route = context.state(std::make_shared<IntentRoute>());
    route.get()->handle = handle;
    route.get()->above = context.environment(env::intentSender);
    return content.environment(env::intentSender, IntentSender(route.get()));
}

} // namespace tavlo::ui
