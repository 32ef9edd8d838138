// The screen edge the shelf is docked to; the window layer writes it when it places the shelf.
#pragma once

namespace tavlo {

enum class DockedEdge { bottom, top };

} // namespace tavlo
