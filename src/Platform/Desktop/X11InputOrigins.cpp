#include "Platform/Desktop/X11InputOrigins.h"

#include <xcb/xinput.h>

#include <algorithm>
#include <string_view>

namespace tavlo {

namespace {

// The X server names each master's XTEST slaves after it: "Virtual core XTEST keyboard", "Virtual
// core XTEST pointer". A master a program adds gets such slaves too, with the same endings.
constexpr std::string_view postingKeyboardSuffix = "XTEST keyboard";
constexpr std::string_view postingPointerSuffix = "XTEST pointer";

} // namespace

X11InputOrigins::X11InputOrigins(const std::string& displayName) : connection_(std::make_unique<X11Connection>(displayName))
{
    xcb_connection_t* connection = connection_->raw();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (extension == nullptr || extension->present == 0)
        throw X11Error("The X server has no XInput extension");
    inputOpcode_ = extension->major_opcode;
    // Version 2.1 and later deliver raw events to the root window whatever grab is active, the
    // panel's grab of the keyboard and a menu's grab of the pointer included.
    const X11Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2), nullptr));
    if (!version || version->major_version < 2)
        throw X11Error("The X server has no XInput 2");
    learnDevices();
}

void X11InputOrigins::listen(bool on)
{
    const int before = listeners_;
    listeners_ = std::max(0, listeners_ + (on ? 1 : -1));
    if ((before > 0) == (listeners_ > 0))
        return;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           listeners_ > 0 ? std::uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS) : 0u};
    xcb_input_xi_select_events(connection_->raw(), connection_->root(), 1, &mask.head);
    if (listeners_ > 0) {
        connection_->flush();
        return;
    }
    connection_->roundTrip();
    takeWaitingEvents();
    presses_.clear();
}

X11InputOrigins::~X11InputOrigins() = default;

void X11InputOrigins::learnDevices()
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
        const bool postingKeyboard = each.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_KEYBOARD && name.ends_with(postingKeyboardSuffix);
        const bool postingPointer = each.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER && name.ends_with(postingPointerSuffix);
        if (postingKeyboard || postingPointer)
            postingDevices_.insert(each.data->deviceid);
    }
}

void X11InputOrigins::takeWaitingEvents()
{
    while (X11Event event{xcb_poll_for_event(connection_->raw())}) {
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
            continue;
        const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(*event);
        if (generic.extension != inputOpcode_)
            continue;
        if (generic.event_type != XCB_INPUT_RAW_KEY_PRESS && generic.event_type != XCB_INPUT_RAW_BUTTON_PRESS)
            continue;
        // The two raw events share their layout.
        const auto& raw = reinterpret_cast<const xcb_input_raw_key_press_event_t&>(*event);
        const Press kind = generic.event_type == XCB_INPUT_RAW_KEY_PRESS ? Press::key : Press::button;
        presses_.push_back({kind, raw.time, raw.detail, raw.sourceid});
        if (presses_.size() > rememberedPresses)
            presses_.pop_front();
    }
}

std::optional<bool> X11InputOrigins::isPostedByProgram(Press press, std::uint32_t time, std::uint32_t keycode)
{
    if (listeners_ == 0 || !connection_->roundTrip())
        return std::nullopt;
    takeWaitingEvents();
    bool heard = false;
    bool posted = false;
    for (const RawPress& each : presses_) {
        if (each.kind != press || each.time != time || (press == Press::key && each.detail != keycode))
            continue;
        // A device plugged in since the last look (a new keyboard, another master's XTEST slave).
        if (!knownDevices_.contains(each.source))
            learnDevices();
        heard = true;
        posted = posted || postingDevices_.contains(each.source);
    }
    if (!heard)
        return std::nullopt;
    return posted;
}

} // namespace tavlo
