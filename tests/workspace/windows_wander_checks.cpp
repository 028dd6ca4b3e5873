#include "workspace/windows_wander.h"

namespace qeld {

void WindowsWander::ExpectUnmoved(const Layout& before, const Layout& after,
                                  const std::vector<std::string>& moved, bool comparesTheView) {
    if (comparesTheView) {
        EXPECT_NEAR(after.zoom, before.zoom, 1e-3f) << Where() << ": the zoom changed.";
        EXPECT_LE(glm::distance(after.farmOffset, before.farmOffset), PIXELS * UnitsPerPixel())
            << Where() << ": the view moved.";
    }
    const float tolerance = PIXELS * UnitsPerPixel();
    std::vector<std::string> orderBefore, orderAfter;
    for (const Stand& was : before.windows) {
        if (std::ranges::find(moved, was.name) != moved.end())
            continue;
        const Stand* is = after.Find(was.name);
        if (!is) {
            ADD_FAILURE() << Where() << ": " << was.name << " has gone.";
            continue;
        }
        orderBefore.push_back(was.name);
        EXPECT_EQ(is->minimized, was.minimized) << Where() << ": " << was.name << " was folded or unfolded.";
        for (const auto& [isCorner, wasCorner] :
             {std::pair(is->fromFarm.min, was.fromFarm.min), {is->fromFarm.max, was.fromFarm.max}})
            EXPECT_LE(glm::distance(isCorner, wasCorner), tolerance)
                << Where() << ": " << was.name << " moved from (" << wasCorner.x << ", " << wasCorner.y
                << ") to (" << isCorner.x << ", " << isCorner.y << ")";
    }
    for (const Stand& is : after.windows) {
        if (std::ranges::find(orderBefore, is.name) != orderBefore.end())
            orderAfter.push_back(is.name);
    }
    EXPECT_EQ(orderAfter, orderBefore) << Where() << ": the windows are stacked anew.";
}

std::set<std::string> WindowsWander::LeftUnder() {
    std::set<std::string> under;
    for (const Window* window : TheWorkspace().OpenWindows()) {
        const std::vector<Rect> front = WindowsInFrontOf(TheWorkspace(), *window);
        const Rect titleBar = window->HeaderWorldRect().Expanded(-0.5f);
        if (titleBar.Intersection(ScreenSafeArea()).IsEmpty())
            continue;
        if (std::ranges::any_of(front, [&](const Rect& other) { return other.Overlaps(titleBar); }) &&
            !TitleBarCanBeGrabbed(TheWorkspace(), *window, front))
            under.insert(window->windowName);
    }
    return under;
}

std::vector<std::string> WindowsWander::UnderWhereATurnLaidThem(const std::set<std::string>& leftUnder) {
    // A window that the player dragged over it since, though into a chain that the turn laid, was put there
    // by the player.
    const auto laid = [&](const Window* window) {
        return laidByATurn.contains(window->windowName) && laidByATurn.contains(TopOf(window)->windowName);
    };
    std::vector<std::string> underAsLaid;
    for (const std::string& name : leftUnder) {
        const Window* window = TheWorkspace().GetOpenWindow(name);
        if (window && laidByATurn.contains(name) && CanGrab(*window) &&
            std::ranges::all_of(OverTitleBarOf(*window), laid) &&
            TitleBarLeftAGrab(*window, WindowsInFrontOf(TheWorkspace(), *window)))
            underAsLaid.push_back(name);
    }
    return underAsLaid;
}

void WindowsWander::NoteLaidByATurn(const Layout& before, const Layout& after) {
    const float tolerance = PIXELS * UnitsPerPixel();
    for (const Stand& was : before.windows) {
        const Stand* is = after.Find(was.name);
        if (is && is->minimized == was.minimized &&
            glm::distance(is->fromFarm.min, was.fromFarm.min) <= tolerance &&
            glm::distance(is->fromFarm.max, was.fromFarm.max) <= tolerance)
            continue;
        if (is && action == Action::TurnAndBack)
            laidByATurn.insert(was.name);
        else
            laidByATurn.erase(was.name);
    }
}

void WindowsWander::ExpectGrabbableAfterTurn(const std::vector<std::string>& names,
                                             const std::set<std::string>& leftUnder, bool turnedBack,
                                             std::optional<std::span<const std::string>> movers) {
    const char* when = turnedBack ? "turned back" : "turned";
    bool failed = false;
    for (const std::string& name : names) {
        const Window* window = TheWorkspace().GetOpenWindow(name);
        if (!window)
            continue;
        const std::vector<Rect> front =
            leftUnder.contains(name) ? std::vector<Rect>{} : WindowsInFrontOf(TheWorkspace(), *window);
        if (TitleBarCanBeGrabbed(TheWorkspace(), *window, front))
            continue;
        const bool clearOfBars = TitleBarCanBeGrabbed(TheWorkspace(), *window);
        // Where none of the windows over it that may move, nor the window itself where it may, had a place
        // that leaves it a grab, one of them lies there.
        std::optional<std::string> free;
        if (clearOfBars) {
            std::vector<const Window*> over = OverTitleBarOf(*window);
            if (movers) {
                const auto moves = [&](const Window* other) {
                    return std::ranges::find(*movers, TopOf(other)->windowName) != movers->end();
                };
                std::erase_if(over, [&](const Window* other) { return !moves(other); });
                if (moves(window))
                    over.push_back(window);
            }
            free = FreePlaceForOneOf(over, movers.has_value(), window);
            if (!free)
                continue;
        }
        failed = true;
        ADD_FAILURE() << Where() << ": " << when << ", " << name << "'s title bar at "
                      << Describe(window->HeaderWorldRect())
                      << (clearOfBars
                              ? " lies under a window drawn in front of it; " + *free
                              : fmt::format(" is out of reach, on {} under {}", Describe(ScreenSafeArea()),
                                            fmt::join(Bars() | std::views::transform(Describe), ", ")))
                      << ".";
    }
    // The walk goes on to its end, which may be this way up or the other.
    if (failed)
        SaveScreenshot(fmt::format("wander_{}_{}_{}", GetParam().name, seed, turnedBack ? "back" : "turned"));
}

std::map<std::string, std::set<std::string>> WindowsWander::RunButtonsCoveredNow() {
    std::map<std::string, std::set<std::string>> covered;
    for (const Window* window : TheWorkspace().OpenWindows()) {
        if (!RunButtonsCovered(*window, WindowsInFrontOf(TheWorkspace(), *window)))
            continue;
        std::set<std::string>& over = covered[window->windowName];
        for (const Window* other : OverRunButtonsOf(*window))
            over.insert(other->windowName);
    }
    return covered;
}

std::vector<const Window*> WindowsWander::OverTitleBarOf(const Window& window) {
    std::vector<const Window*> over;
    const Rect titleBar = window.HeaderWorldRect().Expanded(-0.5f);
    const std::vector<const Window*> stacked = BackToFront();
    for (auto at = std::ranges::find(stacked, &window); at != stacked.end(); ++at) {
        if (TopOf(*at) != TopOf(&window) && (*at)->GetRect().WorldRect().Overlaps(titleBar))
            over.push_back(*at);
    }
    return over;
}

std::vector<const Window*> WindowsWander::OverRunButtonsOf(const Window& window) {
    std::vector<const Window*> over;
    const std::vector<const Window*> stacked = BackToFront();
    for (auto at = std::ranges::find(stacked, &window); at != stacked.end(); ++at) {
        const Rect rect = (*at)->GetRect().WorldRect();
        if (TopOf(*at) != TopOf(&window) && RunButtonsCovered(window, std::span(&rect, 1)))
            over.push_back(*at);
    }
    return over;
}

WindowsWander::InSight WindowsWander::WhatIsInSight(const Window* apart) {
    InSight inSight;
    for (const Window* window : TheWorkspace().OpenWindows()) {
        if (apart && TopOf(window) == TopOf(apart))
            continue;
        const std::vector<Rect> front =
            apart ? InFrontApart(*window, *apart) : WindowsInFrontOf(TheWorkspace(), *window);
        if (TitleBarCanBeGrabbed(TheWorkspace(), *window, front))
            inSight.titleBars.insert(window->windowName);
        const auto* runnable = window->Content<IRunnableWindowContent>();
        if (!runnable || RunButtonsCovered(*window, front) || RunButtonsCovered(*window, Bars()))
            continue;
        const std::vector<const engine::RectTransform*> buttons = runnable->RunButtons();
        if (std::ranges::any_of(buttons, [&](const engine::RectTransform* button) {
                return button && button->Owner().IsActiveInHierarchy() &&
                       ScreenSafeArea().Contains(button->WorldRect().Center());
            }))
            inSight.runButtons.insert(window->windowName);
    }
    return inSight;
}

std::vector<Rect> WindowsWander::InFrontApart(const Window& window, const Window& apart) {
    std::vector<Rect> front;
    const std::vector<const Window*> stacked = BackToFront();
    for (auto it = std::ranges::find(stacked, &window); it != stacked.end(); ++it) {
        if (TopOf(*it) != TopOf(&window) && TopOf(*it) != TopOf(&apart))
            front.push_back((*it)->GetRect().WorldRect());
    }
    return front;
}

bool WindowsWander::CouldKeepInSight(const Window& placed, const InSight& before, bool runButtonsToo) {
    constexpr float STRIDE = 8;
    const Vec2 least = LeastChainSize(placed);
    Rect safe = ScreenSafeArea();
    if (const ResourceBar* strip = TheWorkspace().hudCover.ShownResourceStrip())
        safe.max.y = std::min(safe.max.y, strip->GetRect().WorldRect().min.y);
    const std::vector<Rect> bars = Bars();
    const auto keeps = [&](const Rect& place) {
        if (std::ranges::any_of(bars, [&](const Rect& bar) { return place.Expanded(-0.5f).Overlaps(bar); }))
            return false;
        return std::ranges::all_of(TheWorkspace().OpenWindows(), [&](const Window* window) {
            if (TopOf(window) == TopOf(&placed))
                return true;
            const std::vector<Rect> front = InFrontWith(*window, placed, place);
            return (!before.titleBars.contains(window->windowName) ||
                    TitleBarCanBeGrabbed(TheWorkspace(), *window, front)) &&
                   (!runButtonsToo || !before.runButtons.contains(window->windowName) ||
                    !RunButtonsCovered(*window, front));
        });
    };
    for (float y = safe.min.y; y + least.y <= safe.max.y; y += STRIDE) {
        for (float x = safe.min.x; x + least.x <= safe.max.x; x += STRIDE) {
            if (keeps(Rect::FromSize({x, y}, least)))
                return true;
        }
    }
    return false;
}

namespace {

Rect Scaled(const Rect& rect, float by) {
    return {rect.min * by, rect.max * by};
}

// A finger could take a title bar at `titleBar`: a square of it on the screen, clear of `over`.
bool GrabAt(const Rect& titleBar, std::span<const Rect> over) {
    const Rect onScreen = titleBar.Intersection(ScreenSafeArea().Expanded(0.5f));
    const float grab = titleBar.Height();
    if (onScreen.IsEmpty() || onScreen.Height() < grab - 1)
        return false;
    // A gap begins at the title bar's end or beside what lies over it.
    std::vector<float> starts{onScreen.min.x, onScreen.max.x - grab};
    for (const Rect& other : over) {
        starts.push_back(other.max.x);
        starts.push_back(other.min.x - grab);
    }
    return std::ranges::any_of(starts, [&](float x) {
        const Rect square{{x, onScreen.min.y}, {x + grab, onScreen.max.y}};
        return x >= onScreen.min.x && x + grab <= onScreen.max.x + 0.5f &&
               std::ranges::none_of(
                   over, [&](const Rect& other) { return other.Overlaps(square.Expanded(-0.5f)); });
    });
}

// A finger could tap a run button at `button`: whole on the screen, as the edge cuts none of it, and clear of
// `over`.
bool TappableAt(const Rect& button, std::span<const Rect> over) {
    const Rect inner = button.Expanded(-0.5f);
    return ScreenSafeArea().Intersection(inner) == inner &&
           std::ranges::none_of(over, [&](const Rect& other) { return other.Overlaps(inner); });
}

// The buttons of a folded header, run, step, fold, fullscreen and delete as the window has them, and the
// start of its name: what the title bar leaves beside its own buttons, as far as the header keeps of it at
// its least width.
struct HeaderSights {
    std::vector<Rect> buttons;
    Rect name;
};

HeaderSights SightsOfTheHeader(const Window& header, Vec2 corner) {
    HeaderSights sights;
    const Rect titleBar = header.titleBar->WorldRect();
    float nameStarts = titleBar.min.x;
    for (const ColoredButton* button :
         header.titleBar->ParentRect()->Owner().GetAllInChildren<ColoredButton>()) {
        if (!button->Owner().IsActiveInHierarchy())
            continue;
        const Rect rect = engine::RectOf(button->Owner())->WorldRect();
        sights.buttons.push_back(rect.Moved(-corner));
        if (rect.max.x <= titleBar.max.x + 0.5f)
            nameStarts = std::max(nameStarts, rect.max.x);
    }
    const Rect rect = header.GetRect().WorldRect();
    const float least = header.LeastHeaderWidth() * rect.Width() / header.GetRect().Size().x;
    const float left = titleBar.max.x - nameStarts;
    const float room = left - std::max(0.0f, header.HeaderWorldRect().Width() - least);
    sights.name =
        Rect{{nameStarts, titleBar.min.y}, {nameStarts + (room > 0 ? room : left), titleBar.max.y}}.Moved(
            -corner);
    return sights;
}

// Whether every run button of the window that `rect` lies over lies under one of `hidden` too.
bool OverOnlyRunButtonsHidden(const Window& window, const Rect& rect, std::span<const Rect> hidden) {
    const auto* runnable = window.Content<IRunnableWindowContent>();
    if (!runnable)
        return true;
    for (const engine::RectTransform* button : runnable->RunButtons()) {
        if (!button || !button->Owner().IsActiveInHierarchy())
            continue;
        const Rect place = button->WorldRect().Expanded(-0.5f);
        if (rect.Overlaps(place) &&
            std::ranges::none_of(hidden, [&](const Rect& other) { return other.Overlaps(place); }))
            return false;
    }
    return true;
}

} // namespace

WindowsWander::ChainShape WindowsWander::ShapeOf(const Window& top) {
    const Rect rect = top.GetRect().WorldRect();
    const Vec2 corner(rect.min.x, rect.max.y);
    ChainShape shape{{}, rect.Width() / top.GetRect().Size().x};
    for (const Window* link = &top; link; link = link->DockedChild()) {
        ChainShape::Link& taken = shape.links.emplace_back(link->GetRect().WorldRect().Moved(-corner),
                                                           link->HeaderWorldRect().Moved(-corner));
        if (link->IsMinimized() && link->titleBar && link->titleBar->ParentRect()) {
            HeaderSights sights = SightsOfTheHeader(*link, corner);
            taken.folded = true;
            taken.headerButtons = std::move(sights.buttons);
            taken.name = sights.name;
        }
        // A folded code window shows its run buttons in its header too.
        const auto* runnable = link->Content<IRunnableWindowContent>();
        if (!runnable)
            continue;
        for (const engine::RectTransform* button : runnable->RunButtons()) {
            if (button && button->Owner().IsActiveInHierarchy())
                taken.runButtons.push_back(button->WorldRect().Moved(-corner));
        }
    }
    return shape;
}

WindowsWander::ChainShape WindowsWander::OpenedAs(const Window& top, const Window& link,
                                                  const ChainShape& open) {
    ChainShape shape = ShapeOf(top);
    size_t at = 0;
    for (const Window* window = &top; window != &link; window = window->DockedChild())
        ++at;
    ChainShape::Link& folded = shape.links[at];
    const Vec2 corner(folded.rect.min.x, folded.rect.max.y);
    const float by = shape.scale / open.scale;
    const ChainShape::Link& was = open.links.front();
    const Rect opened = Scaled(was.rect, by).Moved(corner);
    const Vec2 lower(0, opened.min.y - folded.rect.min.y);
    folded.rect = opened;
    folded.titleBar = Scaled(was.titleBar, by).Moved(corner);
    folded.runButtons.clear();
    for (const Rect& button : was.runButtons)
        folded.runButtons.push_back(Scaled(button, by).Moved(corner));
    folded.folded = false;
    folded.headerButtons.clear();
    for (ChainShape::Link& below : shape.links | std::views::drop(at + 1)) {
        below.rect = below.rect.Moved(lower);
        below.titleBar = below.titleBar.Moved(lower);
        below.name = below.name.Moved(lower);
        for (std::vector<Rect>* buttons : {&below.runButtons, &below.headerButtons}) {
            for (Rect& button : *buttons)
                button = button.Moved(lower);
        }
    }
    return shape;
}

WindowsWander::Place WindowsWander::BestPlaceInSight(const Window& top, const ChainShape& shape, bool whole,
                                                     Free free, const Window* grabLeft) {
    constexpr float STRIDE = 8;
    const std::vector<Rect> bars = Bars();
    const InSight others = WhatIsInSight(&top);
    // Drawn behind them all, every window of another chain lies in front of it.
    std::vector<Rect> overBehind = bars;
    struct Seen {
        const Window* window;
        std::vector<Rect> front;
    };
    std::vector<Seen> seen;
    for (const Window* window : BackToFront()) {
        if (TopOf(window) == &top)
            continue;
        overBehind.push_back(window->GetRect().WorldRect());
        if (others.titleBars.contains(window->windowName) || others.runButtons.contains(window->windowName))
            seen.push_back({window, InFrontApart(*window, top)});
    }
    // Of a chain too tall for the screen to show all its title bars at once, the top's.
    Rect titleBars = shape.links.front().titleBar;
    for (const ChainShape::Link& link : shape.links)
        titleBars = titleBars.Union(link.titleBar);
    const size_t grabbed = titleBars.Height() <= ScreenSafeArea().Height() ? shape.links.size() : 1;
    // The title bar that the chain lies over lies under the windows that stay in front of it too: where they
    // leave it no grab, the chain gives the player none back by moving away.
    const bool grabOfAnother = grabLeft && TopOf(grabLeft) != &top;
    const std::vector<Rect> overGrabLeft = grabOfAnother ? InFrontApart(*grabLeft, top) : std::vector<Rect>{};
    const auto leavesNoGrab = [&](std::span<const Rect> links, std::vector<std::string>& breaks) {
        if (!grabOfAnother)
            return;
        std::vector<Rect> over = overGrabLeft;
        std::ranges::copy(links, std::back_inserter(over));
        if (!TitleBarCanBeGrabbed(TheWorkspace(), *grabLeft, over))
            breaks.push_back(grabLeft->windowName + "'s title bar");
    };
    const auto ownBreaks = [&](Vec2 corner, std::span<const Rect> over, std::vector<std::string>& breaks,
                               bool drawnBehind) {
        // A header drawn behind other windows shows the player which window it is and every button it
        // has, none of them under another's title bar or body: one that shows a grab and its run buttons
        // alone, its name or its fold, fullscreen and delete buttons under a window in front, cannot be
        // told apart from the others nor folded, opened or closed.
        if (drawnBehind) {
            for (const ChainShape::Link& link : shape.links | std::views::take(grabbed)) {
                if (!link.folded)
                    continue;
                if (!TappableAt(link.name.Moved(corner), over)) {
                    breaks.push_back("its name");
                    break;
                }
                if (std::ranges::any_of(link.headerButtons, [&](const Rect& button) {
                        return !TappableAt(button.Moved(corner), over);
                    })) {
                    breaks.push_back("its buttons");
                    break;
                }
            }
        }
        for (const ChainShape::Link& link : shape.links | std::views::take(grabbed)) {
            if (!GrabAt(link.titleBar.Moved(corner), over)) {
                breaks.push_back("its title bar");
                break;
            }
        }
        for (const ChainShape::Link& link : shape.links) {
            if (std::ranges::any_of(link.runButtons, [&](const Rect& button) {
                    return !TappableAt(button.Moved(corner), over);
                })) {
                breaks.push_back("its run buttons");
                break;
            }
        }
    };
    // The drone stays in sight: "main", which the player types into, may hide no more than its lower edge.
    const std::vector<Vec2> drone = top.windowName == "main"
                                        ? std::vector<Vec2>{DronesUpperBodyOnScreen(*this)}
                                        : DroneAndItsPropellersOnScreen(*this);
    const Rect droneBody = DroneDrawnRect();
    const Rect safe = ScreenSafeArea();
    const Rect& first = shape.links.front().rect;
    Vec2 least(safe.min.x - first.Width(), safe.min.y + first.max.y - shape.links.front().titleBar.min.y);
    Vec2 most = safe.max;
    // Whole on the screen along each side where it fits there.
    if (whole) {
        Rect extent = first;
        for (const ChainShape::Link& link : shape.links)
            extent = extent.Union(link.rect);
        for (const engine::Axis axis : engine::BOTH_AXES) {
            if (extent.Size()[axis] > safe.Size()[axis])
                continue;
            least[axis] = safe.min[axis] - extent.min[axis];
            most[axis] = safe.max[axis] - extent.max[axis];
        }
        most.x += 0.5f;
    }
    std::optional<Place> best;
    for (float y = least.y; y <= most.y + 0.5f; y += STRIDE) {
        for (float x = least.x; x <= most.x; x += STRIDE) {
            const Vec2 corner(x, y);
            std::vector<Rect> links;
            for (const ChainShape::Link& link : shape.links)
                links.push_back(link.rect.Moved(corner));
            Rect chain = links.front();
            for (const Rect& link : links)
                chain = chain.Union(link);
            std::vector<std::string> breaks;
            if (std::ranges::any_of(links, [&](const Rect& link) {
                    return std::ranges::any_of(drone, [&](Vec2 point) { return link.Contains(point); }) ||
                           (free == Free::OfAll && link.Overlaps(droneBody));
                }))
                breaks.push_back("the drone");
            // The bars are drawn over the windows: a title bar under one hides its buttons there.
            if (std::ranges::any_of(shape.links, [&](const ChainShape::Link& link) {
                    const Rect titleBar = link.titleBar.Moved(corner).Expanded(-0.5f);
                    return std::ranges::any_of(bars, [&](const Rect& bar) { return bar.Overlaps(titleBar); });
                }))
                breaks.push_back("the bars");
            Place behind{chain, breaks};
            ownBreaks(corner, overBehind, behind.breaks, true);
            leavesNoGrab({}, behind.breaks);
            if (behind.breaks.empty())
                return behind;
            Place front{chain, breaks};
            ownBreaks(corner, bars, front.breaks, false);
            for (const Seen& other : seen) {
                const std::string& name = other.window->windowName;
                const Rect header = other.window->HeaderWorldRect();
                std::vector<Rect> over = other.front;
                std::ranges::copy(links, std::back_inserter(over));
                // A folded window is its title bar alone: one in front over any of it hides what it is.
                if (others.titleBars.contains(name) &&
                    std::ranges::any_of(
                        links, [&](const Rect& link) { return link.Overlaps(header.Expanded(-0.5f)); }) &&
                    (other.window->IsMinimized() || free == Free::OfAll ||
                     !TitleBarCanBeGrabbed(TheWorkspace(), *other.window, over)))
                    front.breaks.push_back(name + "'s title bar");
                if (others.runButtons.contains(name) && RunButtonsCovered(*other.window, links))
                    front.breaks.push_back(name + "'s run buttons");
            }
            leavesNoGrab(links, front.breaks);
            if (front.breaks.empty())
                return front;
            for (Place* place : {&behind, &front}) {
                if (!best || place->breaks.size() < best->breaks.size())
                    best = *place;
            }
        }
    }
    return best.value_or(Place{{}, {"the screen"}});
}

std::optional<std::string> WindowsWander::FreePlaceForOneOf(const std::vector<const Window*>& over,
                                                            bool whole, const Window* grabLeft) {
    std::vector<const Window*> tops;
    for (const Window* window : over) {
        if (std::ranges::find(tops, TopOf(window)) == tops.end())
            tops.push_back(TopOf(window));
    }
    for (const Window* top : tops) {
        if (Place place = BestPlaceInSight(*top, ShapeOf(*top), whole, Free::LeavingGrabs, grabLeft);
            place.breaks.empty())
            return fmt::format("free at {} for {}", Describe(place.at), top->windowName);
        else if (std::getenv("QELD_WINDOW_TRACE"))
            std::cout << "  no free place for " << top->windowName << ": at best " << Describe(place.at)
                      << ", hiding " << fmt::format("{}", fmt::join(place.breaks, ", ")) << "\n";
    }
    return std::nullopt;
}

void WindowsWander::ExpectKeptInSight(const InSight& before, std::span<const std::string> placedNames) {
    const auto placed = [&](const Window* window) {
        return std::ranges::find(placedNames, window->windowName) != placedNames.end();
    };
    bool failed = false;
    for (const Window* window : TheWorkspace().OpenWindows()) {
        const std::string& name = window->windowName;
        const std::vector<Rect> front = WindowsInFrontOf(TheWorkspace(), *window);
        if (before.titleBars.contains(name) && !TitleBarCanBeGrabbed(TheWorkspace(), *window, front) &&
            std::ranges::any_of(TheWorkspace().OpenWindows(), [&](const Window* other) {
                return placed(other) && CouldKeepInSight(*other, before, false);
            })) {
            failed = true;
            ADD_FAILURE() << Where() << ": a window that the game placed leaves " << name
                          << "'s title bar at " << Describe(window->HeaderWorldRect()) << " no grab.";
        }
        if (!before.runButtons.contains(name) || !RunButtonsCovered(*window, front))
            continue;
        // Where the screen leaves the chain over them no such place, it lies over them.
        if (std::ranges::all_of(OverRunButtonsOf(*window), [&](const Window* other) {
                const Window& top = *TopOf(other);
                return placed(&top) && !CouldKeepInSight(top, before, true);
            }))
            continue;
        failed = true;
        ADD_FAILURE() << Where() << ": a window that the game placed lies over " << name << "'s run buttons"
                      << OverRunButtons(name) << ".";
    }
    if (failed)
        SaveScreenshot(fmt::format("wander_{}_{}_placed_{}", GetParam().name, seed, step));
}

void WindowsWander::ExpectRunButtonsClearAfterTurn(
    const std::map<std::string, std::set<std::string>>& coveredBefore, bool turnedBack,
    std::optional<std::span<const std::string>> movers) {
    bool failed = false;
    for (const auto& covering : RunButtonsCoveredNow()) {
        const std::string& name = covering.first;
        // Those that the player left over them may lie there still; any other came there by the turn.
        const auto before = coveredBefore.find(name);
        const Window& covered = *TheWorkspace().GetOpenWindow(name);
        std::vector<const Window*> over = OverRunButtonsOf(covered);
        if (before != coveredBefore.end()) {
            std::vector<Rect> kept;
            for (const Window* window : over) {
                if (before->second.contains(window->windowName))
                    kept.push_back(window->GetRect().WorldRect());
            }
            // Run buttons that those still hide were out of the player's reach before the turn too: a window
            // that lies over no others takes none of them from the player.
            std::erase_if(over, [&](const Window* window) {
                return before->second.contains(window->windowName) ||
                       OverOnlyRunButtonsHidden(covered, window->GetRect().WorldRect(), kept);
            });
            if (over.empty())
                continue;
        }
        // Where none of the windows over them that may move, nor the window itself where it may, had a place
        // that leaves them clear, one of them lies there.
        if (movers) {
            const auto moves = [&](const Window* window) {
                return std::ranges::find(*movers, TopOf(window)->windowName) != movers->end();
            };
            std::erase_if(over, [&](const Window* window) { return !moves(window); });
            if (moves(&covered))
                over.push_back(&covered);
        }
        const std::optional<std::string> free = FreePlaceForOneOf(over, movers.has_value());
        if (!free)
            continue;
        failed = true;
        ADD_FAILURE() << Where() << ": " << (turnedBack ? "turned back" : "turned") << ", a window lies over "
                      << name << "'s run buttons" << OverRunButtons(name) << "; " << *free << ".";
    }
    if (failed)
        SaveScreenshot(
            fmt::format("wander_{}_{}_run_{}", GetParam().name, seed, turnedBack ? "back" : "turned"));
}

void WindowsWander::ExpectGrabbable(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (const Window* window = TheWorkspace().GetOpenWindow(name))
            EXPECT_TRUE(CanGrab(*window)) << Where() << ": " << name << "'s title bar cannot be grabbed at "
                                          << Describe(window->HeaderWorldRect()) << ".";
    }
}

