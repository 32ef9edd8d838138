// The identity a view is given by ForEach or by `View::id`: an integer or a text.
//
// Two evaluations that give a view the same identity at the same place show the same view, which
// keeps its state; a new identity is a new view with fresh state.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace tavlo::ui {

class ViewID {
public:
    template <std::integral Number> ViewID(Number number) : value_(static_cast<std::int64_t>(number)) { }
    ViewID(std::string text) : value_(std::move(text)) { }
    ViewID(const char* text) : value_(std::string(text)) { }

    bool operator==(const ViewID&) const = default;
    std::size_t hash() const { return std::hash<std::variant<std::int64_t, std::string>>{}(value_); }

private:
    std::variant<std::int64_t, std::string> value_;
};

} // namespace tavlo::ui

template <> struct std::hash<tavlo::ui::ViewID> {
    std::size_t operator()(const tavlo::ui::ViewID& id) const { return id.hash(); }
};
