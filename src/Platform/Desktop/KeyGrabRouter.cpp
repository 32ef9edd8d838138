/*
 * Turns each key event into an answer for the keyboard and, at times, a report. It works from the
 * grabs added and the one hold a reported press leaves behind. While a hold stands, the grabs are
 * not searched; the release of its key, a replayed stroke of ours or remove() ends it.
 */
#include "Platform/Desktop/KeyGrabRouter.h"

#include <algorithm>

namespace tavlo {

void KeyGrabRouter::add(Handle grab, std::vector<Key> keys, Mode mode)
{
    grabs_[grab] = {std::move(keys), mode};
}

bool KeyGrabRouter::remove(Handle grab)
{
    grabs_.erase(grab);
    if (!hold_ || hold_->grab != grab)
        return false;
    hold_.reset();
    return true;
}

KeyGrabRouter::Decision KeyGrabRouter::route(bool isPress, std::uint8_t keycode, std::uint16_t relevantState, const IsOurs& isOurs)
{
    if (hold_ && hold_->mode == Mode::interception)
        return routeWhileIntercepting(isPress, keycode, isOurs);
    if (hold_) {
        if (isPress || keycode != hold_->keycode)
            return {};
        // Built before the reset, because the handle is read out of the hold. Only the keycode was
        // compared, so the release counts even if the modifiers came up first.
        const Report released{hold_->grab, false};
        hold_.reset();
        return {Answer::none, released};
    }
    if (!isPress)
        return {Answer::replay, std::nullopt};

    // The map is sorted by handle, so of two grabs matching the same key and state the smaller
    // handle gets the press.
    for (const auto& [handle, grab] : grabs_) {
        if (std::find(grab.keys.begin(), grab.keys.end(), Key{keycode, relevantState}) == grab.keys.end())
            continue;
        if (grab.mode == Mode::shortcut) {
            hold_ = Hold{handle, keycode, Mode::shortcut};
            return {Answer::none, Report{handle, true}};
        }
        if (isOurs(keycode, true))
            return {Answer::replay, std::nullopt};
        hold_ = Hold{handle, keycode, Mode::interception};
        return {Answer::step, Report{handle, true}};
    }
    return {Answer::replay, std::nullopt};
}

KeyGrabRouter::Decision KeyGrabRouter::routeWhileIntercepting(bool isPress, std::uint8_t keycode, const IsOurs& isOurs)
{
    // Replayed, our stroke ends the grab of the keyboard the press began, so the key's release will
    // not come here: the hold ends now.
    if (isOurs(keycode, isPress)) {
        const Report released{hold_->grab, false};
        hold_.reset();
        return {Answer::replay, released};
    }
    if (isPress || keycode != hold_->keycode)
        return {Answer::step, std::nullopt};
    const Report released{hold_->grab, false};
    hold_.reset();
    return {Answer::none, released};
}

} // namespace tavlo