std::vector<std::string> WindowsWander::Hidden(const Rect& rect, const Window& placed, bool wholeDrone) {
    std::vector<std::string> hidden;
    // One longer than the screen along a side cannot be whole on it there, and the edge cuts it.
    const Rect screen = ScreenSafeArea().Expanded(0.5f);
    if (std::ranges::any_of(engine::BOTH_AXES, [&](engine::Axis axis) {
            return rect.Size()[axis] <= screen.Size()[axis] &&
                   (rect.min[axis] < screen.min[axis] || rect.max[axis] > screen.max[axis]);
        }))
        hidden.push_back("the screen's edge");
    const Rect inner = rect.Expanded(-0.5f);
    if (std::ranges::any_of(Bars(), [&](const Rect& bar) { return inner.Overlaps(bar); }))
        hidden.push_back("a bar");
    // The hubs of the nearer propellers reach a little beyond the body's rectangle.
    const bool hidesTheDrone = (wholeDrone && rect.Overlaps(DroneDrawnRect())) ||
                               std::ranges::any_of(DroneAndItsPropellersOnScreen(*this),
                                                   [&](Vec2 point) { return rect.Contains(point); });
    if (hidesTheDrone)
        hidden.push_back("the drone");
    // A window hides only what lies behind it, as the headers that made way for it and came to the front
    // do not.
    const std::vector<const Window*> stacked = BackToFront();
    const auto behind = std::ranges::find(stacked, &placed);
    for (const Window* other : std::ranges::subrange(stacked.begin(), behind)) {
        if (inner.Overlaps(other->HeaderWorldRect()))
            hidden.push_back(other->windowName + "'s title bar");
    }
    // And what lies in front of it hides its own title bar there, which a turn leaves where it is drawn.
    const auto top = [](const Window* window) {
        while (window->DockedParent())
            window = window->DockedParent();
        return window;
    };
    // The title bar at `rect`, less half a pixel all round, as the other rectangles are taken, and those
    // of the windows docked below it, which go where it goes.
    std::vector<Rect> titleBars{
        {{inner.min.x, rect.max.y - placed.HeaderWorldRect().Height() + 0.5f}, inner.max}};
    const Rect stood = placed.GetRect().WorldRect();
    const Vec2 moved(rect.min.x - stood.min.x, rect.max.y - stood.max.y);
    for (const Window* link = placed.DockedChild(); link; link = link->DockedChild()) {
        const Rect header = link->HeaderWorldRect().Expanded(-0.5f);
        titleBars.push_back({header.min + moved, header.max + moved});
    }
    for (const Window* other : std::ranges::subrange(behind, stacked.end())) {
        if (top(other) != top(&placed) && std::ranges::any_of(titleBars, [&](const Rect& titleBar) {
                return titleBar.Overlaps(other->GetRect().WorldRect());
            }))
            hidden.push_back("under " + other->windowName);
    }
    return hidden;
}

