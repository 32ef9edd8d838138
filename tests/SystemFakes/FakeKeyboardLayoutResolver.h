// A keyboard layout of a few keys: characters the test placed, display strings of the form
// "<modifier raw value>+<key code>" unless the test set one.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/KeyboardLayoutResolving.h"

#include <map>

namespace tavlo::testing {

// Answers key code and display string lookups from two maps in one locked state, which a test can
// fill or change between lookups. Answers are copied out under the lock, so a later change does
// not alter one already given.
class FakeKeyboardLayoutResolver final : public KeyboardLayoutResolving {
public:
    void place(std::string character, std::optional<std::uint32_t> keyCode)
    {
        // A character placed with no key code reads the same as one never placed; placing it again
        // replaces the earlier entry.
        state_.withLock([&](State& state) { state.keys[std::move(character)] = keyCode; });
    }
    void setDisplayString(KeyCombo combo, std::string text)
    {
        state_.withLock([&](State& state) { state.displays[{combo.keyCode, combo.modifiers.rawValue}] = std::move(text); });
    }

    Task<std::optional<std::uint32_t>> keyCode(std::string character) override
    {
        co_return state_.withLock([&](const State& state) -> std::optional<std::uint32_t> {
            const auto found = state.keys.find(character);
            return found == state.keys.end() ? std::nullopt : found->second;
        });
    }
    Task<std::string> displayString(KeyCombo combo) override
    {
        co_return state_.withLock([&](const State& state) {
            // The lookup needs both the key code and the exact modifiers, so a text set for one
            // combination does not serve the same key with other modifiers.
            const auto found = state.displays.find({combo.keyCode, combo.modifiers.rawValue});
            if (found != state.displays.end())
                return found->second;
            // Key code 9 with raw modifiers 4 gives "4+9".
            return std::to_string(combo.modifiers.rawValue) + "+" + std::to_string(combo.keyCode);
        });
    }

private:
    struct State {
        std::map<std::string, std::optional<std::uint32_t>> keys;
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> displays;
    };

    Locked<State> state_;
};

} // namespace tavlo::testing
