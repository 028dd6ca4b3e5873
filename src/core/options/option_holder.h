#pragma once

#include "core/options/option_so.h"
#include "engine/base/event.h"

#include <memory>
#include <optional>
#include <span>

namespace qeld {

// What options mean for the device and the screens. The store calls these with no lock held.
class IOptionEffects {
public:
    virtual ~IOptionEffects() = default;

    // While loading; these two must not read the store.
    virtual void AdjustCatalogue(OptionSO& option) = 0;
    virtual void Migrate(OptionTable& table, const OptionNames& savedNames,
                         std::span<const OptionSO> catalogue) = 0;

    // After an options file has been loaded, and after each write.
    virtual void ApplyLoaded() = 0;
    virtual void Apply(std::string_view optionName) = 0;
};

// Every setting of the player, by name.
//
// It reads the `OptionStore` of the run (option_store.h), which loads on first use: the catalogue's
// defaults, then "options.txt" over them. Each reader names its own fallback, which also stands for a value
// of another type. Values may be read on any thread; everything else belongs to the main thread. A store
// without effects serves a headless farm, and while there is no data folder nothing is read or written.
class OptionHolder {
public:
    // Builds the table from scratch.
    static void LoadOptions();

    static std::optional<OptionValue> GetOption(std::string_view optionName);
    static std::string GetString(std::string_view optionName, std::string_view defaultValue = {});
    static float GetFloat(std::string_view optionName, float defaultValue);
    static KeyCombination GetKeyCombination(std::string_view optionName);

    // Whether a switch reads exactly "enabled", or exactly "disabled". Any other text is neither.
    static bool IsEnabled(std::string_view optionName, std::string_view defaultValue = {});
    static bool IsDisabled(std::string_view optionName);

    // Stores the value, rewrites the file, applies the option's effect and raises OnOptionChanged. False when
    // the file could not be written: the value holds until the game ends.
    [[nodiscard]] static bool SetOption(std::string_view optionName, OptionValue value);
    // For a setting that the player loses nothing by setting again: a failed write is logged, and the value
    // holds until the game ends.
    static void SetOptionForTheRun(std::string_view optionName, OptionValue value);

    static inline engine::Event<std::string_view> OnOptionChanged;

    // Valid until the next load.
    static std::span<const OptionSO> Catalogue();
    static OptionSO* FindAsset(std::string_view optionName);
};

} // namespace qeld
