// The row of choices that a held pair key offers above itself. The default choice stands over the key unless
// the keyboard's edge pushes the row aside; sliding the finger picks another.
#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"
#include "engine/gfx/resources/material.h"
#include "keyboard/look/keyboard_look.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qeld::engine {
class Image;
class Label;
class Object;
class RectTransform;
} // namespace qeld::engine

namespace qeld {

class BackgroundImage;
class KeyboardKey;

class KeyPopup {
public:
    static constexpr int SORTING_ORDER = 1002;

    // Made under the keyboard, hidden.
    KeyPopup(engine::RectTransform& keyboard, engine::MaterialPtr faceMaterial);

    bool Active() const;
    std::optional<std::u16string> Selected() const;

    void Show(const KeyboardKey& source, std::span<const std::u16string_view> options, int defaultIndex,
              float fontSize, float cornerRadius, float keyGap, const KeyboardColorScheme& scheme);
    // True when the choice under the screen x changed.
    bool UpdateSelection(float screenX);
    void Hide();

private:
    struct Cell {
        engine::RectTransform* rect = nullptr;
        BackgroundImage* background = nullptr;
        engine::Label* text = nullptr;
    };

    void EnsureCells(size_t count);
    Cell CreateCell(std::string name);
    void Select(int index);
    static void Place(const Cell& cell, float left, float top, float width, float height, float cornerRadius);

    engine::RectTransform& keyboard;
    engine::MaterialPtr faceMaterial;
    engine::Ref<engine::Object> root;
    Cell backdrop;
    std::vector<Cell> cells;
    std::vector<std::u16string> options;
    int selected = -1;
    float cellsLeft = 0;
    float cellPitch = 0;
    float gap = 0;
    engine::Color cellColor;
    engine::Color highlightColor;
};

} // namespace qeld
