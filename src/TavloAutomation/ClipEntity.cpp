/*
 * Builds the snapshot of a clip from its summary and derives the two lines a picker shows for it.
 * The caller decides whether the text is handed in; display() shows whatever it finds.
 */
#include "TavloAutomation/ClipEntity.h"

#include "Platform/Text/Characters.h"
#include "TavloAutomation/AutomationTexts.h"

namespace tavlo {

ClipEntity ClipEntity::of(const ClipSummary& summary, std::optional<std::string> text)
{
    std::optional<std::string> sourceApp;
    if (summary.sourceApp)
        sourceApp = summary.sourceApp->displayName;
    // Aggregate initialization: the values must follow the order in which the header declares the
    // fields.
    return ClipEntity{summary.id.uuid(),    std::move(text),          summary.title,    std::string(rawValue(summary.kind)),
                      std::move(sourceApp), summary.createdAt.date(), summary.isPinned, summary.sensitivity != Sensitivity::none};
}

EntityDisplay ClipEntity::display() const
{
    std::string shownTitle;
    // An empty title counts as none: title "" with text "abc" shows "abc".
    if (title && !title->empty())
        shownTitle = *title;
    else if (text && !text->empty())
        shownTitle = std::string(characterPrefix(*text, longestDisplayTitle));
    else
        shownTitle = AutomationTexts::text(isSensitive ? "automation.entity.clip.sensitiveTitle" : "automation.entity.clip.untitled");
    // Source "Editor" and kind "k" give "Editor · k"; without a source the kind stands alone.
    std::string subtitle = sourceApp ? *sourceApp + std::string(subtitleSeparator) + kind : kind;
    return EntityDisplay{std::move(shownTitle), std::move(subtitle)};
}

std::string ClipEntity::typeName()
{
    return AutomationTexts::text("automation.entity.clip.type");
}

} // namespace tavlo