std::vector<std::string> WindowsWander::TitleBarsHiddenWhole(const Rect& rect, const Window& placed,
                                                             bool anyPart) {
    const std::vector<const Window*> stacked = BackToFront();
    std::vector<std::string> hidden;
    const Rect inner = rect.Expanded(-0.5f);
    for (const Window* other : std::ranges::subrange(stacked.begin(), std::ranges::find(stacked, &placed))) {
        const Rect titleBar = other->HeaderWorldRect();
        if (inner.Overlaps(titleBar) &&
            (anyPart || (rect.min.x <= titleBar.min.x && rect.max.x >= titleBar.max.x)))
            hidden.push_back(other->windowName + "'s title bar");
    }
    return hidden;
}

std::vector<std::string> WindowsWander::TitleBarsOutsideItsChain(const Rect& rect, const Window& placed) {
    std::vector<std::string> hidden;
    const Rect inner = rect.Expanded(-0.5f);
    for (const Window* other : TheWorkspace().OpenWindows()) {
        if (TopOf(other) != TopOf(&placed) && inner.Overlaps(other->HeaderWorldRect()))
            hidden.push_back(other->windowName + "'s title bar");
    }
    return hidden;
}

std::vector<std::string> WindowsWander::TitleBarsUnderLinksTakenDown(const Window& window, float from,
                                                                     float to) {
    constexpr float HALF_A_PIXEL = 0.5f;
    const auto depthOver = [](const Rect& rect, const Rect& titleBar) {
        const Rect over = rect.Intersection(titleBar);
        return over.IsEmpty() ? 0 : over.Height();
    };
    std::vector<std::string> hidden;
    for (const Window* link = window.DockedChild(); link; link = link->DockedChild()) {
        const Rect hangs = link->GetRect().WorldRect();
        for (const Window* other : TheWorkspace().OpenWindows()) {
            const Rect titleBar = other->HeaderWorldRect();
            if (TopOf(other) != TopOf(&window) &&
                depthOver(hangs.Moved(Vec2(0, to)), titleBar) >
                    depthOver(hangs.Moved(Vec2(0, from)), titleBar) + HALF_A_PIXEL)
                hidden.push_back(link->windowName + " over " + other->windowName + "'s title bar");
        }
    }
    return hidden;
}

