// Posts nothing: records every request in order, or refuses them all with a set error.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/KeystrokeSynthesizing.h"
#include "TavloSystem/SynthesisError.h"

#include <optional>
#include <variant>
#include <vector>

namespace tavlo::testing {

class FakeKeystrokeSynthesizer final : public KeystrokeSynthesizing {
public:
    struct PasteShortcut {
        bool operator==(const PasteShortcut&) const = default;
    };
    // One request: the paste key, a combination, or a text.
    using Request = std::variant<PasteShortcut, KeyCombo, std::string>;

    void setRefusal(std::optional<SynthesisError> refusal)
    {
        refusal_.withLock([&](auto& value) { value = refusal; });
    }
    std::vector<Request> requests() const { return requests_.copy(); }

    Task<void> pasteShortcut() override { return accept(PasteShortcut{}); }
    Task<void> post(KeyCombo combo) override { return accept(combo); }
    Task<void> type(std::string text) override { return accept(std::move(text)); }

private:
    Task<void> accept(Request request)
    {
        if (const auto refusal = refusal_.copy())
            throw *refusal;
        requests_.withLock([&](std::vector<Request>& list) { list.push_back(std::move(request)); });
        co_return;
    }

    Locked<std::optional<SynthesisError>> refusal_;
    Locked<std::vector<Request>> requests_;
};

} // namespace tavlo::testing
