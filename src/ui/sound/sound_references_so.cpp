/*
 * Reads which sound bank event belongs to each game sound and checks every entry as it loads. Read
 * collects the mixer group names first, because the event lookup accepts only events that belong
 * to one of those groups. ReferenceName supplies the table key for each effect, and the music,
 * ambience and drone sounds use fixed keys.
 */
#include "ui/sound/sound_references_so.h"

#include "engine/base/files/json_view.h"
#include "engine/base/ranges.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace qeld {

using namespace engine;

namespace {

// The cases listed are those whose key is not simply "On" plus the enumerator's name. A new effect
// needs a case here only if its key breaks that pattern.
std::string ReferenceName(SoundEffectType effect) {
    switch (effect) {
    case SoundEffectType::HarvestGrass: return "OnHarvestHay";
    case SoundEffectType::PickUpItem: return "OnItemPickup";
    case SoundEffectType::DinosaurDie: return "OnDinosaurDeath";
    case SoundEffectType::ButtonHovered: return "ButtonHovered";
    case SoundEffectType::ButtonPressed: return "ButtonPressed";
    // The empty fallback leaves just "On" for a value without a described enumerator.
    default: return std::string("On") + boost::describe::enum_to_string(effect, "");
    }
}

} // namespace

SoundReferencesSO SoundReferencesSO::Read(const JsonView& table, const SoundBank& bank) {
    const auto text = [&](std::string_view key) { return table[key].As<std::string>(); };
    SoundReferencesSO result;
    result.musicVCA = text("musicVCA");
    result.ambienceVCA = text("ambienceVCA");
    result.sfxVCA = text("sfxVCA");
    result.uiVCA = text("uiVCA");
    result.droneVCA = text("droneVCA");

    const std::array groups{result.musicVCA, result.ambienceVCA, result.sfxVCA, result.uiVCA,
                            result.droneVCA};
    const auto event = [&](std::string_view key) {
        const auto found = bank.find(text(key));
        // Fail throws, so the lines after each check can rely on an event that exists and has a
        // known group.
        if (found == bank.end())
            table[key].Fail("names no event of the sound bank");
        if (!Contains(groups, found->second.group))
            table[key].Fail("names an event that no volume option controls");
        return found->first;
    };
    // The index doubles as the enum value, so the enumerators must run from 0 without gaps, and
    // each one needs an entry in the table.
    for (size_t i = 0; i < result.effects.size(); ++i)
        result.effects[i] = event(ReferenceName(static_cast<SoundEffectType>(i)));
    result.MenuMusic = event("MenuMusic");
    result.MainMusic = event("MainMusic");
    result.Ambience = event("Ambience");
    result.DroneSound = event("DroneSound");
    result.DroneMining = event("DroneMining");
    return result;
}

SoundReferencesSO SoundReferencesSO::Load(const SoundBank& bank) {
    return Read(JsonView::LoadAsset("SoundReferences.json"), bank);
}

} // namespace qeld