std::optional<Rect> WindowsWander::FreePlace(Vec2 size, const Window& placed) {
    constexpr float STRIDE = 6;
    constexpr float HAIR = 1;
    Rect safe = ScreenSafeArea().Expanded(-HAIR);
    // The strip of counters along the top is the HUD's, also between its items.
    if (const ResourceBar* strip = TheWorkspace().hudCover.ShownResourceStrip())
        safe.max.y = std::min(safe.max.y, strip->GetRect().WorldRect().min.y);
    // A place whose edge runs through a hub hides half of that propeller.
    const std::vector<Vec2> drone = DroneAndItsPropellersOnScreen(*this);
    const auto clearOfTheDrone = [&](const Rect& place) {
        const Rect kept = place.Expanded(HAIR);
        return std::ranges::none_of(drone, [&](Vec2 point) { return kept.Contains(point); });
    };
    for (float y = safe.min.y; y + size.y <= safe.max.y; y += STRIDE) {
        for (float x = safe.min.x; x + size.x <= safe.max.x; x += STRIDE) {
            if (const Rect place = Rect::FromSize({x, y}, size);
                clearOfTheDrone(place) && Hidden(place, placed, true).empty())
                return place;
        }
    }
    return std::nullopt;
}

Vec2 WindowsWander::LeastChainSize(const Window& placed) {
    Vec2 least(0);
    std::optional<Rect> above;
    for (const Window* link = &placed; link; link = link->DockedChild()) {
        const Rect taken = link->GetRect().WorldRect();
        const Vec2 size =
            link->IsMinimized()
                ? Vec2(link->LeastHeaderWidth() * taken.Width() / link->GetRect().Size().x, taken.Height())
                : taken.Size();
        const float gap = above ? above->min.y - taken.max.y : 0.0f;
        least = {std::max(least.x, size.x), least.y + gap + size.y};
        above = taken;
    }
    return least;
}

