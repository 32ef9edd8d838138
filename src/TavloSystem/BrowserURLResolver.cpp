#include "TavloSystem/BrowserURLResolver.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <algorithm>
#include <cctype>
#include <deque>

namespace tavlo {
namespace {

constexpr std::size_t maximumSearchedEntries = 400;
constexpr int maximumChildrenPerEntry = 64;
constexpr int maximumAncestors = 48;

const std::set<std::string>& allowedSchemes()
{
    static const std::set<std::string> schemes = {"http", "https", "file"};
    return schemes;
}

bool isASCIIWhiteSpace(char character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' || character == '\v' || character == '\f';
}

std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isASCIIWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && isASCIIWhiteSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::vector<std::string> split(const std::string& text, char separator, std::size_t maximumPieces)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos || pieces.size() + 1 == maximumPieces)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::optional<std::string> textValue(AccessibilityElement& element, const std::string& attribute)
{
    const auto value = element.value(attribute);
    if (!value)
        return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&*value))
        return *text;
    return std::nullopt;
}

std::optional<std::string> roleOf(AccessibilityElement& element)
{
    return textValue(element, "AXRole");
}

std::optional<URL> acceptedAttribute(AccessibilityElement& element, const std::string& attribute)
{
    return BrowserURLResolver::acceptedURL(element.url(attribute));
}

struct SearchEntry {
    std::shared_ptr<AccessibilityElement> element;
    bool inToolbar;
};

// Breadth-first over the window. `visit` decides per entry: return true to descend into it.
template <typename Visit> void searchBreadthFirst(AccessibilityElement& window, const AccessibilityBudget& budget, Visit&& visit)
{
    std::deque<SearchEntry> queue;
    std::shared_ptr<AccessibilityElement> root(&window, [](AccessibilityElement*) {});
    queue.push_back({root, false});
    for (std::size_t examined = 0; examined < maximumSearchedEntries && !queue.empty(); ++examined) {
        if (budget.isSpent())
            return;
        SearchEntry entry = std::move(queue.front());
        queue.pop_front();
        const std::optional<std::string> role = roleOf(*entry.element);
        bool stop = false;
        if (!visit(entry, role, stop) || stop) {
            if (stop)
                return;
            continue;
        }
        const bool childrenInToolbar = entry.inToolbar || role == "AXToolbar";
        for (auto& child : entry.element->elements("AXChildren", maximumChildrenPerEntry))
            queue.push_back({std::move(child), childrenInToolbar});
    }
}

std::optional<URL> windowDocument(AccessibilityElement&, AccessibilityElement& window, const AccessibilityBudget&)
{
    return acceptedAttribute(window, "AXDocument");
}

std::optional<URL> focusedWebArea(AccessibilityElement& application, AccessibilityElement&, const AccessibilityBudget& budget)
{
    std::shared_ptr<AccessibilityElement> current = application.element("AXFocusedUIElement");
    for (int step = 0; current && step < maximumAncestors; ++step) {
        if (budget.isSpent())
            return std::nullopt;
        const auto role = roleOf(*current);
        if (role == "AXWebArea")
            return acceptedAttribute(*current, "AXURL");
        if (role == "AXWindow" || role == "AXApplication")
            return std::nullopt;
        current = current->element("AXParent");
    }
    return std::nullopt;
}

std::optional<URL> webAreaSearch(AccessibilityElement&, AccessibilityElement& window, const AccessibilityBudget& budget)
{
    std::optional<URL> found;
    searchBreadthFirst(window, budget, [&](SearchEntry& entry, const std::optional<std::string>& role, bool& stop) {
        if (role != "AXWebArea")
            return true;
        found = acceptedAttribute(*entry.element, "AXURL");
        stop = found.has_value();
        return false; // page content is never walked
    });
    return found;
}

std::optional<URL> addressBar(AccessibilityElement&, AccessibilityElement& window, const AccessibilityBudget& budget)
{
    bool matched = false;
    std::optional<URL> match;
    std::optional<URL> fallback;
    searchBreadthFirst(window, budget, [&](SearchEntry& entry, const std::optional<std::string>& role, bool& stop) {
        if (!role)
            return true;
        if (*role == "AXWebArea")
            return false;
        if (*role != "AXTextField" && *role != "AXComboBox")
            return true;
        const std::string identifiers[] = {ASCIIBytes::lowercased(textValue(*entry.element, "AXDOMIdentifier").value_or("")),
                                           ASCIIBytes::lowercased(textValue(*entry.element, "AXIdentifier").value_or(""))};
        for (const char* word : {"urlbar", "url-bar", "omnibox", "address"}) {
            for (const auto& identifier : identifiers) {
                if (identifier.find(word) == std::string::npos)
                    continue;
                const auto text = textValue(*entry.element, "AXValue");
                match = text ? BrowserURLResolver::addressURL(*text) : std::nullopt;
                matched = true;
                stop = true;
                return false;
            }
        }
        if (entry.inToolbar && !fallback) {
            const auto text = textValue(*entry.element, "AXValue");
            fallback = text ? BrowserURLResolver::addressURL(*text) : std::nullopt;
        }
        return false;
    });
    return matched ? match : fallback;
}

} // namespace

