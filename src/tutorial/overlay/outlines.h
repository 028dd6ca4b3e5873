// Draws a breathing frame around each framed or looked-at control. Frames fade in and out, and a frame that
// is fading out slides over to a new target nearby instead. Frames are pooled and never destroyed.
#pragma once

#include "engine/base/math/color.h"
#include "tutorial/step/step_records.h"

#include <vector>

namespace qeld {

namespace engine {
class Image;
struct Sprite;
} // namespace engine

class Workspace;
struct TutorialSettings;

class Outlines {
public:
    struct Outline {
        engine::Ref<engine::Image> Image;
        UiRef Target;
        engine::Color Color;
        bool Wanted = false;
        float Alpha = 0;
        // Where it was last drawn around, in the frames' space.
        engine::Rect Rect;
        engine::Rect SlideFrom;
        // Real time; -1 while not sliding.
        double SlideStart = -1;
    };

    // Makes a "Frames" layer stretched over `parent`, sorted at `sortingOrder`. `frameSource` is the
    // nine-sliced sprite of every frame.
    Outlines(const TutorialSettings& root, engine::RectTransform& parent, int sortingOrder,
             const engine::Sprite* frameSource, Workspace* workspace = nullptr);

    // Every frame while the overlay shows. While `jump` holds, after the screen changed shape, frames snap
    // instead of fading and sliding.
    void Update(const UiList& framed, const UiList& looked, bool jump);
    // Hides every frame at once.
    void Clear();

    const std::vector<Outline>& All() const { return _outlines; }

    // The size difference plus the distance between the centres.
    static float Distance(const engine::Rect& a, const engine::Rect& b);
    // The eased rectangle of a slide that started `t` of its length ago.
    static engine::Rect SlideStep(const engine::Rect& from, const engine::Rect& to, float t);
    // The frame around `target`, `padding` out, drawn in as far as it must to stay inside `room` so that all
    // four sides show, and always about the target's centre.
    static engine::Rect FrameRect(const engine::Rect& target, float padding, const engine::Rect& room);

private:
    struct Wanted {
        engine::RectTransform* target;
        engine::Color color;
    };

    void Collect(const UiList& targets, const engine::Color& color);
    Outline& CreateImage();
    // The frames' space that is in sight around `target`: the screen, above the keyboard unless it is on it.
    engine::Rect Room(const engine::Rect& target) const;
    void PlaceNew(const Wanted& wanted, double now, bool jump);
    void Place(Outline& outline, const engine::Rect& r, float padding) const;
    engine::Rect Measure(const engine::RectTransform& target) const;

    const TutorialSettings& _root;
    engine::RectTransform& _space;
    const engine::Sprite* _frameSource;
    // Its tooltip's pulse is measured away; none leaves targets measured as drawn.
    Workspace* _workspace;
    std::vector<Outline> _outlines;
    std::vector<Wanted> _wanted;
    std::vector<Wanted> _new;
};

} // namespace qeld
