// A handler's route lives in its element's state: made once, it keeps the handler's latest closure
// and the route above, so the sender written below it is the same value on every evaluation.
#include "Platform/UI/Errand.h"

#include "Platform/UI/Context.h"

namespace tavlo::ui {

struct ErrandRoute {
    std::function<bool(const Errand&)> handle;
    ErrandSender above;
};

void ErrandSender::send(const Errand& errand) const
{
    for (const ErrandRoute* route = route_.get(); route != nullptr; route = route->above.route().get()) {
        // Copied first: a handler may change the tree that holds its route.
        auto handle = route->handle;
        if (handle && handle(errand))
            return;
    }
}

View AnyErrandHandler::body(Context& context, const View& content) const
{
    const State<std::shared_ptr<ErrandRoute>> route = context.state(std::make_shared<ErrandRoute>());
    route.get()->handle = handle;
    route.get()->above = context.environment(env::errandSender);
    return content.environment(env::errandSender, ErrandSender(route.get()));
}

} // namespace tavlo::ui