const std::vector<BrowserURLResolver>& BrowserURLResolver::all()
{
    using Strategy = BrowserURLStrategy;
    const std::vector<Strategy> chromium = {Strategy::windowDocument, Strategy::focusedWebArea, Strategy::webAreaSearch,
                                            Strategy::addressBar};
    static const std::vector<BrowserURLResolver> families = {
        {"Chrome", {"google-chrome", "google-chrome-beta", "google-chrome-unstable", "com.google.Chrome", "Google-chrome"}, chromium},
        {"Chromium", {"chromium", "chromium-browser", "org.chromium.Chromium", "Chromium", "Chromium-browser"}, chromium},
        {"Edge", {"microsoft-edge", "microsoft-edge-beta", "microsoft-edge-dev", "com.microsoft.Edge", "Microsoft-edge"}, chromium},
        {"Brave", {"brave-browser", "brave-browser-beta", "brave-browser-nightly", "com.brave.Browser", "Brave-browser"}, chromium},
        {"Vivaldi", {"vivaldi-stable", "vivaldi-snapshot", "com.vivaldi.Vivaldi", "Vivaldi-stable"}, chromium},
        {"Firefox",
         {"firefox", "firefox-esr", "firefox_firefox", "org.mozilla.firefox", "firefox-developer-edition", "firefox-nightly", "Firefox",
          "firefox-default"},
         {Strategy::focusedWebArea, Strategy::addressBar, Strategy::webAreaSearch}},
    };
    return families;
}

std::optional<BrowserURLResolver> BrowserURLResolver::resolver(const std::optional<std::string>& bundleID)
{
    if (!bundleID)
        return std::nullopt;
    for (const auto& family : all())
        if (family.bundleIDs.count(*bundleID))
            return family;
    return std::nullopt;
}

std::optional<URL> BrowserURLResolver::resolve(AccessibilityElement& application, AccessibilityElement& window,
                                               const AccessibilityBudget& budget) const
{
    for (const BrowserURLStrategy strategy : strategies) {
        if (budget.isSpent())
            return std::nullopt;
        std::optional<URL> found;
        switch (strategy) {
        case BrowserURLStrategy::windowDocument:
            found = windowDocument(application, window, budget);
            break;
        case BrowserURLStrategy::focusedWebArea:
            found = focusedWebArea(application, window, budget);
            break;
        case BrowserURLStrategy::webAreaSearch:
            found = webAreaSearch(application, window, budget);
            break;
        case BrowserURLStrategy::addressBar:
            found = addressBar(application, window, budget);
            break;
        }
        if (found)
            return found;
    }
    return std::nullopt;
}

std::optional<URL> BrowserURLResolver::acceptedURL(const std::optional<URL>& url)
{
    if (!url || !url->scheme())
        return std::nullopt;
    if (!allowedSchemes().count(ASCIIBytes::lowercased(*url->scheme())))
        return std::nullopt;
    return url;
}

std::optional<URL> BrowserURLResolver::addressURL(const std::string& rawText)
{
    const std::string text = trimmed(rawText);
    if (text.empty())
        return std::nullopt;
    for (const char32_t codePoint : codePoints(text))
        if (isWhiteSpace(codePoint))
            return std::nullopt;
    if (auto parsed = URL::parse(text); parsed && parsed->scheme()) {
        const std::string scheme = ASCIIBytes::lowercased(*parsed->scheme());
        if (allowedSchemes().count(scheme) && parsed->host())
            return parsed;
        if (scheme == "file")
            return parsed;
        if (text.find("://") != std::string::npos)
            return std::nullopt;
    }
    if (!looksLikeHost(text))
        return std::nullopt;
    auto withScheme = URL::parse("https://" + text);
    if (withScheme && withScheme->host() && !withScheme->host()->empty())
        return withScheme;
    return std::nullopt;
}

bool BrowserURLResolver::looksLikeHost(const std::string& text)
{
    const std::string hostPart = text.substr(0, text.find_first_of("/?#"));
    const std::vector<std::string> pieces = split(hostPart, ':', 2);
    const std::string host = pieces.empty() ? std::string() : pieces.front();
    if (hostPart.find(':') != std::string::npos) {
        if (pieces.size() < 2 || pieces.back().empty())
            return false;
        if (!std::all_of(pieces.back().begin(), pieces.back().end(), [](char character) { return character >= '0' && character <= '9'; }))
            return false;
    }
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.')
        return false;
    for (const char32_t codePoint : codePoints(host))
        if (!isLetter(codePoint) && !isDecimalDigit(codePoint) && codePoint != '-' && codePoint != '.')
            return false;
    if (host == "localhost")
        return true;
    const std::vector<std::string> labels = split(host, '.', std::string::npos);
    if (labels.size() < 2)
        return false;
    const std::u32string last = codePoints(labels.back());
    return last.size() >= 2 && std::all_of(last.begin(), last.end(), [](char32_t codePoint) { return isLetter(codePoint); });
}

} // namespace tavlo
