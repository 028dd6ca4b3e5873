/*
 * Reads the table of sounds from JSON into a bank keyed by name, and rejects it when a take's file
 * is missing. LoadSoundBank opens the asset, and ReadSoundBank converts each member through the
 * FromJson overloads. Those do not set the id, so it is filled in from the key before PathOf
 * builds file names with it.
 */
#include "engine/audio/sound_event.h"

#include "engine/base/files/assets.h"
#include "engine/base/files/json_view.h"

#include <fmt/core.h>

namespace qeld::engine {

void FromJson(const JsonView& view, SoundEvent::Response& response) {
    response.parameter = view["parameter"].As<std::string>();
    view.Read("volume", response.volume);
    view.Read("pitch", response.pitch);
}

void FromJson(const JsonView& view, SoundEvent& event) {
    event.group = view["group"].As<std::string>();
    view.Read("takes", event.takes);
    view.Read("volume", event.volume);
    view.Read("pitchSpread", event.pitchSpread);
    view.Read("spatial", event.spatial);
    view.Read("looping", event.looping);
    view.Read("streamed", event.streamed);
    view.Read("maxVoices", event.maxVoices);
    view.Read("fadeIn", event.fadeIn);
    view.Read("fadeOut", event.fadeOut);
    view.Read("responses", event.responses);
    if (event.takes < 1)
        view["takes"].Fail("must be at least 1");
}

std::string SoundEvent::PathOf(int take) const {
    return fmt::format("Sounds/{}_{}.ogg", id, take);
}

SoundBank ReadSoundBank(const JsonView& table) {
    SoundBank bank;
    for (const auto& [id, view] : table.Members()) {
        SoundEvent& event = bank[id] = view.As<SoundEvent>();
        event.id = id;
        // Takes count from 0: an event "till" with 2 takes needs Sounds/till_0.ogg and
        // Sounds/till_1.ogg.
        for (int take = 0; take < event.takes; ++take) {
            if (!Assets::Exists(event.PathOf(take)))
                view.Fail("lacks its file " + event.PathOf(take));
        }
    }
    return bank;
}

SoundBank LoadSoundBank() {
    return ReadSoundBank(JsonView::LoadAsset("Sounds/events.json"));
}

} // namespace qeld::engine
