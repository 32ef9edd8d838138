// Errands: what a component asks of whoever owns the model (select this row, remove that term), as
// a small equality-comparable value instead of a closure. A component that holds errands stays
// equal to the one its parent made last time, so it keeps its body (Component.h); a closure, new
// on every evaluation of the parent, would make it differ each time.
//
// A component reads the sender from the environment and sends when the user acts:
//
//     const ui::ErrandSender send = context.environment(ui::env::errandSender);
//     ui::Button(send.action(*onRemove), face)
//
// A handler installed once near the root takes the errands of one type for everything inside it:
//
//     content.modifier(ui::onErrand<RowErrand>([model](const RowErrand& errand) { model->perform(errand); }))
//
// An errand goes to the innermost handler of its type above the view that sends it, synchronously;
// one that no handler above takes is dropped. A handler's element keeps one route for its whole
// life and the handler's latest closure in it, so the sender below stays equal however often the
// handler's parent is evaluated, and nothing that reads it is evaluated again.
#pragma once

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/View.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavlo::ui {

template <typename T> inline constexpr bool isOptional = false;
template <typename T> inline constexpr bool isOptional<std::optional<T>> = true;

class Errand {
public:
    // Never made of an optional: comparing an optional errand would then ask itself whether it is
    // comparable.
    template <typename T>
    requires(
        !std::same_as<std::decay_t<T>, Errand> && !isOptional<std::decay_t<T>> && std::equality_comparable<T> && std::copy_constructible<T>)
        Errand(T value)
        : value_(std::make_shared<const Holder<T>>(std::move(value)))
    {
    }

    // The value when it is a T; null otherwise.
    template <typename T> const T* as() const
    {
        const auto* holder = dynamic_cast<const Holder<T>*>(value_.get());
        return holder != nullptr ? &holder->value : nullptr;
    }

    // Values of one type that compare equal.
    bool operator==(const Errand& other) const { return value_ == other.value_ || value_->equals(*other.value_); }

private:
    struct Value {
        virtual ~Value() = default;
        virtual bool equals(const Value& other) const = 0;
    };
    template <typename T> struct Holder final : Value {
        explicit Holder(T held) : value(std::move(held)) { }
        bool equals(const Value& other) const override
        {
            const auto* same = dynamic_cast<const Holder*>(&other);
            return same != nullptr && same->value == value;
        }
        T value;
    };

    std::shared_ptr<const Value> value_;
};

struct ErrandRoute;

// Sends errands to the handlers above the view that read it. Equal while it leads to the same
// handlers; the default one sends nowhere.
class ErrandSender {
public:
    ErrandSender() = default;
    explicit ErrandSender(std::shared_ptr<const ErrandRoute> route) : route_(std::move(route)) { }

    void send(const Errand& errand) const;
    // An action that sends `errand`, for a button.
    std::function<void()> action(Errand errand) const
    {
        return [sender = *this, errand = std::move(errand)] { sender.send(errand); };
    }

    const std::shared_ptr<const ErrandRoute>& route() const { return route_; }
    bool operator==(const ErrandSender&) const = default;

private:
    std::shared_ptr<const ErrandRoute> route_;
};

namespace env {
inline const EnvironmentKey<ErrandSender> errandSender{"errandSender", ErrandSender()};
} // namespace env

// The modifier behind `onErrand`, with the errands of any type; `handle` says whether it took one.
struct AnyErrandHandler {
    std::function<bool(const Errand&)> handle;

    View body(Context& context, const View& content) const;
    // A new closure may hold new captures: the handler takes its parent's latest one each time.
    bool operator==(const AnyErrandHandler&) const { return false; }
};

// Takes the errands of type T sent from inside the view; others go on to the handlers above.
template <std::equality_comparable T> AnyErrandHandler onErrand(std::function<void(const T&)> handle)
{
    return {[handle = std::move(handle)](const Errand& errand) {
        const T* value = errand.as<T>();
        if (value == nullptr)
            return false;
        handle(*value);
        return true;
    }};
}

} // namespace tavlo::ui
