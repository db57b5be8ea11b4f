/*
 * Starts requests through the HttpSystem, where a null form stands for a GET, and offers two
 * helpers that send nothing: a look at the device's network interfaces and percent-encoding.
 */
#include "engine/net/http.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fmt/core.h>

#include "engine/net/http_system.h"

namespace cubeburst::Http {

HttpRequest Get(Entity& owner, const std::string& url, Callback done, HttpLimits limits) {
    return HttpSystem::Current().Send(owner, url, nullptr, std::move(done), limits);
}

HttpRequest Post(Entity& owner, const std::string& url, const Form& form, Callback done,
                 HttpLimits limits) {
    return HttpSystem::Current().Send(owner, url, &form, std::move(done), limits);
}

bool IsNetworkReachable() {
    // A forced answer wins over the real state of the device.
    if (const std::optional<bool> forced = HttpSystem::Current().reachable) return *forced;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // An interface may come without an address, so the pointer is checked first. Loopback does
        // not count, as it is up even without a network.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        reachable |= (family == AF_INET || family == AF_INET6) &&
                     (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return reachable;
}

std::string Escape(std::string_view text) {
    constexpr std::string_view kPlain =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string escaped;
    // Works byte by byte, so a UTF-8 "é" becomes %C3%A9. The cast to unsigned keeps such bytes
    // from being printed as negative numbers.
    for (const char c : text) {
        if (kPlain.find(c) != std::string_view::npos)
            escaped += c;
        else
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

} // namespace cubeburst::Http
