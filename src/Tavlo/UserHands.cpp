/*
 * Judges whether a press came from the user by asking a callback whether a program posted it.
 * ofThisSession() chooses the callbacks once and shares the result; typed() and clicked() then
 * combine the answer with the event's own data. Hearing must be on through listen() before the
 * press arrives, since an unheard press gives no answer and is refused.
 */
#include "Tavlo/UserHands.h"

#include "Platform/Desktop/X11Error.h"
#include "Platform/Desktop/X11InputOrigins.h"
#include "TavloSupport/Log.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdlib>

namespace tavlo {

UserHands::UserHands(PostedByProgram postedByProgram, std::function<void(bool)> listen)
    : postedByProgram_(std::move(postedByProgram)), listen_(std::move(listen))
{
}

std::shared_ptr<UserHands> UserHands::ofThisSession()
{
    // Chosen at the first call and kept until exit, so QGuiApplication must have its platform by
    // then.
    static const std::shared_ptr<UserHands> hands = []() -> std::shared_ptr<UserHands> {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // An empty WAYLAND_DISPLAY counts as unset; xcb with "wayland-0" gets the empty callbacks.
        if (QGuiApplication::platformName() != "xcb" || (wayland != nullptr && *wayland != '\0'))
            return std::make_shared<UserHands>(PostedByProgram(), std::function<void(bool)>());
        try {
            auto origins = std::make_shared<X11InputOrigins>(std::string());
            return std::make_shared<UserHands>(
                [origins](Press press, std::uint32_t time, std::uint32_t keycode) {
                    return origins->isPostedByProgram(press == Press::key ? X11InputOrigins::Press::key : X11InputOrigins::Press::button,
                                                      time, keycode);
                },
                [origins](bool on) { origins->listen(on); });
        } catch (const X11Error& error) {
            Log::logger(Log::Category::ui).error("Presses cannot be told from posted ones: {}", publicValue(error.what()));
            return std::make_shared<UserHands>(PostedByProgram(), std::function<void(bool)>());
        }
    }();
    return hands;
}

void UserHands::listen(bool on)
{
    if (listen_)
        listen_(on);
}

bool UserHands::typed(const QKeyEvent& press) const
{
    // Qt sends ShortcutOverride ahead of KeyPress for the same press, so both types are accepted.
    if (press.isAutoRepeat() || (press.type() != QEvent::KeyPress && press.type() != QEvent::ShortcutOverride))
        return false;
    // Below, comparing the optional with false accepts only a definite no: both true and nullopt
    // yield false.
    if (!postedByProgram_)
        return true;
    // The core event carries the server's time and keycode, as the raw event of the same press.
    return postedByProgram_(Press::key, static_cast<std::uint32_t>(press.timestamp()), press.nativeScanCode()) == false;
}

bool UserHands::clicked(const QMouseEvent& press) const
{
    if (!postedByProgram_)
        return false;
    return postedByProgram_(Press::button, static_cast<std::uint32_t>(press.timestamp()), 0) == false;
}

} // namespace tavlo
