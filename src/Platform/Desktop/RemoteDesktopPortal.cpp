/*
 * Types keys into other windows through the desktop portal's RemoteDesktop interface. start() runs
 * CreateSession, SelectDevices and Start in that order, each through ask(), which waits for the
 * signal that carries the portal's real answer. The resulting session path is the state the
 * methods share, guarded by the mutex; empty means no session. start() sets it, close() and the
 * portal's Closed signal empty it, and post() and type() copy it before sending keys.
 */
#include "Platform/Desktop/RemoteDesktopPortal.h"

#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/DBusError.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>

namespace tavlo {

namespace {

constexpr const char* portalName = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* remoteDesktop = "org.freedesktop.portal.RemoteDesktop";
// Bounds a single D-Bus call. The wait for the user's answer has its own limit, which the caller
// of start() passes.
constexpr Duration portalCallLimit = Duration::seconds(10);
constexpr std::uint32_t keyboardDevice = 1;
// Kept until the user revokes it.
constexpr std::uint32_t persistUntilRevoked = 2;

DBusValue option(const std::string& key, DBusValue value)
{
    return DBusValue::dictEntry(DBusValue::string(key), DBusValue::variant(std::move(value)));
}

// The keysym of a character: Latin-1 as itself, the rest in the Unicode block of keysyms.
std::uint32_t keysymOfCharacter(char32_t character)
{
    // Line ends and tabs lie outside both ranges below and would otherwise get a value in the
    // Unicode block.
    if (character == U'\n' || character == U'\r')
        return 0xff0d;
    if (character == U'\t')
        return 0xff09;
    if ((character >= 0x20 && character <= 0x7e) || (character >= 0xa0 && character <= 0xff))
        return character;
    // The euro sign, U+20AC, becomes 0x010020ac, while U+00E9 was returned above as 0xe9. The
    // controls from 0x80 to 0x9f also end up here.
    return 0x01000000 + character;
}

RemoteDesktopPortal::Offer offerOn(DBusConnection& connection)
{
    try {
        const std::optional<std::int64_t> devices =
            connection.property(portalName, portalPath, remoteDesktop, "AvailableDeviceTypes", portalCallLimit).asInteger();
        const std::optional<std::int64_t> version =
            connection.property(portalName, portalPath, remoteDesktop, "version", portalCallLimit).asInteger();
        // The device types are a bit mask: 3 includes the keyboard, 2 does not. Keeping the
        // consent needs version 2 of the interface. A property that is not an integer counts as
        // not offered.
        return {devices && (*devices & keyboardDevice) != 0, version && *version >= 2};
    } catch (const DBusError&) {
        return {};
    }
}

} // namespace

RemoteDesktopPortal::Offer RemoteDesktopPortal::probe(const std::string& busAddress)
{
    try {
        // The connection is a temporary that lasts only for this question.
        return offerOn(*DBusConnection::open(busAddress));
    } catch (const DBusError&) {
        return {};
    }
}

RemoteDesktopPortal::RemoteDesktopPortal(const std::string& busAddress) : connection_(DBusConnection::open(busAddress))
{
}

RemoteDesktopPortal::~RemoteDesktopPortal()
{
    close();
}

// Sends one portal request and waits up to `limit` for its Response signal. No answer in time
// gives nullopt, whereas a failing call throws DBusError. The limit starts only once the call has
// returned, so the whole can take longer.
std::optional<RemoteDesktopPortal::Answer> RemoteDesktopPortal::ask(const std::string& method, std::vector<DBusValue> arguments,
                                                                    std::vector<DBusValue> options, Duration limit)
{
    std::string token;
    {
        // The counter gives each request its own token, and so its own path, even when two threads
        // ask at once.
        std::lock_guard lock(mutex_);
        token = "tavlo" + std::to_string(++nextToken_);
    }
    // The portal forms the request path from the caller's bus name and the token, so it can be
    // worked out beforehand: ":1.42" with "tavlo3" gives ".../request/1_42/tavlo3".
    std::string sender = connection_->uniqueName().substr(1);
    std::replace(sender.begin(), sender.end(), '.', '_');
    const std::string requestPath = std::string(portalPath) + "/request/" + sender + "/" + token;
    struct Waiting {
        std::mutex mutex;
        std::condition_variable answered;
        std::optional<Answer> answer;
    };
    // Shared with the callback, so a signal handled after the wait has timed out still finds valid
    // memory.
    auto waiting = std::make_shared<Waiting>();
    // Subscribed before the call, so that an answer given at once is not missed.
    Subscription response = connection_->subscribe(
        {portalName, requestPath, "org.freedesktop.portal.Request", "Response"}, [waiting](const DBusSignal& signal) {
            std::lock_guard lock(waiting->mutex);
            Answer answer;
            // A code that is not an integer becomes 2, so that it cannot pass for 0, which means
            // success.
            if (!signal.arguments.empty())
                answer.code = static_cast<std::uint32_t>(signal.arguments[0].asInteger().value_or(2));
            if (signal.arguments.size() > 1)
                answer.results = signal.arguments[1];
            waiting->answer = std::move(answer);
            waiting->answered.notify_all();
        });
    options.push_back(option("handle_token", DBusValue::string(token)));
    arguments.push_back(DBusValue::array("{sv}", std::move(options)));
    connection_->call({portalName, portalPath, remoteDesktop, method, std::move(arguments)}, portalCallLimit);
    std::unique_lock lock(waiting->mutex);
    // The predicate covers an answer that came before the wait began, as well as spurious
    // wake-ups.
    waiting->answered.wait_for(lock, limit.chrono(), [&] { return waiting->answer.has_value(); });
    return waiting->answer;
}

RemoteDesktopPortal::Start RemoteDesktopPortal::start(const std::optional<std::string>& restoreToken, Duration limit)
{
    if (isStarted())
        return {Outcome::started, std::nullopt};
    const Offer offer = offerOn(*connection_);
    if (!offer.keyboard)
        return {Outcome::unavailable, std::nullopt};
    try {
        const std::optional<Answer> created = ask("CreateSession", {}, {option("session_handle_token", DBusValue::string("tavlo"))}, limit);
        // An answer with a code other than 0 is a refusal; no answer at all counts as the portal
        // being unavailable.
        if (!created || created->code != 0)
            return {created ? Outcome::declined : Outcome::unavailable, std::nullopt};
        const DBusValue* handle = created->results.find("session_handle");
        if (handle == nullptr || handle->asString() == nullptr)
            return {Outcome::unavailable, std::nullopt};
        const std::string session = *handle->asString();
        std::vector<DBusValue> devices{option("types", DBusValue::uint32(keyboardDevice))};
        // These options are sent only to a portal that knows them. Without them the consent is not
        // kept, and a restore token passed in goes unused.
        if (offer.keepsConsent) {
            devices.push_back(option("persist_mode", DBusValue::uint32(persistUntilRevoked)));
            if (restoreToken)
                devices.push_back(option("restore_token", DBusValue::string(*restoreToken)));
        }
        const std::optional<Answer> selected = ask("SelectDevices", {DBusValue::objectPath(session)}, std::move(devices), limit);
        // Start is asked only once the devices are accepted. Otherwise the failed or absent answer
        // to SelectDevices is carried on, so the check below covers both steps.
        const std::optional<Answer> started =
            selected && selected->code == 0 ? ask("Start", {DBusValue::objectPath(session), DBusValue::string("")}, {}, limit) : selected;
        if (!started || started->code != 0) {
            // The portal already holds a session by now, so it is closed rather than left behind.
            // If this call throws, the outcome is `unavailable`.
            connection_->call({portalName, session, "org.freedesktop.portal.Session", "Close", {}}, portalCallLimit);
            return {started ? Outcome::declined : Outcome::unavailable, std::nullopt};
        }
        std::optional<std::string> token;
        if (const DBusValue* kept = started->results.find("restore_token"); kept != nullptr && kept->asString() != nullptr)
            token = *kept->asString();
        // The desktop can end the session at any time; emptying the path makes isStarted() false
        // and the next post() or type() throw.
        Subscription closed =
            connection_->subscribe({portalName, session, "org.freedesktop.portal.Session", "Closed"}, [this](const DBusSignal&) {
                std::lock_guard lock(mutex_);
                session_.clear();
            });
        std::lock_guard lock(mutex_);
        session_ = session;
        closed_ = std::move(closed);
        return {Outcome::started, token};
    } catch (const DBusError&) {
        return {Outcome::unavailable, std::nullopt};
    }
}

bool RemoteDesktopPortal::isStarted() const
{
    std::lock_guard lock(mutex_);
    return !session_.empty();
}

void RemoteDesktopPortal::close()
{
    std::string session;
    {
        std::lock_guard lock(mutex_);
        // Taking and emptying the path under one lock means that of two concurrent closes only one
        // sends Close. The call itself runs unlocked, as it may block for seconds.
        session = std::exchange(session_, std::string());
        closed_ = Subscription();
    }
    if (session.empty())
        return;
    try {
        connection_->call({portalName, session, "org.freedesktop.portal.Session", "Close", {}}, portalCallLimit);
    } catch (const DBusError&) {
        // The session went with the portal.
    }
}

void RemoteDesktopPortal::post(const std::vector<KeyAction>& actions)
{
    std::string session;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the mutex is free during the calls and the Closed handler need not wait
        // for them.
        session = session_;
    }
    if (session.empty())
        throw DBusError("org.freedesktop.DBus.Error.Failed", "The desktop ended the session that typed Tavlo's keys");
    const auto key = [&](std::uint32_t code, bool down) {
        connection_->call({portalName,
                           portalPath,
                           remoteDesktop,
                           "NotifyKeyboardKeycode",
                           {DBusValue::objectPath(session), DBusValue::array("{sv}", {}), DBusValue::int32(static_cast<std::int32_t>(code)),
                            DBusValue::uint32(down ? 1 : 0)}},
                          portalCallLimit);
    };
    // Modifiers now down, in the order pressed. C down and C up, both with Ctrl, send Ctrl down, C
    // down, C up, Ctrl up: Ctrl is not pressed again between them.
    std::vector<std::uint32_t> held;
    for (const KeyAction& action : actions) {
        // Modifiers the key does not carry come up first; those it needs go down.
        for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
            if (std::find(action.modifierKeys.begin(), action.modifierKeys.end(), *modifier) == action.modifierKeys.end())
                key(*modifier, false);
        // Done after the loop above, which still walks the list while it sends the releases, last
        // pressed first.
        std::erase_if(held, [&](std::uint32_t modifier) {
            return std::find(action.modifierKeys.begin(), action.modifierKeys.end(), modifier) == action.modifierKeys.end();
        });
        for (const std::uint32_t modifier : action.modifierKeys)
            if (std::find(held.begin(), held.end(), modifier) == held.end()) {
                key(modifier, true);
                held.push_back(modifier);
            }
        key(action.evdevKey, action.isDown);
    }
    // Whatever the last action needed comes up here, so that no modifier stays down for the user's
    // own typing.
    for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
        key(*modifier, false);
}

void RemoteDesktopPortal::type(const std::u32string& text)
{
    std::string session;
    {
        std::lock_guard lock(mutex_);
        session = session_;
    }
    if (session.empty())
        throw DBusError("org.freedesktop.DBus.Error.Failed", "The desktop ended the session that typed Tavlo's keys");
    // Each character is a press and a release of its own keysym, with no modifiers sent: "A" goes
    // as 0x41, not as Shift and a.
    for (const char32_t character : text)
        for (const bool down : {true, false})
            connection_->call(
                {portalName,
                 portalPath,
                 remoteDesktop,
                 "NotifyKeyboardKeysym",
                 {DBusValue::objectPath(session), DBusValue::array("{sv}", {}),
                  DBusValue::int32(static_cast<std::int32_t>(keysymOfCharacter(character))), DBusValue::uint32(down ? 1 : 0)}},
                portalCallLimit);
}

} // namespace tavlo
