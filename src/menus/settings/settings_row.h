#pragma once

#include "engine/canvas/node.h"
#include "engine/canvas/widget.h"

#include <optional>
#include <string>

namespace qeld {

namespace engine {
class CanvasGroup;
class Label;
} // namespace engine

// One option on the settings screen: its name, a line that explains it, places for its control and a
// divider under it.
class SettingsOptionRow : public engine::Widget {
public:
    enum class Place { Beside, NameLine, Under };

    static SettingsOptionRow& Create(engine::Node node);

    void SetTexts(std::u16string_view name, std::u16string_view description);
    // The node into which a control of that place is built; the place shows from then on.
    engine::Node PlaceFor(Place place);
    void SetDividerShown(bool shown);
    bool Available() const { return available; }
    // An unavailable row is dimmed and takes no touches.
    void SetAvailable(bool value);

    static constexpr float UNAVAILABLE_ALPHA = 0.4f;

private:
    engine::Ref<engine::Label> name;
    engine::Ref<engine::Label> description;
    engine::Ref<engine::RectTransform> places[3];
    engine::Ref<engine::Object> divider;
    engine::Ref<engine::CanvasGroup> group;
    bool available = true;
};

// A titled group of rows on the options list. Without a key it has no band.
class SettingsSection : public engine::Widget {
public:
    static SettingsSection& Create(engine::Node node);

    void Bind(std::optional<std::string> sectionKey);
    void RefreshTexts();
    const std::optional<std::string>& Key() const { return key; }
    // Null without a key.
    engine::RectTransform* Band() const;
    engine::Node Rows() const { return *rows; }

private:
    engine::Ref<engine::RectTransform> band;
    engine::Ref<engine::Label> label;
    engine::Ref<engine::RectTransform> rows;
    std::optional<std::string> key;
};

} // namespace qeld
