#pragma once

#include "engine/platform/CommandLine.h"

/// The `render` scenario: a generated city of 3 000 boxes and 50 figures made of primitives under
/// the shadowed sun, drawn offscreen while the camera circles it; prints one JSON line of frame
/// statistics.
class RenderBenchmark {
public:
    /// Runs it; returns the process exit code.
    static int Run(const eng::CommandLine& options);
};
