/*
 * Shows a link button only once a handler for the destination's scheme is known to exist. `body`
 * takes the scheme, seeds its state from what the query already knows, and otherwise returns an
 * empty view whose task runs `lookUp`. That task stores the answer in the state, from which `body`
 * then picks the button or nothing.
 */
#include "TavloPreviews/DetailLinkButton.h"

#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/URISchemeHandlerQuery.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/Controls/OpenURLAction.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

namespace {

constexpr double linkButtonSymbolSpacing = 4;

using HandledState = ui::State<std::optional<bool>>;

// The parameters are taken by value because they must survive in the coroutine across the
// `co_await`; references could dangle by then.
Task<void> lookUp(HandledState handled, URISchemeHandlerQuery query, std::string scheme)
{
    const bool answer = co_await query.handles(std::move(scheme));
    handled.set(answer);
}

} // namespace

std::string DetailLinkButton::schemeOf(std::string_view destination)
{
    const std::size_t colon = destination.find(':');
    // No colon gives an empty scheme, and so does a leading one (":x").
    return std::string(colon == std::string_view::npos ? std::string_view() : destination.substr(0, colon));
}

ui::View DetailLinkButton::body(ui::Context& context) const
{
    if (!destination)
        return {};
    const URISchemeHandlerQuery query = context.environment(previews::env::uriSchemeHandlers);
    const std::string scheme = schemeOf(*destination);
    // Three cases: no value while unanswered, false for no handler, true for a handler. An answer
    // already known skips the task.
    const HandledState handled = context.state<std::optional<bool>>(query.known(scheme));
    // The task is identified by the scheme, so a destination with another scheme counts as a
    // different task.
    if (!handled->has_value())
        return ui::View().task(ui::ViewID(scheme), [handled, query, scheme] { return lookUp(handled, query, scheme); });
    if (!**handled)
        return {};
    const ui::OpenURLAction openURL = context.environment(ui::env::openURL);
    // The opener and the destination are copied into the action, which runs after `body` has
    // returned.
    return ui::Button([openURL, url = *destination] { openURL(url); },
                      ui::HStack({.spacing = linkButtonSymbolSpacing}, {ui::Symbol(symbol).accessibilityHidden(true), ui::Text(title)}))
        .modifier(tavloFont(TavloFont::control))
        .buttonStyle(ui::borderedButtonStyle())
        .controlSize(ui::ControlSize::small)
        .accessibilityLabel(title)
        .testTag("detail.linkButton");
}

} // namespace tavlo
