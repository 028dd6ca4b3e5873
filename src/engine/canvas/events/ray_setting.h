// A public setting of a widget that only rays read, such as whether a graphic is a target.
//
// Raycast keeps its latest answers while nothing that rays look at changes, so a new value has to be told;
// this does it on assignment and otherwise reads as the plain value.
#pragma once

namespace qeld::engine {

// Tells the canvases that a ray cast again may meet something else.
void NoteRaysChanged();

template <class T>
class RaySetting {
public:
    RaySetting(const T& value) : value(value) {} // NOLINT(google-explicit-constructor): reads as a T

    RaySetting& operator=(const T& newValue) {
        if (!(value == newValue)) {
            value = newValue;
            NoteRaysChanged();
        }
        return *this;
    }

    operator const T&() const { return value; } // NOLINT(google-explicit-constructor)
    const T& Get() const { return value; }

private:
    T value;
};

} // namespace qeld::engine
