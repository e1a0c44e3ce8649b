/*
 * Turns a parameter point into one blend weight per child clip. Weights clears the children's
 * slots and hands over to the routine for the tree's type; the 1D and directional ones write just
 * the children that take part, so the clearing has to come first. The directional routine falls
 * back on the freeform one when it has no directional child to use. Nothing is cached, so a result
 * depends on the tree and the point alone.
 */
#include "engine/anim/BlendTree.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {
namespace {

constexpr float kCentre = 1e-4f;

void Normalize(std::span<float> weights) {
    float sum = 0;
    for (float w : weights) sum += w;
    // A sum of zero or less leaves the weights as they are, which avoids dividing by zero.
    if (sum <= 0)
        return;
    for (float& w : weights) w /= sum;
}

}  // namespace

BlendTree::BlendTree(Type type, int parameterX, int parameterY, std::vector<Child> children)
    : type_(type), parameterX_(parameterX), parameterY_(parameterY), children_(std::move(children)) {
    assert(children_.size() <= kMaxChildren);
}

void BlendTree::Weights(Vector2 point, std::span<float> out) const {
    std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(children_.size()), 0.0f);
    if (children_.empty())
        return;
    switch (type_) {
        case Type::Simple1D:
            Weights1D(point.x, out);
            break;
        case Type::SimpleDirectional2D:
            WeightsDirectional(point, out);
            break;
        case Type::Freeform2D:
            WeightsFreeform(point, out);
            break;
    }
}

void BlendTree::Weights1D(float x, std::span<float> out) const {
    const std::size_t n = children_.size();
    if (x <= children_.front().threshold) {
        out[0] = 1;
        return;
    }
    if (x >= children_.back().threshold) {
        out[n - 1] = 1;
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float a = children_[i].threshold;
        const float b = children_[i + 1].threshold;
        if (x <= b) {
            // With thresholds 0, 2 and 6, x = 3 stops at the pair 2 and 6: t is 1/4, so they get
            // 0.75 and 0.25.
            const float t = b > a ? (x - a) / (b - a) : 1.0f;
            out[i] = 1 - t;
            out[i + 1] = t;
            return;
        }
    }
}

void BlendTree::WeightsDirectional(Vector2 point, std::span<float> out) const {
    int centre = -1;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].position.magnitude() < kCentre)
            centre = static_cast<int>(i);
    }
    if (point.magnitude() < kCentre && centre >= 0) {
        out[static_cast<std::size_t>(centre)] = 1;
        return;
    }
    // The directional children nearest the point's direction on either side.
    const float angle = std::atan2(point.y, point.x);
    int left = -1;
    int right = -1;
    float leftTurn = 0;
    float rightTurn = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (static_cast<int>(i) == centre)
            continue;
        const Vector2 p = children_[i].position;
        float turn = std::atan2(p.y, p.x) - angle;
        // Wraps the turn into -pi to pi, so 6.1 becomes about -0.18 and the child counts as just
        // to the right.
        turn = std::remainder(turn, 2.0f * static_cast<float>(M_PI));
        if (turn >= 0 && (left < 0 || turn < leftTurn)) {
            left = static_cast<int>(i);
            leftTurn = turn;
        }
        if (turn <= 0 && (right < 0 || turn > rightTurn)) {
            right = static_cast<int>(i);
            rightTurn = turn;
        }
    }
    // Reached when the centre child is the only one; the freeform routine then gives it the full
    // weight.
    if (left < 0 && right < 0) {
        WeightsFreeform(point, out);
        return;
    }
    if (left < 0)
        left = right;
    if (right < 0)
        right = left;
    const Vector2 a = children_[static_cast<std::size_t>(left)].position;
    const Vector2 b = children_[static_cast<std::size_t>(right)].position;
    float wa = 0;
    float wb = 0;
    // Solves point = wa * a + wb * b. With a = (0, 1), b = (1, 0) and point (0.25, 0.5), det is
    // -1, wa 0.5 and wb 0.25, which leaves 0.25 for a centre child.
    const float det = a.x * b.y - a.y * b.x;
    if (left == right || std::abs(det) < 1e-6f) {
        wa = std::max(0.0f, Vector2::Dot(point, a) / Vector2::Dot(a, a));
    } else {
        wa = std::max(0.0f, (point.x * b.y - point.y * b.x) / det);
        wb = std::max(0.0f, (a.x * point.y - a.y * point.x) / det);
    }
    const float outer = wa + wb;
    if (outer >= 1 || centre < 0) {
        wa /= outer > 0 ? outer : 1;
        wb /= outer > 0 ? outer : 1;
    } else {
        out[static_cast<std::size_t>(centre)] = 1 - outer;
    }
    // Added, not assigned: left and right may be the same child, and assigning wb, then 0, would
    // wipe out wa.
    out[static_cast<std::size_t>(left)] += wa;
    out[static_cast<std::size_t>(right)] += wb;
}

void BlendTree::WeightsFreeform(Vector2 point, std::span<float> out) const {
    const std::size_t n = children_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 pi = children_[i].position;
        float influence = 1;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const Vector2 edge = children_[j].position - pi;
            const float lengthSq = Vector2::Dot(edge, edge);
            if (lengthSq <= 0)
                continue;
            // Falls from 1 at this child to 0 at child j along the line between them; the smallest
            // value over the other children counts.
            influence = std::min(influence, 1 - Vector2::Dot(point - pi, edge) / lengthSq);
        }
        out[i] = std::max(0.0f, influence);
    }
    float sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += out[i];
    // No child has influence here, so the nearest takes it all; on a tie the lower index wins.
    if (sum <= 0) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < n; ++i) {
            if (Vector2::Distance(point, children_[i].position) <
                Vector2::Distance(point, children_[nearest].position))
                nearest = i;
        }
        out[nearest] = 1;
        return;
    }
    Normalize(out.first(n));
}

}  // namespace eng
