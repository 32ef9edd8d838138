// An action a component runs (a chip's tap, a banner's fix), held so that the component stays an
// equality-comparable value: two actions are equal only when they are the same one, so a parent
// that hands a component a new closure evaluates it again, and a copied component keeps its own.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace tavlo {

class TavloAction {
public:
    TavloAction() = default;
    TavloAction(std::function<void()> action)
        : action_(action ? std::make_shared<const std::function<void()>>(std::move(action)) : nullptr)
    {
    }
    template <typename Action>
        requires(std::is_invocable_r_v<void, Action&> && !std::is_same_v<std::decay_t<Action>, TavloAction> &&
                 !std::is_same_v<std::decay_t<Action>, std::function<void()>>)
    TavloAction(Action action) : TavloAction(std::function<void()>(std::move(action)))
    {
    }

    explicit operator bool() const { return action_ != nullptr; }
    // Runs the action; an absent action does nothing.
    void operator()() const
    {
        if (action_)
            (*action_)();
    }

    bool operator==(const TavloAction&) const = default;

private:
    std::shared_ptr<const std::function<void()>> action_;
};

} // namespace tavlo