std::optional<std::string> WindowsWander::NeedlesslyHidden(const Window& placed, bool staysOpen) {
    const Rect rect = placed.GetRect().WorldRect();
    const std::vector<std::string> hidden = Hidden(rect, placed);
    if (hidden.empty())
        return std::nullopt;
    const Vec2 least = LeastChainSize(placed);
    const std::optional<Rect> free = FreePlace(least, placed);
    // One that unfolds with no free place may cover an end of another's title bar, never all of it.
    if (const std::vector<std::string> whole = TitleBarsHiddenWhole(rect, placed);
        staysOpen && !placed.IsMinimized() && !whole.empty())
        return fmt::format("over the whole of {}", fmt::join(whole, ", "));
    if ((placed.IsMinimized() || staysOpen) && !free)
        return std::nullopt;
    return fmt::format("over {}; {}", fmt::join(hidden, ", "),
                       free ? "free at " + Describe(*free) : std::string("open, with no room"));
}

std::vector<std::string> WindowsWander::NewNames(const Layout& before, const Layout& after) {
    std::vector<std::string> names;
    for (const Stand& stand : after.windows) {
        if (!before.Find(stand.name))
            names.push_back(stand.name);
    }
    return names;
}

std::vector<std::string> WindowsWander::OpenedOrMovedNames(const Layout& before, const Layout& after) {
    const float tolerance = PIXELS * UnitsPerPixel();
    std::vector<std::string> names;
    for (const Stand& is : after.windows) {
        const Stand* was = before.Find(is.name);
        if (!was || was->minimized != is.minimized ||
            glm::distance(was->fromFarm.min, is.fromFarm.min) > tolerance ||
            glm::distance(was->fromFarm.max, is.fromFarm.max) > tolerance)
            names.push_back(is.name);
    }
    return names;
}

