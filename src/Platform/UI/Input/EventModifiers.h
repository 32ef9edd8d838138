// The modifier keys held during a key press or a click, in the design's terms. On this desktop
// Ctrl is command (the primary modifier), Alt is option, Shift is shift and Super is control, so
// the design's command shortcuts are the desktop's Ctrl shortcuts and command and control never
// both mean Ctrl.
#pragma once

#include <cstdint>

namespace tavlo::ui {

class EventModifiers {
public:
    enum Flag : std::uint8_t { command = 1, option = 2, control = 4, shift = 8 };

    constexpr EventModifiers() = default;
    constexpr EventModifiers(Flag flag) : raw_(flag) { }
    static constexpr EventModifiers fromRaw(std::uint8_t raw) { return EventModifiers(static_cast<std::uint8_t>(raw & 15)); }

    constexpr std::uint8_t raw() const { return raw_; }
    constexpr bool contains(EventModifiers other) const { return (raw_ & other.raw_) == other.raw_; }
    constexpr bool isEmpty() const { return raw_ == 0; }

    constexpr EventModifiers operator|(EventModifiers other) const { return EventModifiers(static_cast<std::uint8_t>(raw_ | other.raw_)); }
    constexpr EventModifiers without(EventModifiers other) const { return EventModifiers(static_cast<std::uint8_t>(raw_ & ~other.raw_)); }

    constexpr bool operator==(const EventModifiers&) const = default;

private:
    constexpr explicit EventModifiers(std::uint8_t raw) : raw_(raw) { }

    std::uint8_t raw_ = 0;
};

constexpr EventModifiers operator|(EventModifiers::Flag left, EventModifiers::Flag right)
{
    return EventModifiers(left) | EventModifiers(right);
}

} // namespace tavlo::ui
