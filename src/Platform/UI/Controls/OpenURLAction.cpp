#include "Platform/UI/Controls/OpenURLAction.h"

#include "Platform/Log/Logger.h"

namespace tavlo::ui {

OpenURLAction::OpenURLAction()
    : OpenURLAction([](const std::string&) {
          // The address may come from a clip, so it stays out of the log.
          Logger("com.pemtar.Tavlo", "ui").notice("A link was activated, but no URL opener is set; nothing was opened");
      })
{
}

OpenURLAction::OpenURLAction(std::function<void(const std::string& url)> handler)
    : handler_(std::make_shared<const std::function<void(const std::string&)>>(std::move(handler)))
{
}

} // namespace tavlo::ui