void WindowsWander::ExpectOpenedClear(const Layout& before, const InSight& inSight) {
    const Layout after = Now();
    ExpectKeptInSight(inSight, NewNames(before, after));
    ExpectUnmoved(before, after, NewNames(before, after));
    for (const std::string& name : NewNames(before, after))
        ExpectPlacedClear(name);
    NoteFoldedByTheGame(before, after);
}

void WindowsWander::ExpectBackFromFullscreen(const Layout& before, Window& window, bool comparesTheView) {
    const Layout after = Now();
    const Stand was = *before.Find(window.windowName);
    if (!was.minimized)
        return ExpectUnmoved(before, after, {}, comparesTheView);
    ExpectUnmoved(before, after, ChainOf(window), comparesTheView);
    const Stand& is = *after.Find(window.windowName);
    EXPECT_FALSE(is.minimized) << Where() << ": " << window.windowName << " is folded again.";
    EXPECT_LE(glm::distance(Vec2(is.fromFarm.min.x, is.fromFarm.max.y),
                            Vec2(was.fromFarm.min.x, was.fromFarm.max.y)),
              PIXELS * UnitsPerPixel())
        << Where() << ": " << window.windowName << " came back from fullscreen elsewhere.";
}

void WindowsWander::ExpectMainOpen(bool turnedBack, const ChainShape& open, bool whole) {
    const Window* main = TheWorkspace().GetOpenWindow("main");
    if (main && !main->IsMinimized())
        return;
    std::string free;
    if (main) {
        const Place place = BestPlaceInSight(*TopOf(main), OpenedAs(*TopOf(main), *main, open), whole);
        if (!place.breaks.empty()) {
            if (std::getenv("QELD_WINDOW_TRACE"))
                std::cout << "  no free place for main, open: at best " << Describe(place.at) << ", hiding "
                          << fmt::format("{}", fmt::join(place.breaks, ", ")) << "\n";
            return;
        }
        free = "; free at " + Describe(place.at);
    }
    ADD_FAILURE() << Where() << ": " << (turnedBack ? "turned back" : "turned") << ", main, left open, is "
                  << (main ? "folded" + free : std::string("gone")) << ".";
    SaveScreenshot(
        fmt::format("wander_{}_{}_main_{}", GetParam().name, seed, turnedBack ? "back" : "turned"));
}

