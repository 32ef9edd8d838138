// A value a view reads and writes but does not own: a text field's text lives in its parent's
// state or in a model, and the binding reaches it there.
//
//     State<std::string> query = context.state(std::string());
//     TextField({.text = query.binding(), .placeholder = "Search"})
#pragma once

#include <functional>
#include <utility>

namespace tavlo::ui {

template <typename T> struct Binding {
    std::function<T()> get;
    std::function<void(T)> set;

    // A binding to a value that never changes: writes go nowhere.
    static Binding constant(T value)
    {
        return {[value] { return value; }, [](T) {}};
    }
};

} // namespace tavlo::ui
