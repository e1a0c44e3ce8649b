#include "engine/platform/AppServices.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/log/Log.h"
#include "engine/platform/Application.h"

extern char** environ;

namespace eng {
namespace {

constexpr std::string_view kDefaultOpener = "xdg-open";
constexpr std::size_t kMaxAddressLength = 8192;

std::string g_opener;
std::optional<InternetReachability> g_forcedReachability;

std::string Opener() {
    if (!g_opener.empty())
        return g_opener;
    const char* env = std::getenv("KELVANE_URL_OPENER");
    return env && *env ? std::string(env) : std::string(kDefaultOpener);
}

std::string LowerScheme(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme(address.substr(0, colon));
    if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return std::isalpha(c); }))
        return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

}  // namespace

void AppServices::Quit() {
    Application::Quit();
}

bool AppServices::IsOpenableAddress(std::string_view address) {
    if (address.empty() || address.size() > kMaxAddressLength)
        return false;
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return false;
    const std::string scheme = LowerScheme(address);
    const std::string_view rest = address.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https")
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    return scheme == "mailto" && !rest.empty();
}

bool AppServices::OpenURL(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        Log::Error("OpenURL: refused an address that is not a plain http, https or mailto address");
        return false;
    }
    const std::string program = Opener();
    std::string argument(address);
    char* argv[] = {const_cast<char*>(program.c_str()), argument.data(), nullptr};
    pid_t pid = 0;
    if (const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
        failed != 0) {
        Log::Error("OpenURL: cannot start the address opener \"" + program + "\": " + std::strerror(failed));
        return false;
    }
    // Only waiting reaps the child, and the frame must not wait: a thread of its own does.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void AppServices::SetUrlOpener(std::string program) {
    g_opener = std::move(program);
}

InternetReachability AppServices::internetReachability() {
    if (g_forcedReachability)
        return *g_forcedReachability;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return InternetReachability::NotReachable;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        const bool addressed =
            i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
        up = addressed && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) &&
             !(i->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? InternetReachability::ReachableViaLocalAreaNetwork : InternetReachability::NotReachable;
}

void AppServices::ForceReachability(std::optional<InternetReachability> forced) {
    g_forcedReachability = forced;
}

}  // namespace eng
