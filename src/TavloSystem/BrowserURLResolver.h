// The address of the page a browser window shows, read over accessibility.
//
// Browsers expose the address in different places, so each browser family has an ordered list
// of strategies: the window's document, the web area around the focused element, a search of the
// window for a web area, and a search for the address field. The first acceptable address wins;
// a spent budget stops everything. Families are known by the application identities browsers
// have on this desktop (desktop-file ids, Flatpak ids and window classes).
#pragma once

#include "Platform/Text/URL.h"
#include "TavloSystem/AccessibilityBudget.h"
#include "TavloSystem/AccessibilityElement.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavlo {

enum class BrowserURLStrategy {
    windowDocument, // the window's "AXDocument"
    focusedWebArea, // from the focused element up to its web area
    webAreaSearch, // a breadth-first search of the window for a web area
    addressBar, // a breadth-first search of the window for the address field
};

struct BrowserURLResolver {
    std::string family;
    std::set<std::string> bundleIDs;
    std::vector<BrowserURLStrategy> strategies;

    bool operator==(const BrowserURLResolver&) const = default;

    // The families, in lookup order.
    static const std::vector<BrowserURLResolver>& all();
    // The family of an application identity (exact comparison); none for none or an unknown one.
    static std::optional<BrowserURLResolver> resolver(const std::optional<std::string>& bundleID);

    // The page address, or none; `application` and `window` share `budget`.
    std::optional<URL> resolve(AccessibilityElement& application, AccessibilityElement& window, const AccessibilityBudget& budget) const;

    // An address read over accessibility is kept only with the scheme http, https or file.
    static std::optional<URL> acceptedURL(const std::optional<URL>& url);
    // The address typed in an address field: a full http, https or file address, or a bare host
    // name (with port, path and query) that gets "https://" in front.
    static std::optional<URL> addressURL(const std::string& text);
    static bool looksLikeHost(const std::string& text);
};

} // namespace tavlo
