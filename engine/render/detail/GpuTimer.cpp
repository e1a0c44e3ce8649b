/*
 * Measures GPU time between Begin and End with pairs of timestamp queries in a ring of kQueries
 * slots. Results are collected in later Begin calls, usually without waiting for the GPU.
 */
#include "engine/render/detail/GpuTimer.h"

#include <epoxy/gl.h>

namespace eng::detail {

GpuTimer::GpuTimer() {
    glGenQueries(kQueries * 2, queries_.data());
}

GpuTimer::~GpuTimer() {
    glDeleteQueries(kQueries * 2, queries_.data());
}

void GpuTimer::Begin() {
    // Harvest whatever has finished, oldest first, before the slot is reused.
    for (int k = 1; k <= kQueries; ++k) {
        const int slot = (next_ + k) % kQueries;
        if (!pending_[slot])
            continue;
        GLint available = 0;
        glGetQueryObjectiv(queries_[slot * 2 + 1], GL_QUERY_RESULT_AVAILABLE, &available);
        // An unfinished slot is left for later, except the one about to be reused, whose result is
        // waited for.
        if (!available && slot != next_)
            continue;
        GLuint64 start = 0;
        GLuint64 end = 0;
        glGetQueryObjectui64v(queries_[slot * 2], GL_QUERY_RESULT, &start);
        glGetQueryObjectui64v(queries_[slot * 2 + 1], GL_QUERY_RESULT, &end);
        // Timestamps are in nanoseconds: a difference of 16,000,000 gives 16 ms.
        lastMilliseconds_ = end > start ? static_cast<double>(end - start) / 1e6 : 0.0;
        pending_[slot] = false;
    }
    glQueryCounter(queries_[next_ * 2], GL_TIMESTAMP);
}

void GpuTimer::End() {
    glQueryCounter(queries_[next_ * 2 + 1], GL_TIMESTAMP);
    pending_[next_] = true;
    next_ = (next_ + 1) % kQueries;
}

}  // namespace eng::detail
