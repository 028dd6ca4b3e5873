#pragma once

#include "docs/markdown/blocks.h"
#include "engine/canvas/node.h"
#include "engine/scene/task.h"
#include "workspace/layout/horizontal_fit_layout_element.h"

namespace qeld {

// Gives its object a picture. One that cannot be had is logged and leaves the object empty.
class ImageLoader : public engine::Widget {
public:
    // A name without an extension is a sprite below "Sprites". Any other is a "file://" address or a file
    // among the assets, starting from `basePath`; it is decoded on a worker and appears some frames later.
    // The game has no web access, so an "http" address fails. Call it once.
    engine::Task<> Show(std::string image, std::string basePath = {});

    bool IsLoading() const { return loading; }

private:
    bool loading = false;
};

// Asks layout for the size that a page wants for the picture on its object, or else for the picture's own.
// On a page that is too narrow, it shrinks and keeps its shape.
class PictureLayout : public HorizontalFitLayoutElement {
public:
    explicit PictureLayout(const PictureSize& wanted) : wanted(wanted) {}

    engine::LayoutSizes Sizes(engine::Axis axis) override;

private:
    float PreferredWidth() const;

    PictureSize wanted;
};

} // namespace qeld
