// The error of a panel action that finds nothing to act on: a transform chain deleted since the
// menu was built, a clip that has nothing to open or no longer exists. The application tells the
// user the clip (or what it named) is no longer available.
#pragma once

#include <exception>

namespace tavlo {

class PanelOpenError final : public std::exception {
public:
    enum class Case { nothingToOpen };

    static PanelOpenError nothingToOpen() { return PanelOpenError(Case::nothingToOpen); }

    Case errorCase() const { return case_; }
    const char* what() const noexcept override { return "Nothing to open: it no longer exists."; }

    bool operator==(const PanelOpenError&) const = default;

private:
    explicit PanelOpenError(Case errorCase) : case_(errorCase) { }

    Case case_;
};

} // namespace tavlo
