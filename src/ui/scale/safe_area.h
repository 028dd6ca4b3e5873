#pragma once

#include "engine/base/event.h"
#include "engine/canvas/edges.h"
#include "engine/canvas/widget.h"

#include <optional>

namespace qeld {

// The edges of the screen whose notch, corners or home indicator are kept clear of.
struct SafeEdges {
    bool top = true;
    bool bottom = true;
    bool left = true;
    bool right = true;
};

// Reads the anchors that its rectangle has when this is added as fractions of the safe area instead of
// the screen. The parent must span the screen.
class SafeArea : public engine::Widget {
public:
    explicit SafeArea(SafeEdges edges = {}) : edges(edges) {}

    engine::Vec2 DesignAnchorMin() const { return designMin; }
    engine::Vec2 DesignAnchorMax() const { return designMax; }
    void SetDesignAnchors(engine::Vec2 min, engine::Vec2 max);

    SafeEdges AppliedEdges() const { return edges; }
    void SetAppliedEdges(SafeEdges value);

protected:
    void OnEnable() override;
    void Update() override { Apply(); }

private:
    // The anchors that the rectangle has when this first becomes active are its design.
    void EnsureCaptured();
    void Apply() const;

    SafeEdges edges;
    bool captured = false;
    engine::Vec2 designMin{0};
    engine::Vec2 designMax{1};
};

// Stretches its rectangle over the part of its parent, any parent, that lies in the safe area.
class SafeAreaFitter : public engine::Widget {
public:
    explicit SafeAreaFitter(SafeEdges edges = {}) : edges(edges) {}

    SafeEdges edges;

    // In the parent's units, never negative.
    engine::Edges ComputeInsets() const;

    void UpdateRect() const;
    // Just before each drawing: fits the rectangle again when the insets have moved.
    void CheckForChanges() const;

protected:
    void OnEnable() override;
    void OnDisable() override { willDraw = {}; }

private:
    engine::Subscription willDraw;
};

} // namespace qeld
