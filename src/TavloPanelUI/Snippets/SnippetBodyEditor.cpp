#include "TavloPanelUI/Snippets/SnippetBodyEditor.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/ObjectTextView.h"
#include "Platform/UI/Drawing/OffscreenRenderer.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Drawing/RasterImage.h"
#include "Platform/UI/ViewTree.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloPanelUI/Lifts/PlaceholderPill.h"
#include "TavloPanelUI/Snippets/SnippetEditorModel.h"

#include <map>

namespace tavlo {
namespace {

using Appearance = SnippetBodyCoordinator::Appearance;

// Renders pills, reusing the image of an equal token until the appearance or scale changes.
class PillImages {
public:
    PillImages(const ui::QtTextMeasurer* measurer, double scale) : measurer_(measurer), scale_(scale) { }

    ui::TextObject operator()(const PlaceholderToken& token, const Appearance& appearance)
    {
        if (!(appearance == drawnFor_)) {
            drawn_.clear();
            drawnFor_ = appearance;
        }
        const std::string key = token.templateText();
        if (const auto found = drawn_.find(key); found != drawn_.end())
            return found->second;
        return drawn_[key] = render(token, appearance);
    }

private:
    ui::TextObject render(const PlaceholderToken& token, const Appearance& appearance) const
    {
        if (measurer_ == nullptr)
            return {};
        const ui::EnvironmentValues environment = ui::EnvironmentValues()
                                                      .with(ui::env::colorScheme, appearance.colorScheme)
                                                      .with(ui::env::colorSchemeContrast, appearance.contrast)
                                                      .with(ui::env::locale, appearance.locale);
        const ui::View pill = PlaceholderPill{token, appearance.locale};
        ManualExecutor executor;
        ui::ViewTree tree(pill, executor, *measurer_, environment);
        const ui::Size size = tree.layout(ui::Proposal{});
        ui::OffscreenRenderer renderer(*measurer_);
        const ui::RasterImage raster = renderer.render(pill, size, ui::RenderOptions{.scale = scale_}, environment);
        return ui::TextObject{.image = raster.image(), .size = size};
    }

    const ui::QtTextMeasurer* measurer_;
    double scale_;
    Appearance drawnFor_;
    std::map<std::string, ui::TextObject> drawn_;
};

} // namespace

ui::View SnippetBodyEditor::body(ui::Context& context) const
{
    context.observe(model->draft);
    const Locale locale = context.environment(ui::env::locale);
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    const Appearance appearance{context.environment(ui::env::colorScheme), context.environment(ui::env::colorSchemeContrast), scale,
                                locale};
    const SnippetBodyCoordinator::Look look{.body = {.font = TavloFont::body.font(scale),
                                                     .color = TavloColor::textPrimary().resolve(context),
                                                     .lineHeight = TavloFont::body.lineHeightAt(scale),
                                                     .kern = TavloFont::body.tracking}};
    const bool isRightToLeft = context.environment(ui::env::layoutDirection) == ui::LayoutDirection::rightToLeft;
    const double displayScale = context.environment(ui::env::displayScale);
    const auto* measurer = dynamic_cast<const ui::QtTextMeasurer*>(context.environment(ui::env::textMeasurer));

    const std::weak_ptr<SnippetEditorModel> weak = model;
    const SnippetBodyCoordinator::Parent parent{
        .source =
            [weak] {
                const auto editor = weak.lock();
                return editor ? editor->draft.get().body : std::string();
            },
        .setSource =
            [weak](std::string text) {
                if (const auto editor = weak.lock())
                    editor->editDraft([&](SnippetDraft& draft) { draft.body = std::move(text); });
            },
        .insertMenu = model->insertMenu(locale),
        .onEditPlaceholder =
            [weak](std::optional<std::size_t> location, const PlaceholderToken& token) {
                if (const auto editor = weak.lock())
                    editor->editPlaceholder(location, token);
            },
    };
    return ui::ObjectTextView({
        .makeOwner = [parent, measurer, displayScale](ui::ObjectTextEditor& editor) -> std::shared_ptr<void> {
            auto coordinator = std::make_shared<SnippetBodyCoordinator>(parent, PillImages(measurer, displayScale > 0 ? displayScale : 2));
            coordinator->attach(editor);
            editor.setDelegate(coordinator->delegate());
            return coordinator;
        },
        .update =
            [parent, appearance, look, isRightToLeft, weak](void* owner, ui::ObjectTextEditor&, const ui::EnvironmentValues&) {
                auto* coordinator = static_cast<SnippetBodyCoordinator*>(owner);
                if (const auto editor = weak.lock())
                    editor->controller->connect(coordinator->weak_from_this());
                coordinator->update(parent, appearance, look, isRightToLeft);
            },
        .accessibilityLabel = accessibilityLabel,
    });
}

} // namespace tavlo
