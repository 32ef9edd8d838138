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
// state changed or when a model it observes signalled. An equal component keeps its last body.
//
// So list rows that did not change cost no evaluation only while their values compare equal when
// built anew, which closures and most child views never do:
// - Actions are errands (Errand.h), not closures: a closure made in the parent's body is a new
//   one on each evaluation and cannot be compared.
// - A child view held in a field compares equal only when it is a component of equal value
//   (View::operator==); a child built of primitives and modifiers differs on every evaluation of
//   the parent, so such a field is for views that change with their parent anyway.
// - Equality must be cheap: it is asked for every row on every evaluation of the list.
#pragma once

#include <concepts>
#include <typeinfo>
#include <utility>

namespace tavlo::ui {

class Context;
class View;

template <typename T>
concept Component = std::equality_comparable<T> && std::copy_constructible<T> && requires(const T& component, Context& context)
{
    {
        component.body(context)
        } -> std::same_as<View>;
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
template <typename T> class ComponentModel;

} // namespace tavlo::ui
