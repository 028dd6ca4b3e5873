/*
 * Reads the effect table into templates and refuses values that the effects could not work with,
 * so that mistakes show at loading and not in the middle of play. Read hands the two text effects
 * to their own readers and goes through the burst names for the lists of emitters. Get does this
 * once for the shipped table and keeps the result, which the effects go on referring to.
 */
#include "render/effects/pooled/effect_templates.h"

#include "engine/base/files/assets.h"
#include "engine/base/files/json_view.h"

#include <fmt/core.h>

namespace qeld {

using engine::JsonView;

namespace {

// A burst has to be listed here to be loaded. The pool looks up any type other than the two text
// effects in `bursts` and throws if it is absent.
constexpr std::pair<VFXType, std::string_view> BURST_NAMES[] = {
    {VFXType::dust, "dust"},
    {VFXType::light_dust, "light_dust"},
    {VFXType::hit, "hit"},
    {VFXType::coins, "coins"},
    {VFXType::water, "water"},
    {VFXType::hearts, "hearts"},
    {VFXType::stars, "stars"},
    {VFXType::explosion, "explosion"},
    {VFXType::explosion_low_smoke, "explosion_low_smoke"},
};

// The limit itself is refused, and its type decides what is read: `0` reads an int, `0.f` a float.
template <class Number>
Number Above(Number limit, const JsonView& view) {
    const auto value = view.As<Number>();
    // Written as a negation so that NaN, which compares false with everything, fails as well.
    if (!(value > limit))
        view.Fail(fmt::format("must be above {}", limit));
    return value;
}

ParticleEmitter ReadEmitter(const JsonView& view) {
    // A count of 0 would give an emitter that throws nothing.
    ParticleEmitter emitter{.mesh = MeshId(view["mesh"].As<std::string>()), .count = Above(0, view["count"])};
    if (!engine::Assets::Exists("Models/" + emitter.mesh.Name() + ".glb"))
        view["mesh"].Fail("names no model");
    emitter.life = view["life"].As<engine::Vec2>();
    // x is the shortest life and y the longest: 0.5 to 1 passes, while 0 to 1 and 1 to 0.5 fail.
    // Drawing divides by the life that is picked, so it must not be 0.
    if (!(emitter.life.x > 0 && emitter.life.y >= emitter.life.x))
        view["life"].Fail("must be a range above 0");
    view.Read("color", emitter.color);
    view.Read("endColor", emitter.endColor);
    view.Read("radius", emitter.radius);
    view.Read("height", emitter.height);
    view.Read("delay", emitter.delay);
    view.Read("size", emitter.size);
    view.Read("outwardSpeed", emitter.outwardSpeed);
    view.Read("upwardSpeed", emitter.upwardSpeed);
    view.Read("gravity", emitter.gravity);
    view.Read("drag", emitter.drag);
    view.Read("spin", emitter.spin);
    view.Read("sizeOverLife", emitter.sizeOverLife);
    return emitter;
}

PopupTemplate ReadPopup(const JsonView& view) {
    return {.popup_time = view["popup_time"].As<float>(),
            .life_time = Above(0.f, view["life_time"]),
            .fontSize = Above(0.f, view["fontSize"])};
}

PrintSignTemplate ReadPrintSign(const JsonView& view) {
    // PrintSign::SetText subtracts the length of "..." from the limit as an unsigned number, which
    // would wrap around below 3. The smallest limit accepted here is 4, which leaves room for one
    // character unit before the dots.
    constexpr int ELLIPSIS_LENGTH = 3;
    return {.growCurve = view["growCurve"].As<engine::Curve>(),
            .fadeCurve = view["fadeCurve"].As<engine::Curve>(),
            .startTimeOffset = view["startTimeOffset"].As<float>(),
            .droneAnimDuration = view["droneAnimDuration"].As<float>(),
            .lifetime = Above(0.f, view["lifetime"]),
            .riseHeight = view["riseHeight"].As<float>(),
            .maxStringLength = Above(ELLIPSIS_LENGTH, view["maxStringLength"]),
            .fontSize = Above(0.f, view["fontSize"]),
            .height = view["height"].As<float>()};
}

} // namespace

EffectTemplates EffectTemplates::Read(const JsonView& table) {
    EffectTemplates templates{.textPopup = ReadPopup(table["text_popup"]),
                              .printSign = ReadPrintSign(table["print_sign"])};
    for (const auto& [type, name] : BURST_NAMES) {
        // The key is created by the first emitter, so an empty list leaves no entry and is caught
        // by the check below.
        for (const JsonView& emitter : table[name].Items())
            templates.bursts[type].push_back(ReadEmitter(emitter));
        if (!templates.bursts.contains(type))
            table[name].Fail("must list at least one emitter");
    }
    return templates;
}

const EffectTemplates& EffectTemplates::Get() {
    // Initialised once, even with several threads calling. If reading throws, nothing is kept and
    // the next call tries again.
    static const EffectTemplates shipped = Read(JsonView::LoadAsset("Effects.json"));
    return shipped;
}

} // namespace qeld
