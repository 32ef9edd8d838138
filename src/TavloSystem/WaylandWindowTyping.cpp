/*
 * Runs the consent and the session of the remote desktop portal, and turns synthesized key events
 * into portal calls. One Shared object holds the state; the owner, the detached start-up thread
 * and the synthesizer's callbacks each keep it alive. The start-up thread and `allow` both go
 * through `start`, which probes, makes the portal, starts it and records the answer, while `state`
 * and the callbacks only look at what that left behind. The mutex guards `portal` and `offer`, and
 * is not held during the slow portal calls.
 */
#include "TavloSystem/WaylandWindowTyping.h"

#include "Platform/Desktop/DBusError.h"
#include "Platform/Desktop/RemoteDesktopPortal.h"
#include "Platform/Files/DurableFile.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/EvdevStrokes.h"

#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

namespace tavlo {

struct WaylandWindowTyping::Shared {
    std::string busAddress;
    std::filesystem::path consentFile;
    std::mutex mutex;
    std::unique_ptr<RemoteDesktopPortal> portal; // made at first use
    std::optional<RemoteDesktopPortal::Offer> offer;

    // What the portal offers, asked once; a keyboard is assumed while the answer is awaited.
    RemoteDesktopPortal::Offer offered()
    {
        {
            std::lock_guard lock(mutex);
            if (offer)
                return *offer;
        }
        // Asked without the mutex, so that `offeredSoFar` can answer from another thread
        // meanwhile. Two callers that both find no offer both probe, and the later answer is the
        // one kept.
        const RemoteDesktopPortal::Offer asked = RemoteDesktopPortal::probe(busAddress);
        std::lock_guard lock(mutex);
        offer = asked;
        return asked;
    }

    RemoteDesktopPortal::Offer offeredSoFar()
    {
        std::lock_guard lock(mutex);
        return offer.value_or(RemoteDesktopPortal::Offer{true, false});
    }

    RemoteDesktopPortal* session()
    {
        std::lock_guard lock(mutex);
        // The raw pointer stays good after the lock is released because `portal` is never reset or
        // replaced once made; the caller has to keep Shared alive while using it.
        return portal && portal->isStarted() ? portal.get() : nullptr;
    }

    // The consent the user gave in an earlier run, and the portal's token for it (empty: none).
    std::optional<std::string> rememberedConsent() const
    {
        std::ifstream input(consentFile);
        // No file means no consent, whereas an empty first line means consent without a token:
        // `remember("")` writes a lone newline, which reads back here as an empty string.
        if (!input)
            return std::nullopt;
        std::string token;
        std::getline(input, token);
        return token;
    }

    void remember(const std::optional<std::string>& consent)
    {
        std::error_code ignored;
        if (!consent) {
            std::filesystem::remove(consentFile, ignored);
            return;
        }
        try {
            replaceFileDurably(consentFile, *consent + "\n");
        } catch (const std::exception& error) {
            Log::logger(Log::Category::paste).error("Cannot keep the desktop's consent to typing: {}", publicValue(error.what()));
        }
    }

    State start(const std::optional<std::string>& token)
    {
        // Waits for the probe's real answer, unlike `state`, which may still go by the assumed
        // keyboard.
        if (!offered().keyboard)
            return State::notOffered;
        RemoteDesktopPortal* portalInUse = nullptr;
        {
            std::lock_guard lock(mutex);
            try {
                if (!portal)
                    portal = std::make_unique<RemoteDesktopPortal>(busAddress);
            } catch (const DBusError&) {
                return State::notOffered;
            }
            portalInUse = portal.get();
        }
        // Runs outside the mutex: the dialog may stay open for the 120 seconds of `consentWait`,
        // and `state` and `session` need the lock in that time. An empty token is passed on as
        // none.
        const RemoteDesktopPortal::Start started = portalInUse->start(token && !token->empty() ? token : std::nullopt, consentWait);
        Log::logger(Log::Category::paste)
            .notice("Typing into Wayland windows through the desktop's remote desktop portal: {}",
                    publicValue(started.outcome == RemoteDesktopPortal::Outcome::started        ? "allowed"
                                    : started.outcome == RemoteDesktopPortal::Outcome::declined ? "declined"
                                                                                                : "unavailable"));
        if (started.outcome == RemoteDesktopPortal::Outcome::started) {
            remember(started.restoreToken.value_or(""));
            return State::allowed;
        }
        // Only a refusal erases the kept consent. When the portal was merely unavailable the file
        // stays, so the next launch tries again.
        if (started.outcome == RemoteDesktopPortal::Outcome::declined)
            remember(std::nullopt);
        return State::notAllowed;
    }
};

WaylandWindowTyping::WaylandWindowTyping(std::string busAddress, std::filesystem::path consentFile) : shared_(std::make_shared<Shared>())
{
    shared_->busAddress = std::move(busAddress);
    shared_->consentFile = std::move(consentFile);
    // The portal may be started by the bus on the first question, which the launch does not wait
    // for; the consent an earlier run was given is asked for again then.
    std::thread([shared = shared_] {
        // Settles the offer even when no consent is kept, so that `state` stops relying on the
        // assumption.
        shared->offered();
        if (const std::optional<std::string> consent = shared->rememberedConsent())
            shared->start(consent);
    }).detach();
}

WaylandWindowTyping::~WaylandWindowTyping() = default;

WaylandWindowTyping::State WaylandWindowTyping::state() const
{
    if (shared_->session() != nullptr)
        return State::allowed;
    return shared_->offeredSoFar().keyboard ? State::notAllowed : State::notOffered;
}

bool WaylandWindowTyping::keepsConsent() const
{
    return shared_->offeredSoFar().keepsConsent;
}

WaylandWindowTyping::State WaylandWindowTyping::allow()
{
    if (shared_->session() != nullptr)
        return State::allowed;
    return shared_->start(shared_->rememberedConsent());
}

KeystrokeSynthesizer::Environment WaylandWindowTyping::environment()
{
    // The callbacks hold Shared rather than `this`, so they still work after this object is
    // destroyed.
    const std::shared_ptr<Shared> shared = shared_;
    return {
        [shared] { return shared->session() != nullptr; },
        [] { return false; },
        [shared](const std::vector<KeyEvent>& events) {
            // Looked up for each batch, as the session may have started or ended since the last
            // one.
            RemoteDesktopPortal* portal = shared->session();
            if (portal == nullptr)
                throw SynthesisError(SynthesisError::Code::notTrusted);
            const EvdevStrokes strokes = EvdevStrokes::translated(events);
            try {
                if (!strokes.text.empty())
                    portal->type(strokes.text);
                if (!strokes.keys.empty())
                    portal->post(strokes.keysAs<RemoteDesktopPortal::KeyAction>());
            } catch (const DBusError&) {
                throw SynthesisError(SynthesisError::Code::eventCreationFailed);
            }
        },
    };
}

} // namespace tavlo
