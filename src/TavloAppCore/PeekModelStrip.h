// The peek model as the hotkey coordinator drives it while the panel hotkey is held. Holds the
// model weakly: without it the strip is inactive and does nothing.
#pragma once

#include "TavloAppCore/PeekStrip.h"

#include <memory>

namespace tavlo {

class PeekModel;

class PeekModelStrip final : public PeekStrip {
public:
    explicit PeekModelStrip(std::weak_ptr<PeekModel> peek) : peek_(std::move(peek)) { }

    bool isActive() const override;
    void start() override;
    void highlightNext() override;
    Task<void> pasteHighlighted() override;

private:
    std::weak_ptr<PeekModel> peek_;
};

} // namespace tavlo
