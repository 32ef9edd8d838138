// Following GNOME's screen-cast sessions on the session bus.
#include "Platform/Desktop/ScreenShareWatcher.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/DBusError.h"

#include <expat.h>

#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {
namespace {

const std::string screenCastName = "org.gnome.Mutter.ScreenCast";
const std::string remoteDesktopName = "org.gnome.Mutter.RemoteDesktop";
const std::string screenCastSessionsPath = "/org/gnome/Mutter/ScreenCast/Session";
const Duration shareListingTimeout = Duration::seconds(1);

struct IntrospectionParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// How many nodes an introspection description lists below its own: the exported sessions.
// Unreadable XML lists none.
std::size_t introspectedChildCount(std::string_view description)
{
    struct Walk {
        int depth = 0;
        std::size_t children = 0;
    } walk;
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, IntrospectionParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        return 0;
    XML_SetUserData(parser.get(), &walk);
    XML_SetElementHandler(
        parser.get(),
        [](void* data, const XML_Char* name, const XML_Char**) {
            auto& walked = *static_cast<Walk*>(data);
            if (++walked.depth == 2 && std::string_view(name) == "node")
                ++walked.children;
        },
        [](void* data, const XML_Char*) { --static_cast<Walk*>(data)->depth; });
    if (XML_Parse(parser.get(), description.data(), static_cast<int>(description.size()), 1) != XML_STATUS_OK)
        return 0;
    return walk.children;
}

} // namespace

struct ScreenShareWatcher::State : std::enable_shared_from_this<ScreenShareWatcher::State> {
    Observable<ScreenShareState> state;
    std::mutex mutex;
    std::shared_ptr<DBusConnection> connection;
    bool listing = false;
    bool listAgain = false;
    std::vector<Subscription> signals;

    // What the service lists now; none when it did not answer, so that what was known stays.
    static std::optional<ScreenShareState> list(DBusConnection& connection)
    {
        try {
            const std::vector<DBusValue> reply = connection.call(
                {screenCastName, screenCastSessionsPath, "org.freedesktop.DBus.Introspectable", "Introspect", {}}, shareListingTimeout);
            const std::string* description = reply.empty() ? nullptr : reply.front().asString();
            return ScreenShareState{true, description != nullptr && introspectedChildCount(*description) > 0};
        } catch (const DBusError& error) {
            if (error.isServiceMissing())
                return ScreenShareState{};
            if (error.isTimeout() || error.isDisconnected())
                return std::nullopt;
            // The service answers, and has nothing at that path.
            return ScreenShareState{true, false};
        }
    }

    // One listing at a time: a request while one runs makes it list once more when it is done, so
    // the last listing always follows the last change.
    void requestListing()
    {
        {
            std::lock_guard lock(mutex);
            if (listing) {
                listAgain = true;
                return;
            }
            listing = true;
        }
        ThreadPool::shared().execute([weak = weak_from_this()] {
            if (const std::shared_ptr<State> self = weak.lock())
                self->listUntilCurrent();
        });
    }

    void listUntilCurrent()
    {
        for (;;) {
            std::shared_ptr<DBusConnection> listener;
            {
                std::lock_guard lock(mutex);
                listAgain = false;
                listener = connection;
            }
            if (listener) {
                if (const std::optional<ScreenShareState> listed = list(*listener))
                    state.set(*listed);
            }
            std::lock_guard lock(mutex);
            if (!listAgain || !connection) {
                listing = false;
                return;
            }
        }
    }

    void subscribe(DBusSignalRule rule)
    {
        signals.push_back(connection->subscribe(std::move(rule), [weak = weak_from_this()](const DBusSignal&) {
            if (const std::shared_ptr<State> self = weak.lock())
                self->requestListing();
        }));
    }
};

ScreenShareWatcher::ScreenShareWatcher(const std::string& busAddress) : state_(std::make_shared<State>())
{
    try {
        state_->connection = DBusConnection::open(busAddress);
        // Subscribed before the first listing, so a change made meanwhile is not lost.
        state_->subscribe({screenCastName, "", "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded"});
        state_->subscribe({screenCastName, "", "org.gnome.Mutter.ScreenCast.Session", "Closed"});
        state_->subscribe({remoteDesktopName, "", "org.gnome.Mutter.RemoteDesktop.Session", "Closed"});
        state_->subscribe({"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameOwnerChanged", screenCastName});
    } catch (const DBusError&) {
        state_->signals.clear();
        state_->connection.reset();
        return;
    }
    state_->requestListing();
}

ScreenShareWatcher::ScreenShareWatcher() : ScreenShareWatcher(DBusConnection::sessionBusAddress())
{
}

ScreenShareWatcher::~ScreenShareWatcher()
{
    state_->signals.clear();
    // A listing under way holds the connection until its call returns, and lets it go on its
    // pool thread; nothing closes it from the bus's own dispatch thread.
    std::lock_guard lock(state_->mutex);
    state_->connection.reset();
}

ScreenShareState ScreenShareWatcher::current() const
{
    return state_->state.get();
}

Subscription ScreenShareWatcher::observe(std::function<void(const ScreenShareState&)> handler)
{
    return state_->state.observe(std::move(handler));
}

} // namespace tavlo
