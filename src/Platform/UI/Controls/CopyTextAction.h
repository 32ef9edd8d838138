// The environment's action that puts text on the clipboard: selected text is copied through it and
// never written to the clipboard directly. The default writes the desktop's clipboard (Qt's);
// tests set one that records.
//
// Actions compare by identity: setting the same action again changes nothing below it.
#pragma once

#include "Platform/UI/EnvironmentKey.h"

#include <functional>
#include <memory>
#include <string>

namespace tavlo::ui {

class CopyTextAction {
public:
    // The default: the text becomes the clipboard's plain text.
    CopyTextAction();
    explicit CopyTextAction(std::function<void(const std::string& text)> handler);

    void operator()(const std::string& text) const { (*handler_)(text); }

    bool operator==(const CopyTextAction& other) const { return handler_ == other.handler_; }

private:
    std::shared_ptr<const std::function<void(const std::string&)>> handler_;
};

namespace env {
inline const EnvironmentKey<CopyTextAction> copyText{"copyText", CopyTextAction()};
// Whether the texts inside can be selected (View::textSelection).
inline const EnvironmentKey<bool> textSelectionEnabled{"textSelectionEnabled", false};
} // namespace env

} // namespace tavlo::ui