std::vector<std::string> WindowsWander::ReachableOf(const std::vector<std::string>& names) {
    const float height = ScreenSafeArea().Height();
    std::vector<std::string> reachable;
    for (const std::string& name : names) {
        Window* window = TheWorkspace().GetOpenWindow(name);
        if (!window)
            continue;
        const Window& top = window->HighestDockedParent();
        Rect titleBars = top.HeaderWorldRect();
        for (const Window* link = top.DockedChild(); link; link = link->DockedChild())
            titleBars = titleBars.Union(link->HeaderWorldRect());
        if (window == &top || titleBars.Height() <= height)
            reachable.push_back(name);
    }
    return reachable;
}

void WindowsWander::ExpectLeastMoveIntoReach(const Layout& before, const std::vector<std::string>& brought) {
    const engine::RectTransform& farm = TheWorkspace().farmPosition;
    const auto onScreen = [&](Vec2 fromFarm) { return Vec2(farm.TransformPoint(engine::Vec3(fromFarm, 0))); };
    const Rect safe = ScreenSafeArea();
    const Layout now = Now();
    for (const Stand& was : before.windows) {
        const Window* window = TheWorkspace().GetOpenWindow(was.name);
        const Stand* is = now.Find(was.name);
        if (!window || !is || window->DockedParent() || std::ranges::find(brought, was.name) == brought.end())
            continue;
        // A folded header alone, folded before or to come into reach, leaves the drone in sight where a
        // place in reach would that is free space: one over an end of another's title bar, even with a grab
        // of it left, or over the drone's body beside its centre, is none, and where the screen leaves no
        // other the game hides the drone rather than a title bar. A window that a screen change moves stays
        // whole on the screen, so a place that hangs past an edge where the header fits is none either.
        if (is->minimized && !window->DockedChild()) {
            const Rect rect = window->GetRect().WorldRect();
            const std::vector<Vec2> drone = DroneAndItsPropellersOnScreen(*this);
            if (std::ranges::any_of(drone, [&](Vec2 point) { return rect.Contains(point); })) {
                if (const Place place = BestPlaceInSight(*window, ShapeOf(*window), true, Free::OfAll);
                    place.breaks.empty())
                    ADD_FAILURE() << Where() << ": " << was.name << ", folded, came into reach at "
                                  << Describe(rect) << " over the drone; free at " << Describe(place.at)
                                  << ".";
            }
        }
        // One that folds to come into reach goes as a window with no room does.
        if (is->minimized && !was.minimized) {
            if (const std::optional<std::string> fault = NeedlesslyHidden(*window, false))
                ADD_FAILURE() << Where() << ": " << was.name << " folded to come into reach at "
                              << Describe(window->GetRect().WorldRect()) << " " << *fault << ".";
            continue;
        }
        if (is->minimized != was.minimized)
            continue;
        const float header = window->HeaderWorldRect().Height();
        const auto titleBarOf = [&](const Stand& stood) {
            const Rect place{onScreen(stood.fromFarm.min), onScreen(stood.fromFarm.max)};
            return Rect{{place.min.x, place.max.y - header}, place.max};
        };
        Rect titleBar = titleBarOf(was);
        for (const Window* link = window->DockedChild(); link; link = link->DockedChild()) {
            if (const Stand* stood = before.Find(link->windowName))
                titleBar = titleBar.Union(titleBarOf(*stood));
        }
        if (titleBar.Height() > ScreenSafeArea().Height())
            titleBar = titleBarOf(was);
        const Vec2 moved = (is->fromFarm.min - was.fromFarm.min) / UnitsPerPixel();
        const std::vector<Rect> bars = Bars();
        // How far the title bar lies past the screen's edge along an axis. One longer than the screen
        // there needs only a grab of it on the screen: it lies past as far as its nearer end does.
        const auto pastOn = [&](engine::Axis axis) {
            return titleBar.Size()[axis] > safe.Size()[axis]
                       ? std::max(
                             {0.0f, safe.min[axis] - titleBar.max[axis], titleBar.min[axis] - safe.max[axis]})
                       : std::max({0.0f, safe.min[axis] - titleBar.min[axis],
                                   titleBar.max[axis] - safe.max[axis]});
        };
        // Where it first comes onto the screen, it may come in under a bar, as where it stood.
        Rect cameIn = titleBar;
        for (const engine::Axis axis : engine::BOTH_AXES) {
            const float past = pastOn(axis);
            const float inward = titleBar.min[axis] < safe.min[axis] ? past : -past;
            cameIn.min[axis] += inward;
            cameIn.max[axis] += inward;
        }
        const bool least = std::ranges::all_of(engine::BOTH_AXES, [&](engine::Axis axis) {
            // A title bar under a bar comes out from under it first, on the nearer of its sides that
            // leaves it on the screen: past the far one for a bar along the edge where it came in. Whole on
            // the screen, to within the sums' rounding: a strip between the bar and the edge any shorter
            // than the title bar holds it only past the edge, where no least move takes it.
            constexpr float ROUNDING = 0.01f;
            float under = 0;
            for (const Rect& bar : bars) {
                if (!bar.Overlaps(cameIn))
                    continue;
                const float past = bar.max[axis] - cameIn.min[axis];
                const float before = cameIn.max[axis] - bar.min[axis];
                const bool roomPast = cameIn.max[axis] + past <= safe.max[axis] + ROUNDING;
                const bool roomBefore = cameIn.min[axis] - before >= safe.min[axis] - ROUNDING;
                under = std::max(under, roomPast == roomBefore ? std::min(past, before)
                                        : roomPast             ? past
                                                               : before);
            }
            return std::abs(moved[axis]) <= pastOn(axis) + under + 2 * header + PIXELS;
        });
        // Where so short a move would hide what must stay in sight, it goes as a new window does; main,
        // which never folds for room, stays open where it finds none, and so does the chain it hangs in.
        const Window* main = TheWorkspace().GetOpenWindow("main");
        const bool holdsMain = main && TopOf(main) == window;
        if (const std::optional<std::string> fault =
                least ? std::nullopt : NeedlesslyHidden(*window, holdsMain))
            ADD_FAILURE() << Where() << ": " << was.name << " moved " << moved.x << ", " << moved.y
                          << " px from " << Describe(titleBar) << " to come into reach on " << Describe(safe)
                          << ", " << *fault << ".";
    }
}

std::vector<std::string> WindowsWander::CutUnderTheView(const Layout& layout) {
    const engine::RectTransform& farm = TheWorkspace().farmPosition;
    const auto onScreen = [&](Vec2 fromFarm) { return Vec2(farm.TransformPoint(engine::Vec3(fromFarm, 0))); };
    std::vector<Rect> bars = Bars();
    if (const std::optional<Rect> items = TheWorkspace().hudCover.ResourceItems())
        bars.push_back(*items);
    std::vector<std::string> cut;
    for (const Stand& was : layout.windows) {
        const Rect place{onScreen(was.fromFarm.min), onScreen(was.fromFarm.max)};
        Window* window = TheWorkspace().GetOpenWindow(was.name);
        if (!window)
            continue;
        const float header = window->HeaderWorldRect().Height();
        const Rect titleBar{{place.min.x, place.max.y - header}, place.max};
        if (place.Intersection(ScreenSafeArea()) != place ||
            std::ranges::any_of(bars, [&](const Rect& bar) { return bar.Overlaps(titleBar); }))
            std::ranges::copy(ChainOf(*window), std::back_inserter(cut));
    }
    return cut;
}

} // namespace qeld
