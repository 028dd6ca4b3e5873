#pragma once

#include "engine/base/math/random.h"

#include <span>

namespace qeld {

// One of the choices, each as likely as its `weight` among them all; one draw of `random` a choice.
template <class Choice>
const Choice& ChooseByWeight(engine::Random& random, std::span<const Choice> choices) {
    int total = 0;
    for (const Choice& choice : choices)
        total += choice.weight;
    int lot = random.Next(total);
    for (const Choice& choice : choices) {
        if ((lot -= choice.weight) < 0)
            return choice;
    }
    return choices.front();
}

} // namespace qeld
