// Reordering snippets from the panel's snippet list: the drop position among the shown matches
// becomes a place in the snippets model's full list.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/SnippetsModel.h"

namespace tavlo {

namespace {

std::vector<SnippetID> idsOf(const std::vector<Snippet>& snippets)
{
    std::vector<SnippetID> ids;
    ids.reserve(snippets.size());
    for (const Snippet& snippet : snippets)
        ids.push_back(snippet.id);
    return ids;
}

} // namespace

Task<void> PanelModel::moveSnippet(SnippetID snippet, std::int64_t position)
{
    const auto self = shared_from_this();
    const std::shared_ptr<SnippetsModel> model = snippetsModel.lock();
    if (!model || isLocked())
        co_return;
    const std::int64_t index = SnippetsModel::insertionIndex(snippet, position, idsOf(snippetResults.get()), idsOf(model->snippets.get()));
    const ActionResult result = co_await model->move(snippet, index);
    if (const UserFacingIssue* failure = result.failure())
        report(*failure);
    requery();
}

} // namespace tavlo
