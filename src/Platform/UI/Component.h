// A view made of other views: a value with a body and an equality.
//
//     struct Keycap {
//         std::string label;
//         ui::View body(ui::Context& context) const;
//         bool operator==(const Keycap&) const = default;
//     };
//     ui::View key = Keycap{.label = "Ctrl+K"};
//
// The body is evaluated when the component first appears, and again only when a parent hands it a
// value that is not equal to the last one, when an environment value it read changed, when its
// state changed or when a model it observes signalled. An equal component keeps its last body:
// list rows that did not change cost no evaluation.
#pragma once

#include <concepts>
#include <typeinfo>
#include <utility>

namespace tavlo::ui {

class Context;
class View;

template <typename T>
concept Component = std::equality_comparable<T> && std::copy_constructible<T> && requires(const T& component, Context& context) {
    { component.body(context) } -> std::same_as<View>;
};

// A component of any type, as the view tree holds it.
class AnyComponent {
public:
    virtual ~AnyComponent() = default;
    virtual View body(Context& context) const = 0;
    virtual bool equals(const AnyComponent& other) const = 0;
    virtual const std::type_info& type() const = 0;
};

// A component of type T; defined in View.h, where View is complete.
template <typename T>
class ComponentModel;

} // namespace tavlo::ui
