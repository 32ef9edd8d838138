// Laying cards and rows out for the tests of the previews module: the fixed-advance measurer, an
// English environment seen from `sampleNow`, the texts a dump draws, and the views a dump holds by
// tag.
#pragma once

#include "Platform/UI/LayoutTesting.h"

#include "TavloDesign/TavloEnvironment.h"
#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/DescriptorSamples.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/URISchemeHandlerQuery.h"

#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo::testing {

// A cache whose background work never runs, so no icon or analysis a card starts resumes after
// the test's tree and executor are gone.
inline const std::shared_ptr<ClipPreviewCache>& idleCache()
{
    static ManualExecutor& background = *new ManualExecutor;
    static const std::shared_ptr<ClipPreviewCache> cache = ClipPreviewCache::make({.background = &background});
    return cache;
}

inline ui::EnvironmentValues cardEnvironment(ClipCardDensity density = ClipCardDensity::comfortable, bool reveals = false)
{
    return ui::EnvironmentValues()
        .with(previews::env::clipPreviewCache, idleCache())
        .with(ui::env::locale, Locale("en_US"))
        .with(previews::env::clipPreviewDensity, density)
        .with(previews::env::clipPreviewRevealsSensitive, reveals)
        .with(previews::env::clipPreviewNow, std::optional(sampleNow))
        .with(previews::env::uriSchemeHandlers, URISchemeHandlerQuery::answering({"geo", "mailto", "sms", "tel"}));
}

inline CardMetrics metricsOf(ClipCardDensity density, std::optional<ui::Size> size = std::nullopt)
{
    return CardMetrics(density, TavloTextScale::medium, size);
}

// Every drawn text of a dump, depth first.
inline void collectTexts(const ui::LayoutDump::Node& node, std::vector<std::string>& texts)
{
    if (node.text)
        texts.push_back(node.text->text);
    for (const ui::LayoutDump::Node& child : node.children)
        collectTexts(child, texts);
}

inline std::vector<std::string> textsOf(const ui::LayoutDump& dump)
{
    std::vector<std::string> texts;
    collectTexts(dump.root(), texts);
    return texts;
}

// The nodes of a dump by kind or tag, depth first.
inline void collectNodes(const ui::LayoutDump::Node& node, std::string_view name, std::vector<const ui::LayoutDump::Node*>& found)
{
    if (node.kind == name || node.testTag == name)
        found.push_back(&node);
    for (const ui::LayoutDump::Node& child : node.children)
        collectNodes(child, name, found);
}

inline std::vector<const ui::LayoutDump::Node*> nodesOf(const ui::LayoutDump& dump, std::string_view name)
{
    std::vector<const ui::LayoutDump::Node*> found;
    collectNodes(dump.root(), name, found);
    return found;
}

inline const ui::LayoutDump::Node* textNode(const ui::LayoutDump& dump, std::string_view text)
{
    for (const ui::LayoutDump::Node* node : nodesOf(dump, "Text")) {
        if (node->text && node->text->text == text)
            return node;
    }
    return nullptr;
}

} // namespace tavlo::testing
