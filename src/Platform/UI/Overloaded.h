// Visiting a variant with one lambda per alternative:
//
//     std::visit(Overloaded{[](const Color& color) { ... }, [](const auto&) { ... }}, paint);
#pragma once

namespace tavlo::ui {

template <typename... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace tavlo::ui
