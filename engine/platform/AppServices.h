#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// How the internet can be reached, as far as the machine can tell.
enum class InternetReachability : std::uint8_t {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

/// Services the game asks of the application: quitting, opening web and mail addresses in the
/// desktop's handler, and whether a network is there.
class AppServices {
public:
    /// Ends the run after the current frame.
    static void Quit();

    /// Hands an `http:`, `https:` or `mailto:` address to the address opener (`xdg-open` unless
    /// SetUrlOpener or the KELVANE_URL_OPENER environment variable names another program). The
    /// address goes to the program as its one argument, exactly as given, with no shell between;
    /// the program runs on its own and the frame never waits for it. Any other scheme, and any
    /// address holding a control character, is refused. Refusals and a failure to start the
    /// program are logged; returns whether the program was started.
    static bool OpenURL(std::string_view address);
    /// Whether OpenURL would pass the address on.
    static bool IsOpenableAddress(std::string_view address);
    /// The program OpenURL runs, looked up on PATH unless it holds a '/'; empty restores the default.
    static void SetUrlOpener(std::string program);

    /// NotReachable unless some interface other than loopback is up and running with an address,
    /// then ReachableViaLocalAreaNetwork (a desktop cannot tell a carrier network apart).
    static InternetReachability internetReachability();
    /// Makes internetReachability answer `forced`; nullopt restores the real answer.
    static void ForceReachability(std::optional<InternetReachability> forced);
};

}  // namespace eng
