/*
 * Derives a title in steps, from identifier to base, from base to table key, and from key to the
 * bundle's text, falling back to the base.
 */
#include "TavloAutomation/TransformTitles.h"

#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/ResourceBundle.h"

namespace tavlo {

std::optional<std::string> TransformTitles::base(const TransformID& id)
{
    // Leading colons only make empty pieces, which are dropped; the base runs to the next colon.
    const std::string& text = id.rawValue;
    const std::size_t start = text.find_first_not_of(':');
    if (start == std::string::npos)
        return std::nullopt;
    // For ":a:b" start is 1 and the next colon is at 2, giving "a". Without a later colon the
    // length is huge and substr stops at the end of the text.
    return text.substr(start, text.find(':', start) - start);
}

std::string TransformTitles::key(const TransformID& id)
{
    return "automation.transform." + base(id).value_or(id.rawValue) + ".title";
}

std::string TransformTitles::title(const TransformID& id, const ResourceBundle& bundle)
{
    const std::string entryKey = key(id);
    const std::optional<ResourceBundle::Entry> entry = bundle.entry(entryKey, table, MessageLanguage::locale());
    // Either kind of miss shows the base, so "a:b" appears as "a".
    if (!entry || entry->translation.text() == entryKey)
        return base(id).value_or(id.rawValue);
    return entry->translation.text();
}

std::string TransformTitles::title(const TransformID& id)
{
    return title(id, ResourceBundle::named(applicationBundle));
}

} // namespace tavlo
