// The environment's action that hands a URL to the desktop: link buttons and links in text call it
// and never open anything themselves. The application sets it to its shell's opener (the desktop's
// default handler); the default only logs (never the address), so a view tree without a host opens nothing, and tests
// set one that records.
//
// Actions compare by identity: setting the same action again changes nothing below it.
#pragma once

#include "Platform/UI/EnvironmentKey.h"

#include <functional>
#include <memory>
#include <string>

namespace tavlo::ui {

class OpenURLAction {
public:
    // The default: logs that a link was activated and opens nothing.
    OpenURLAction();
    explicit OpenURLAction(std::function<void(const std::string& url)> handler);

    void operator()(const std::string& url) const { (*handler_)(url); }

    bool operator==(const OpenURLAction& other) const { return handler_ == other.handler_; }

private:
    std::shared_ptr<const std::function<void(const std::string&)>> handler_;
};

namespace env {
inline const EnvironmentKey<OpenURLAction> openURL{"openURL", OpenURLAction()};
} // namespace env

} // namespace tavlo::ui
