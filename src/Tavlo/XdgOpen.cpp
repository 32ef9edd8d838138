/*
 * Checks the scheme against a fixed list, starts xdg-open detached and leaves its pid to a reaping
 * thread.
 */
#include "Tavlo/XdgOpen.h"

#include "Platform/Process/ChildProcess.h"

#include <sys/wait.h>

#include <array>
#include <string_view>
#include <thread>

namespace tavlo {

bool XdgOpen::isOpenable(const URL& url)
{
    static constexpr std::array<std::string_view, 7> schemes{"http", "https", "file", "mailto", "tel", "sms", "geo"};
    for (const std::string_view scheme : schemes) {
        if (url.hasScheme(scheme))
            return true;
    }
    return false;
}

bool XdgOpen::open(const URL& url)
{
    if (!isOpenable(url))
        return false;
    pid_t child = 0;
    try {
        child = ChildProcess::startDetached({"xdg-open", url.text()});
    } catch (const ChildProcessError&) {
        return false;
    }
    // xdg-open hands over and ends soon; its exit status says nothing we act on.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt waitpid with EINTR; without the retry the ended child would stay
        // a zombie.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
    // True means the process started, not that the URL was opened.
    return true;
}

} // namespace tavlo
