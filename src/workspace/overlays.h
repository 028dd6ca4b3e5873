// What the workspace and its hotkeys need of the screens and popups that open over it. Each of those enters
// itself in Workspace::overlays when the game scene is put together.
#pragma once

#include "engine/base/math/math.h"
#include "engine/base/ref.h"

#include <functional>

namespace qeld {

class Tooltip;

class IOverlay {
public:
    virtual bool IsOpen() const = 0;
    // What the back key does while it is open.
    virtual void Close() = 0;

protected:
    ~IOverlay() = default;
};

class ICompletionPopup : public IOverlay {
public:
    virtual bool Contains(engine::Vec2 screenPoint) const = 0;
    virtual void Scroll(float amount) = 0;

protected:
    ~ICompletionPopup() = default;
};

class ISearchBox : public IOverlay {
public:
    // Opens with the text that is selected in the focused code field, if any.
    virtual void SearchForSelection() = 0;
    // Where it stands, in screen pixels.
    virtual engine::Rect ScreenRect() const = 0;

protected:
    ~ISearchBox() = default;
};

class IResearchScreen : public IOverlay {
public:
    // Opens it, or closes it when it is open.
    virtual void OpenCloseMenu() = 0;
    virtual void Scroll(float zoomAmount) = 0;
    virtual float CurrentZoom() const = 0;
    virtual void SetZoom(float zoom) = 0;
    virtual void Pan(engine::Vec2 prevScreen, engine::Vec2 currScreen) = 0;

protected:
    ~IResearchScreen() = default;
};

class IGameMenu : public IOverlay {
public:
    virtual void Open() = 0;
    // Saves the progress and the code.
    virtual void Save() = 0;

protected:
    ~IGameMenu() = default;
};

// The tutorial's overlay over the game screen.
class ITutorialOverlay {
public:
    // The overlay shows and its blocker catches input without handing drags to the workspace's own view,
    // so the player cannot pan the farm.
    virtual bool BlocksPanning() const = 0;
    // The main tutorial is over; until then code is edited fullscreen, also with a hardware keyboard.
    virtual bool MainDone() const { return true; }

protected:
    ~ITutorialOverlay() = default;
};

// Each may be null, and otherwise lives as long as the scene.
struct Overlays {
    engine::Ref<ICompletionPopup> codeCompleter;
    engine::Ref<IGameMenu> menu;
    engine::Ref<IResearchScreen> researchMenu;
    engine::Ref<IOverlay> leaderboardScreen;
    engine::Ref<ISearchBox> searchBox;
    engine::Ref<Tooltip> tooltip;
    engine::Ref<ITutorialOverlay> tutorial;
};

inline bool IsOpen(const IOverlay* overlay) {
    return overlay && overlay->IsOpen();
}

// Marks a component that takes typed keys while its object is selected; the move keys then do not pan.
class ITextEntry {
protected:
    ~ITextEntry() = default;
};

// A part of the HUD that hides itself, where others are simply deactivated.
class IHideable {
public:
    virtual bool IsHidden() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    ~IHideable() = default;
};

} // namespace qeld
