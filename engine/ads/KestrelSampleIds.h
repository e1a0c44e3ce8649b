#pragma once

namespace eng {

/// The sample identifiers the Kestrel network publishes for development: an application and one ad
/// unit of each format, of one sample publisher. Identifiers read
/// `kestrel-app:<publisher, 10 digits>:<application, 6 digits>` and
/// `kestrel-unit:<publisher, 10 digits>:<unit, 6 digits>`. A unit serves only applications of its
/// own publisher, except the sample units, which serve test ads to any application.
struct KestrelSampleIds {
    static constexpr const char* App = "kestrel-app:1000000000:000001";
    static constexpr const char* Banner = "kestrel-unit:1000000000:100001";
    static constexpr const char* Interstitial = "kestrel-unit:1000000000:100002";
    static constexpr const char* Rewarded = "kestrel-unit:1000000000:100003";
    static constexpr const char* NativeAdvanced = "kestrel-unit:1000000000:100004";
};

}  // namespace eng
