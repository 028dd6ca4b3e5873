#pragma once

#include "core/options/option_holder.h"

namespace qeld {

// Fits the catalogue to the device and the shipped languages, brings old options files up to date, and
// makes each written option take effect. The SoundManager follows the volumes by itself.
class OptionEffects : public IOptionEffects {
public:
    void AdjustCatalogue(OptionSO& option) override;
    void Migrate(OptionTable& table, const OptionNames& savedNames,
                 std::span<const OptionSO> catalogue) override;
    void ApplyLoaded() override;
    void Apply(std::string_view optionName) override;

    // Loads the chosen language, with the fonts that it needs.
    static void LoadLanguage();
    // The engine's quality level for the device and its options, with the frame limit.
    static void ApplyQualityLevel();
};

} // namespace qeld
