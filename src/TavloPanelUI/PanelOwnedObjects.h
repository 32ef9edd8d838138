// Owners the panel controller creates empty for the later parts of the panel: the detached
// preview windows (one per clip). It holds nothing yet; the part that opens those windows adds
// its members here.
#pragma once

namespace tavlo {

// Keeps one detached preview window per clip; none is open yet.
class PreviewWindows {};

} // namespace tavlo
