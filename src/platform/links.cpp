/*
 * Lets through addresses with a listed scheme and hands them to the desktop's xdg-open. Open notes
 * an address before Launch runs, so it stays noted even if nothing could be started.
 */
#include "platform/links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace cubeburst {

void Links::Open(const std::string& url) {
    static constexpr std::string_view kSchemes[] = {"http://", "https://", "mailto:", "market://"};
    if (url.empty()) return;
    const std::string lower = ToLower(url);
    if (std::ranges::none_of(kSchemes,
                             [&](std::string_view scheme) { return lower.starts_with(scheme); })) {
        Log::Warning("Refused to open {}", url);
        return;
    }
    opened.push_back(url);
    Launch(url);
}

void DesktopLinks::Launch(const std::string& url) {
    // The argument array needs writable characters, hence the copies. No shell is involved, so an
    // "&" in the address needs no quoting.
    std::string program = "xdg-open";
    std::string argument = url;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&quiet, stream, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &quiet, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (error != 0)
        Log::Warning("Nothing on this desktop opens {}", url);
    else
        std::thread([child] {
            // An ended child stays a zombie until it is waited for.
            waitpid(child, nullptr, 0);
        }).detach(); // it may last as long as the browser
}

} // namespace cubeburst
