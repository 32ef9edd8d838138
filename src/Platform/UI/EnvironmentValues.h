// The values a view reads from above: colour scheme, locale, fonts and every other key, each with
// its default until a view above writes it for its subtree.
//
// The map is persistent: writing a value makes a new map that shares everything else with the old
// one, so each subtree keeps the map it was evaluated with at no cost. Reading walks the written
// bindings (each key is held at most once), which stay as few as the keys written above a view.
#pragma once

#include "Platform/UI/EnvironmentKey.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace tavlo::ui {

class EnvironmentValues {
public:
    EnvironmentValues() = default;

    template <typename T> const T& operator[](const EnvironmentKey<T>& key) const { return *static_cast<const T*>(find(key)); }

    template <typename T> [[nodiscard]] EnvironmentValues with(const EnvironmentKey<T>& key, std::type_identity_t<T> value) const
    {
        return with(key, std::make_shared<const T>(std::move(value)));
    }

    // The type-erased forms; `value` must point to a value of the key's type.
    const void* find(const EnvironmentKeyBase& key) const;
    [[nodiscard]] EnvironmentValues with(const EnvironmentKeyBase& key, std::shared_ptr<const void> value) const;

    // True when both are the very same map (not merely equal values): views evaluated with it need
    // no second look.
    bool isSameStorage(const EnvironmentValues& other) const { return bindings_ == other.bindings_; }

private:
    struct Binding;
    explicit EnvironmentValues(std::shared_ptr<const Binding> bindings) : bindings_(std::move(bindings)) { }

    std::shared_ptr<const Binding> bindings_;
};

} // namespace tavlo::ui
