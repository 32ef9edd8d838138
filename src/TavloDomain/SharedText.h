// A text, or none, that many holders read and none changes: a copy shares it rather than
// duplicating it. A captured clip's text travels with the copy held for a merge, the copy held for
// a damaged library and the copy remembered for the next one; each costs a reference, not the
// text's size. It reads like an optional string; a holder that needs a string of its own copies
// `*text` explicitly, and a comparison reads `view()`.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class SharedText {
public:
    SharedText() = default;
    SharedText(std::nullopt_t) { }
    SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) { }
    SharedText(const char* text) : SharedText(std::string(text)) { }
    SharedText(std::optional<std::string> text)
    {
        if (text)
            text_ = std::make_shared<const std::string>(std::move(*text));
    }

    bool has_value() const { return text_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    const std::string& operator*() const { return *text_; }
    const std::string* operator->() const { return text_.get(); }
    std::string value_or(std::string fallback) const { return text_ ? *text_ : std::move(fallback); }
    // The text for a reader that takes an optional view; none without text.
    std::optional<std::string_view> view() const
    {
        if (!text_)
            return std::nullopt;
        return std::string_view(*text_);
    }

private:
    std::shared_ptr<const std::string> text_;
};

} // namespace tavlo
