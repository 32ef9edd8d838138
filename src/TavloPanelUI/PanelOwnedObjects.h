// Owners the panel controller creates empty for the later parts of the panel: the detached
// preview windows (one per clip), the depart animation of a pasted clip and the applications
// offered by "Open With". Each holds nothing yet; the parts that open those windows, run the
// animation and fill the cache add their members here.
#pragma once

namespace tavlo {

// Keeps one detached preview window per clip; none is open yet.
class PreviewWindows {};

// Flies a pasted clip toward its destination; it has no window yet.
class DepartAnimator {};

// The applications that open a clip's files, cached per file type; empty.
class OpenWithCache {};

} // namespace tavlo
