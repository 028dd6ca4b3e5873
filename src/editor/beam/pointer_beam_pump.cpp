/*
 * Turns the collected pixel bands into fractions of the screen and, when these or the screen's
 * size differ from the last publication, copies them to the flat buffer and the device.
 */
#include "editor/beam/pointer_beam_pump.h"

#include "engine/device/device.h"

namespace qeld {

void PointerBeamPump::LateUpdate() {
    engine::Device* device = engine::Device::Inst();
    if (!device)
        return;
    const engine::Vec2i size = device->ScreenSize();
    collector.Collect(workspace, screenBands);
    bands.clear();
    for (const engine::Rect& band : screenBands)
        bands.push_back(PointerBeam::Fraction(band, engine::Vec2(size)));
    if (size == screen && bands == pushed)
        return;
    screen = size;
    pushed = bands;
    ++pushCount;
    const size_t floats = FLOATS_PER_BAND * pushed.size();
    // The buffer is not shrunk: after three bands and then one it still holds 12 floats, of which
    // the first 4 are current, so a reader needs the count from Pushed.
    if (buffer.size() < floats)
        buffer.resize(floats);
    for (size_t i = 0; i < pushed.size(); ++i) {
        const engine::Rect& band = pushed[i];
        float* out = &buffer[FLOATS_PER_BAND * i];
        out[0] = band.min.x;
        out[1] = band.min.y;
        out[2] = band.Width();
        out[3] = band.Height();
    }
    device->display.textBeamBands = pushed;
}

} // namespace qeld
