#pragma once

#include "core/options/option_so.h"
#include "core/options/option_table.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace qeld {

class IOptionEffects;

// The settings of one run: the catalogue, the values and what they mean for the device.
//
// `OptionHolder` reads the newest store that lives, so a run of the game (and each test) makes its own and
// forgets it with its end. While none lives, a process that plays no game reads one of its own, with no
// effects.
class OptionStore {
public:
    explicit OptionStore(std::unique_ptr<IOptionEffects> effects = nullptr);
    ~OptionStore();
    OptionStore(const OptionStore&) = delete;
    OptionStore& operator=(const OptionStore&) = delete;

    // Held for the whole of a load, so that two threads whose first reads meet load once.
    std::mutex loadMutex;
    std::atomic<bool> loaded = false;
    std::vector<OptionSO> catalogue;
    std::unique_ptr<IOptionEffects> effects;

    std::mutex tableMutex;
    OptionTable table;
};

} // namespace qeld
