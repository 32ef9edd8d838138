// The privacy settings pages the program can ask the desktop to open.
#pragma once

namespace tavlo {

enum class PrivacyPane {
    accessibility,
    pasteFromOtherApps,
};

} // namespace tavlo
