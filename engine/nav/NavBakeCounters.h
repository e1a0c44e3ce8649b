#pragma once

namespace eng {

/// What a world's nav mesh bakes have done so far.
struct NavBakeCounters {
    /// Bakes run from the source geometry.
    int baked = 0;
    /// Bakes answered from a cache file.
    int loadedFromCache = 0;
    /// Cache files found damaged or stale and baked again.
    int rejectedCacheFiles = 0;
};

}  // namespace eng
