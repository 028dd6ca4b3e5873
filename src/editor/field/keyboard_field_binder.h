#pragma once

#include "editor/field/code_input_field_target.h"

namespace qeld {

// Hands a field to the game's keyboard for as long as it is being edited.
class KeyboardFieldBinder : public engine::Component {
public:
    explicit KeyboardFieldBinder(CodeInputFieldTarget& target) : target(target) {}

protected:
    void Update() override;
    void OnDisable() override { SetBound(false); }

private:
    void SetBound(bool value);

    CodeInputFieldTarget& target;
    bool bound = false;
};

} // namespace qeld
