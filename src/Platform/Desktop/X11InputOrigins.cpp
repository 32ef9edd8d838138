#include "Platform/Desktop/X11KeyOrigins.h"

#include <xcb/xinput.h>

#include <algorithm>
#include <string_view>

namespace tavlo {

namespace {

// The X server names each master's XTEST slaves after it: "Virtual core XTEST keyboard".
constexpr std::string_view postingKeyboardSuffix = "XTEST keyboard";

} // namespace

X11KeyOrigins::X11KeyOrigins(const std::string& displayName) : connection_(std::make_unique<X11Connection>(displayName))
{
    xcb_connection_t* connection = connection_->raw();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (extension == nullptr || extension->present == 0)
        throw X11Error("The X server has no XInput extension");
    inputOpcode_ = extension->major_opcode;
    const X11Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 0), nullptr));
    if (!version || version->major_version < 2)
        throw X11Error("The X server has no XInput 2");
    learnDevices();
}

void X11KeyOrigins::listen(bool on)
{
    if (on == listening_)
        return;
    listening_ = on;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, on ? std::uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS) : 0u};
    xcb_input_xi_select_events(connection_->raw(), connection_->root(), 1, &mask.head);
    if (on) {
        connection_->flush();
        return;
    }
    connection_->roundTrip();
    takeWaitingEvents();
    presses_.clear();
}

X11KeyOrigins::~X11KeyOrigins() = default;

void X11KeyOrigins::learnDevices()
{
    xcb_connection_t* connection = connection_->raw();
    const X11Reply<xcb_input_xi_query_device_reply_t> devices(
        xcb_input_xi_query_device_reply(connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL), nullptr));
    if (!devices)
        return;
    postingDevices_.clear();
    knownDevices_.clear();
    for (auto each = xcb_input_xi_query_device_infos_iterator(devices.get()); each.rem > 0; xcb_input_xi_device_info_next(&each)) {
        const std::string_view name(xcb_input_xi_device_info_name(each.data),
                                    static_cast<std::size_t>(xcb_input_xi_device_info_name_length(each.data)));
        knownDevices_.insert(each.data->deviceid);
        if (each.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_KEYBOARD && name.ends_with(postingKeyboardSuffix))
            postingDevices_.insert(each.data->deviceid);
    }
}

void X11KeyOrigins::takeWaitingEvents()
{
    while (X11Event event{xcb_poll_for_event(connection_->raw())}) {
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
            continue;
        const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(*event);
        if (generic.extension != inputOpcode_ || generic.event_type != XCB_INPUT_RAW_KEY_PRESS)
            continue;
        const auto& raw = reinterpret_cast<const xcb_input_raw_key_press_event_t&>(*event);
        presses_.push_back({raw.time, raw.detail, raw.sourceid});
        if (presses_.size() > rememberedPresses)
            presses_.pop_front();
    }
}

std::optional<bool> X11KeyOrigins::isPostedByProgram(std::uint32_t time, std::uint32_t keycode)
{
    if (!listening_ || !connection_->roundTrip())
        return std::nullopt;
    takeWaitingEvents();
    const auto press = std::find_if(presses_.rbegin(), presses_.rend(),
                                    [&](const RawPress& each) { return each.time == time && each.keycode == keycode; });
    if (press == presses_.rend())
        return std::nullopt;
    // A device plugged in since the last look (a new keyboard, another master's XTEST slave).
    if (!knownDevices_.contains(press->source))
        learnDevices();
    return postingDevices_.contains(press->source);
}

} // namespace tavlo
