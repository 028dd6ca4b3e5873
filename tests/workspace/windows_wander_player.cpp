#include "content/catalogue/unlock_so.h"
#include "workspace/windows_wander.h"

namespace qeld {
namespace {

// The research that the player's farm has, bought or given.
std::vector<std::string> ResearchOwned() {
    std::vector<std::string> owned;
    for (const UnlockSO* unlock : ResourceManager::GetAllUnlocks()) {
        if (MainSim::Inst()->IsUnlocked(unlock->unlockName))
            owned.push_back(unlock->unlockName);
    }
    return owned;
}

} // namespace

void WindowsWander::Start() {
    LaunchAndPlay();
    WaitForWindowsAtRest();
    MainSim::Inst()->SetupSim({"grass"}, ItemBlock(StringIds::GetItemId("hay"), 1000), false);
    Window& main = *TheWorkspace().GetOpenWindow("main");
    main.Content<CodeWindow>()->ApplyExternalCode(u"harvest()\n");
    WaitForWindowsAtRest();
    // A new farm's first page, which a screen too small for both folds beside main.
    for (const Window* window : TheWorkspace().OpenWindows()) {
        if (window->IsMinimized())
            foldedByTheGame.insert(window->windowName);
    }
    researchLeft = {"loops", "expand", "if", "plant"};
    farmSize = MainSim::Inst()->GetWorldSize();
}

Layout WindowsWander::Now() {
    Workspace& workspace = TheWorkspace();
    Layout scene{workspace.ZoomFactor(), workspace.view.FarmOffset(), {}};
    const engine::RectTransform& farm = workspace.farmPosition;
    const auto fromFarm = [&](Vec2 world) {
        return Vec2(farm.InverseTransformPoint(engine::Vec3(world, 0)));
    };
    for (const Window* window : BackToFront()) {
        const Rect rect = window->GetRect().WorldRect();
        scene.windows.push_back(
            {window->windowName, {fromFarm(rect.min), fromFarm(rect.max)}, window->IsMinimized()});
    }
    return scene;
}

void WindowsWander::LeaveFullscreen() {
    Wait(0.5f);
    if (Window* page = Window::ActiveFullscreenWindow()) {
        Tap(*page->Owner().FindDescendant("Fullscreen"));
        Wait(0.5f);
    }
    WaitForWindowsAtRest();
}

std::optional<Vec2> WindowsWander::GripOf(const Window& window) {
    const Rect header = window.HeaderWorldRect();
    for (const float along : {0.45f, 0.3f, 0.6f, 0.2f, 0.7f}) {
        const Vec2 point(header.min.x + header.Width() * along, header.Center().y);
        const engine::Object* hit = engine::Raycast(point);
        if (ScreenSafeArea().Contains(point) && TheWorkspace().GetOpenWindow(point) == &window && hit &&
            hit->GetInParents<Window>() == &window &&
            std::ranges::none_of(Bars(), [&](const Rect& bar) { return bar.Contains(point); }))
            return point;
    }
    return std::nullopt;
}

void WindowsWander::BuyResearch() {
    if (researchLeft.empty())
        return OpenHandbook();
    const Layout before = Now();
    const InSight inSight = WhatIsInSight();
    // A run may have moved the view, and the windows with it, off the screen; the player pans to them.
    std::vector<std::string> inReach;
    for (const Window* window : TheWorkspace().OpenWindows()) {
        if (CanGrab(*window))
            inReach.push_back(window->windowName);
    }
    Tap("Research");
    Wait(0.3f);
    const std::string research = researchLeft.front();
    researchLeft.erase(researchLeft.begin());
    // What lies beyond the tree's first screen, or waits for other research, is left for later.
    if (const engine::Object* node = FindReachable(research)) {
        TraceTap("the research " + research, *node);
        Tap(research);
        Wait(0.3f);
        if (FindReachable("TooltipAction"))
            Tap("TooltipAction");
    } else {
        TraceGesture("finds no research " + research + " to tap on the tree");
    }
    Wait(0.3f);
    if (IsOpen(TheWorkspace().overlays.researchMenu))
        Tap("Research");
    LeaveFullscreen();
    // A farm that grows under windows has them make way for it, and leaves those in reach in reach.
    if (MainSim::Inst()->GetWorldSize() != farmSize) {
        // Any window that made way may have found another place, yet a place for one that takes the grab of
        // a page that the research opened only trades one title bar for another. One that stood where it was
        // made no way: a place elsewhere for it would move a window that the farm left alone.
        InSight kept = inSight;
        for (const std::string& name : NewNames(before, Now())) {
            const Window* page = TheWorkspace().GetOpenWindow(name);
            if (page && TitleBarCanBeGrabbed(TheWorkspace(), *page, WindowsInFrontOf(TheWorkspace(), *page)))
                kept.titleBars.insert(name);
        }
        ExpectKeptInSight(kept, OpenedOrMovedNames(before, Now()));
        NoteFoldedByTheGame(before, Now());
        farmSize = MainSim::Inst()->GetWorldSize();
        for (const Window* window : TheWorkspace().OpenWindows()) {
            if (std::ranges::find(inReach, window->windowName) != inReach.end())
                EXPECT_TRUE(CanGrab(*window))
                    << Where() << ": " << window->windowName << " is out of reach at "
                    << Describe(window->HeaderWorldRect()) << ".";
        }
        return;
    }
    ExpectOpenedClear(before, inSight);
}

void WindowsWander::Drop() {
    Window* window = Pick();
    const std::optional<Vec2> grip = window ? GripOf(*window) : std::nullopt;
    if (!grip)
        return;
    const Vec2 screen = ScreenSize();
    const Vec2 to(Uniform(-0.4f, 1.4f) * screen.x, Uniform(-0.3f, 1.3f) * screen.y);
    // A finger that moves less than that taps: where it lies on a run button, the code starts and the
    // view follows it, however fast the program's thread gets going.
    if (glm::distance(*grip, to) < engine::EventSystem::Inst()->dragThreshold)
        return;
    const Layout before = Now();
    const std::vector<std::string> chainBefore = ChainOf(*window);
    TraceGesture(fmt::format("drags {} from {}", window->windowName, DescribeMove(*grip, to - *grip)));
    Drag(*grip, to - *grip);
    WaitForWindowsAtRest();
    // A fullscreen window stands on no layout of the windows: the walk ends here.
    if (window->IsFullscreen()) {
        ADD_FAILURE() << Where() << ": a drag of " << window->windowName
                      << "'s title bar opened it fullscreen.";
        return;
    }
    const Layout after = Now();
    // It may have left the chain it hung in, and docked under another.
    std::vector<std::string> moved = ChainOf(*window);
    std::ranges::copy(chainBefore, std::back_inserter(moved));
    ExpectUnmoved(before, after, moved);
    for (const std::string& name : moved)
        foldedByTheGame.erase(name);
    ExpectGrabbable({window->windowName});
}

void WindowsWander::ExpectThoseThatMadeWayClear(const Layout& before, const Layout& after) {
    // Those that made way; the others stand where they stood, to a hair.
    const float tolerance = PIXELS * UnitsPerPixel();
    for (const std::string& name : foldedByTheGame) {
        const Stand* stood = before.Find(name);
        const Stand* stands = after.Find(name);
        if (stood && stands &&
            (glm::distance(stands->fromFarm.min, stood->fromFarm.min) > tolerance ||
             glm::distance(stands->fromFarm.max, stood->fromFarm.max) > tolerance))
            ExpectPlacedClear(name);
    }
}

void WindowsWander::Fold() {
    Window* window = Pick();
    if (!window || !window->minimizable || !window->minimizeButton || !CanTap(*window->minimizeButton))
        return;
    const Layout before = Now();
    const InSight inSight = WhatIsInSight();
    const Stand was = *before.Find(window->windowName);
    // One that the game folded as it opened takes its place at its first unfolding, where the headers
    // that the game folded make way for it.
    const bool placedAnew =
        foldedByTheGame.erase(window->windowName) > 0 && !window->DockedParent() && !window->DockedChild();
    std::vector<std::string> moved = ChainOf(*window);
    // One that opens where it was folded makes room there as well: the headers that the game folded over its
    // place since make way for it.
    if (was.minimized)
        moved.insert(moved.end(), foldedByTheGame.begin(), foldedByTheGame.end());
    const Vec2 openBefore = OpenSize(*window);
    TraceTap(window->windowName + "'s fold button", *window->minimizeButton);
    Tap(*window->minimizeButton);
    WaitForWindowsAtRest();
    const Layout after = Now();
    // The view may go out as far as the window, at its least, then fits whole on the screen.
    ExpectUnmoved(before, after, moved, !placedAnew || after.zoom >= before.zoom);
    const Stand& is = *after.Find(window->windowName);
    // One that the game folded stays folded where unfolding it would hide another's title bar, and takes
    // a place anew at the next unfolding.
    const bool keptFolded = placedAnew && is.minimized;
    if (keptFolded)
        foldedByTheGame.insert(window->windowName);
    // One that the player folded unfolds where it was, but where there it would hide any of another's title
    // bar, as that of a window laid in the room that it left, it takes a place clear of them, or stays
    // folded; main, which never folds for room, opens where it was where no such place holds it. One in a
    // chain opens where it hangs, or stays folded there where, docked under another, it would hide another's
    // title bar, or where it would take the windows below it down over one.
    const float tolerance = PIXELS * UnitsPerPixel();
    const bool atItsCorner = glm::distance(Vec2(is.fromFarm.min.x, is.fromFarm.max.y),
                                           Vec2(was.fromFarm.min.x, was.fromFarm.max.y)) <= tolerance;
    const auto openedAt = sizes.find(window->windowName);
    const bool resized =
        openedAt != sizes.end() && glm::distance(is.fromFarm.Size(), openedAt->second) > tolerance;
    const bool madeRoom = was.minimized && !placedAnew && (is.minimized || !atItsCorner || resized) &&
                          ((!window->DockedParent() && !window->DockedChild()) || is.minimized) &&
                          WouldHideATitleBarInPlace(*window, was, is, openBefore);
    EXPECT_TRUE(is.minimized != was.minimized || keptFolded || madeRoom)
        << Where() << ": " << window->windowName << " stayed as it was.";
    if (madeRoom) {
        if (is.minimized)
            return;
        ExpectPlacedClear(window->windowName, true);
        if (const std::vector<std::string> hidden =
                TitleBarsHiddenWhole(window->GetRect().WorldRect(), *window, true);
            !hidden.empty())
            ADD_FAILURE() << Where() << ": " << window->windowName << " unfolded at "
                          << Describe(window->GetRect().WorldRect()) << " over "
                          << fmt::format("{}", fmt::join(hidden, ", "));
        return;
    }
    if (placedAnew) {
        ExpectKeptInSight(inSight, moved);
        ExpectPlacedClear(window->windowName, true);
        // Where it finds no place clear of the others' title bars it stays folded: an end of one is no
        // less covered than the whole.
        if (const std::vector<std::string> hidden =
                TitleBarsHiddenWhole(window->GetRect().WorldRect(), *window, true);
            !is.minimized && !hidden.empty())
            ADD_FAILURE() << Where() << ": " << window->windowName << " unfolded at "
                          << Describe(window->GetRect().WorldRect()) << " over "
                          << fmt::format("{}", fmt::join(hidden, ", "));
        ExpectThoseThatMadeWayClear(before, after);
        return;
    }
    if (was.minimized && !is.minimized && window != TheWorkspace().GetOpenWindow("main")) {
        // On the screen, as much as it grew.
        const float grown = (is.fromFarm.Size().y - was.fromFarm.Size().y) / UnitsPerPixel();
        if (const std::vector<std::string> hidden = TitleBarsUnderLinksTakenDown(*window, grown, 0);
            !hidden.empty())
            ADD_FAILURE() << Where() << ": " << window->windowName << " unfolded taking "
                          << fmt::format("{}", fmt::join(hidden, ", "));
    }
    if (was.minimized) {
        ExpectThoseThatMadeWayClear(before, after);
        if (!is.minimized && !window->DockedParent() && !window->DockedChild())
            ExpectUnfoldedInPlaceClear(*window, was);
        else if (!is.minimized && window->DockedParent() && window->windowName != "main")
            ExpectOpenedInItsChainClear(*window);
    }
    EXPECT_TRUE(atItsCorner) << Where() << ": " << window->windowName << " folded away from its corner.";
    if (auto unfolded = sizes.find(window->windowName); !is.minimized && unfolded != sizes.end())
        EXPECT_LE(glm::distance(is.fromFarm.Size(), unfolded->second), tolerance)
            << Where() << ": " << window->windowName << " unfolded to " << is.fromFarm.Size().x << " x "
            << is.fromFarm.Size().y << ", not " << unfolded->second.x << " x " << unfolded->second.y << ".";
    if (is.minimized)
        sizes[window->windowName] = was.fromFarm.Size();
}

void WindowsWander::ExpectUnfoldedInPlaceClear(const Window& window, const Stand& folded) {
    // What its header already lay over while folded, the player left there; what it opened over, the unfold
    // hid, though a place clear of them held it.
    const engine::RectTransform& farm = TheWorkspace().farmPosition;
    const auto onScreen = [&](Vec2 fromFarm) { return Vec2(farm.TransformPoint(engine::Vec3(fromFarm, 0))); };
    const Rect header{onScreen(folded.fromFarm.min), onScreen(folded.fromFarm.max)};
    const std::vector<std::string> underHeader = TitleBarsHiddenWhole(header, window, true);
    const Rect open = window.GetRect().WorldRect();
    // An edge that lines up with a neighbour's title bar may cross it by less than a pixel, as the game's
    // unfold allows: that covers nothing.
    constexpr float HALF_A_PIXEL = 0.5f;
    std::vector<std::string> hidden;
    for (std::string& titleBar : TitleBarsHiddenWhole(open.Expanded(-HALF_A_PIXEL), window, true)) {
        if (std::ranges::find(underHeader, titleBar) == underHeader.end())
            hidden.push_back(std::move(titleBar));
    }
    if (hidden.empty())
        return;
    if (const std::optional<Rect> free = FreePlace(LeastChainSize(window), window))
        ADD_FAILURE() << Where() << ": " << window.windowName << " unfolded in place at " << Describe(open)
                      << " over " << fmt::format("{}", fmt::join(hidden, ", ")) << "; free at "
                      << Describe(*free);
}

void WindowsWander::ExpectOpenedInItsChainClear(const Window& window) {
    // The game lets an edge cross a title bar by a hair of its own units, which the zoom may widen to a
    // couple of pixels: that covers nothing that a finger takes.
    const float hair = 2 * std::max(1.0f, window.GetRect().WorldScale().x);
    const Rect open = window.GetRect().WorldRect();
    if (const std::vector<std::string> hidden = TitleBarsOutsideItsChain(open.Expanded(-hair), window);
        !hidden.empty())
        ADD_FAILURE() << Where() << ": " << window.windowName << ", docked under "
                      << window.DockedParent()->windowName << ", unfolded where it hangs at "
                      << Describe(open) << " over " << fmt::format("{}", fmt::join(hidden, ", "));
}

Vec2 WindowsWander::OpenSize(const Window& window) {
    const float height = window.playerSetSize.y >= window.minSize.y
                             ? window.playerSetSize.y
                             : std::max(window.automaticSize.y, window.minSize.y);
    return Vec2(std::max(window.playerSetSize.x, window.minSize.x), height) * window.GetRect().WorldScale().x;
}

bool WindowsWander::WouldHideATitleBarInPlace(const Window& window, const Stand& was, const Stand& is,
                                              Vec2 openBefore) {
    const engine::RectTransform& farm = TheWorkspace().farmPosition;
    const auto onScreen = [&](Vec2 fromFarm) { return Vec2(farm.TransformPoint(engine::Vec3(fromFarm, 0))); };
    const Vec2 corner = onScreen(Vec2(was.fromFarm.min.x, was.fromFarm.max.y));
    // The size that it had open as the player folded it, that which its content and the player gave it before
    // the unfold, and where it opened, the size that it opened at, which a place clear of them may shrink.
    std::vector<Vec2> sizesOpen{openBefore};
    if (const auto unfolded = sizes.find(window.windowName); unfolded != sizes.end())
        sizesOpen.push_back(glm::abs(onScreen(unfolded->second) - onScreen(Vec2(0))));
    if (!is.minimized)
        sizesOpen.push_back(glm::abs(onScreen(is.fromFarm.max) - onScreen(is.fromFarm.min)));
    // A chain that stays folded is drawn back where it was among the others, but opened it comes in front of
    // them all.
    const bool drawnBack = is.minimized && (window.DockedParent() || window.DockedChild());
    const float header = corner.y - onScreen(was.fromFarm.min).y;
    return std::ranges::any_of(sizesOpen, [&](Vec2 size) {
        const Rect inPlace{corner - Vec2(0, size.y), corner + Vec2(size.x, 0)};
        if (drawnBack)
            return (window.DockedParent() && !TitleBarsOutsideItsChain(inPlace, window).empty()) ||
                   !TitleBarsUnderLinksTakenDown(window, 0, header - size.y).empty();
        return !TitleBarsHiddenWhole(inPlace, window, true).empty();
    });
}

void WindowsWander::FullscreenAndBack() {
    Window* window = Pick();
    engine::Object* button = window ? window->Owner().FindDescendant("Fullscreen") : nullptr;
    if (!button || !CanTap(*button))
        return;
    const Layout before = Now();
    foldedByTheGame.erase(window->windowName);
    TraceTap(window->windowName + "'s fullscreen button", *button);
    Tap(*button);
    Wait(0.5f);
    if (window->IsFullscreen())
        Tap(*window->Owner().FindDescendant("Fullscreen"));
    WaitForWindowsAtRest();
    ExpectBackFromFullscreen(before, *window, true);
}

void WindowsWander::RunFromFullscreen() {
    Window& main = *TheWorkspace().GetOpenWindow("main");
    engine::Object& button = *main.Owner().FindDescendant("Fullscreen");
    if (!CanTap(button))
        return;
    const Layout before = Now();
    // A folded main opens for fullscreen and stays open, so that what hangs below it hangs lower.
    std::vector<std::string> lowered;
    if (main.IsMinimized()) {
        for (const Window* link = main.DockedChild(); link; link = link->DockedChild())
            lowered.push_back(link->windowName);
    }
    std::vector<std::string> inReach;
    std::vector<std::string> whole;
    for (const Window* window : TheWorkspace().OpenWindows()) {
        if (std::ranges::find(lowered, window->windowName) != lowered.end())
            continue;
        if (CanGrab(*window))
            inReach.push_back(window->windowName);
        if (IsWhole(window->HeaderWorldRect()))
            whole.push_back(window->windowName);
    }
    foldedByTheGame.erase("main");
    Tap(button);
    Wait(0.5f);
    if (!main.IsFullscreen())
        return;
    Tap(main.Content<CodeWindow>()->controls.executeButton->Owner());
    Wait(1);
    // Where the run leaves the editor to show the farm, the running window's title bar comes back in
    // reach; where the player leaves it, the window stands as the player left it.
    if (main.IsFullscreen())
        Tap(*main.Owner().FindDescendant("Fullscreen"));
    else if (std::ranges::find(inReach, "main") == inReach.end())
        inReach.push_back("main");
    // The player watches the run to its end. The farm's thread may lag behind frames stepped faster than
    // a screen shows them, and the bar that mirrors a running program slides in over the windows whenever
    // its run still goes on, so the walk waits for the end and for the bar to leave: the next step starts
    // from the same farm and the same screen on every run.
    WaitUntil([&] {
        return !TheWorkspace().sim.IsExecuting() && TheWorkspace().hudCover.ExecutionBarShown() == 0;
    });
    WaitForWindowsAtRest();
    ExpectBackFromFullscreen(before, main, false);
    ExpectGrabbable(inReach);
    for (const std::string& name : whole) {
        const Window* window = TheWorkspace().GetOpenWindow(name);
        EXPECT_TRUE(window && IsWhole(window->HeaderWorldRect()))
            << Where() << ": " << name << "'s title bar, whole on the screen before, is cut"
            << (window ? " at " + Describe(window->HeaderWorldRect()) : std::string()) << ".";
    }
}

std::optional<Vec2> WindowsWander::Backdrop() {
    constexpr float STRIDE = 24;
    const Rect safe = ScreenSafeArea().Expanded(-STRIDE);
    for (float y = safe.max.y; y >= safe.min.y; y -= STRIDE) {
        for (float x = safe.min.x; x <= safe.max.x; x += STRIDE) {
            const Vec2 point(x, y);
            const engine::Object* hit = engine::Raycast(point);
            if (hit && hit->GetInParents<PinchAwareScrollRect>() == &TheWorkspace().scrollRect &&
                !TheWorkspace().GetOpenWindow(point))
                return point;
        }
    }
    return std::nullopt;
}

void WindowsWander::TurnAndBack() {
    if (!CanTurn())
        return Restart();
    const Layout before = Now();
    std::vector<std::string> outOfReach;
    for (Window* window : TheWorkspace().OpenWindows()) {
        if (!CanGrab(*window))
            std::ranges::copy(ChainOf(*window), std::back_inserter(outOfReach));
    }
    std::set<std::string> leftUnder = LeftUnder();
    for (const std::string& name : UnderWhereATurnLaidThem(leftUnder)) {
        leftUnder.erase(name);
        std::ranges::copy(ChainOf(*TheWorkspace().GetOpenWindow(name)), std::back_inserter(outOfReach));
    }
    const std::map<std::string, std::set<std::string>> runCovered = RunButtonsCoveredNow();
    const Window* main = TheWorkspace().GetOpenWindow("main");
    const bool mainOpen = main && !main->IsMinimized();
    const ChainShape mainShape = mainOpen ? ShapeOf(*main) : ChainShape{};
    TraceOnTheScreen("before the turn");
    Rotate();
    WaitForWindowsAtRest();
    TraceOnTheScreen("turned");
    std::vector<std::string> open;
    for (const Window* window : TheWorkspace().OpenWindows())
        open.push_back(window->windowName);
    ExpectGrabbableAfterTurn(open, leftUnder, false);
    ExpectRunButtonsClearAfterTurn(runCovered, false);
    if (mainOpen)
        ExpectMainOpen(false, mainShape);
    const std::optional<Vec2> backdrop = random() % 2 ? Backdrop() : std::nullopt;
    if (backdrop) {
        constexpr float PAN = 150;
        const Vec2 pan(Uniform(-PAN, PAN), Uniform(-PAN, PAN));
        TraceGesture("pans from " + DescribeMove(*backdrop, pan));
        Drag(*backdrop, pan, 20);
        WaitForWindowsAtRest();
        TraceOnTheScreen("panned");
    }
    // Drawn apart, so that the walks that play no restart here are the same ones.
    if (restartsWhileTurned && restartDraws() % 2)
        RestartHeldAsNow();
    Rotate();
    WaitForWindowsAtRest();
    TraceOnTheScreen("turned back");
    // Under a view that the player moved, what its edge cuts comes into it.
    std::vector<std::string> brought = outOfReach;
    if (backdrop)
        std::ranges::copy(CutUnderTheView(before), std::back_inserter(brought));
    if (mainOpen)
        ExpectMainOpen(true, mainShape, std::ranges::find(brought, "main") != brought.end());
    ExpectRunButtonsClearAfterTurn(runCovered, true, brought);
    if (!backdrop) {
        ExpectUnmoved(before, Now(), outOfReach);
        ExpectGrabbableAfterTurn(ReachableOf(open), leftUnder, true, outOfReach);
        ForgetUnfoldedSizes(outOfReach);
        return ExpectLeastMoveIntoReach(before, outOfReach);
    }
    ExpectUnmoved(before, Now(), brought, false);
    ExpectGrabbableAfterTurn(ReachableOf(open), leftUnder, true, brought);
    ForgetUnfoldedSizes(brought);
}

void WindowsWander::SaveAndPlay() {
    const Layout before = Now();
    Tap("Menu");
    Wait(0.5f);
    if (FindReachable("Save"))
        Tap("Save");
    Wait(0.3f);
    Tap("Play");
    WaitForWindowsAtRest();
    ExpectUnmoved(before, Now());
}

void WindowsWander::Restart(const std::filesystem::path& keepIn) {
    const Layout before = Now();
    const std::vector<std::string> owned = ResearchOwned();
    Quit();
    if (!keepIn.empty())
        KeepDataFolder(keepIn);
    LaunchAndPlay();
    WaitForWindowsAtRest();
    ExpectUnmoved(before, Now());
    // The farm comes back with what was bought, and as large, so that the walk plays on as without the
    // restart.
    EXPECT_EQ(ResearchOwned(), owned) << Where() << ": the restart changed the farm's research.";
    EXPECT_TRUE(MainSim::Inst()->GetWorldSize() == farmSize)
        << Where() << ": the restart changed the farm's size.";
}

void WindowsWander::Play(Action next) {
    action = next;
    played.push_back(ACTION_NAMES[static_cast<int>(next)]);
    if (std::getenv("QELD_WINDOW_TRACE")) {
        const Layout now = Now();
        std::cout << "  view at zoom " << now.zoom << ", farm offset (" << now.farmOffset.x << ", "
                  << now.farmOffset.y << ")\n";
        for (const Stand& stand : now.windows)
            std::cout << "  " << stand.name << " " << Describe(stand.fromFarm)
                      << (stand.minimized ? " folded" : "") << "\n";
        std::cout << "step " << step << ": " << played.back() << "\n";
    }
    const Layout before = Now();
    PlayStep(next);
    NoteLaidByATurn(before, Now());
}

void WindowsWander::PlayStep(Action next) {
    switch (next) {
    case Action::OpenCode: return OpenCode();
    case Action::OpenHandbook: return OpenHandbook();
    case Action::BuyResearch: return BuyResearch();
    case Action::Drop: return Drop();
    case Action::Fold: return Fold();
    case Action::FullscreenAndBack: return FullscreenAndBack();
    case Action::RunFromFullscreen: return RunFromFullscreen();
    case Action::TurnAndBack: return TurnAndBack();
    case Action::SaveAndPlay: return SaveAndPlay();
    case Action::Restart: return Restart();
    case Action::ZoomAndPan: return ZoomAndPan();
    }
}

std::optional<Vec2> WindowsWander::BarePoint(float reach) {
    const Rect safe = ScreenSafeArea();
    for (int tries = 0; tries < 40; ++tries) {
        const Vec2 point(Uniform(safe.min.x + reach, safe.max.x - reach), Uniform(safe.min.y, safe.max.y));
        if (IsBare(point) && IsBare(point - Vec2(reach, 0)) && IsBare(point + Vec2(reach, 0)))
            return point;
    }
    return std::nullopt;
}

void WindowsWander::ZoomAndPan() {
    const Layout before = Now();
    constexpr float FINGERS = 100;
    if (const std::optional<Vec2> at = BarePoint(FINGERS)) {
        if (GetParam().profile.hasMouse) {
            const float notches = Uniform(-3, 3);
            TraceGesture(
                fmt::format("turns the wheel {:.2f} notches at ({:.1f}, {:.1f})", notches, at->x, at->y));
            Wheel(*at, notches);
        } else {
            const float ratio = Uniform(0.6f, 1.6f);
            TraceGesture(fmt::format("pinches at ({:.1f}, {:.1f}) from {:.0f} px apart to {:.1f}", at->x,
                                     at->y, 2 * FINGERS, 2 * FINGERS * ratio));
            Pinch(*at, 2 * FINGERS, 2 * FINGERS * ratio);
        }
        WaitForWindowsAtRest();
    }
    if (const std::optional<Vec2> grip = BarePoint(0)) {
        const Vec2 screen = ScreenSize();
        const Vec2 pan(Uniform(-0.3f, 0.3f) * screen.x, Uniform(-0.3f, 0.3f) * screen.y);
        TraceGesture("pans from " + DescribeMove(*grip, pan));
        Drag(*grip, pan, 20);
        WaitForWindowsAtRest();
    }
    ExpectUnmoved(before, Now(), {}, false);
}

Action WindowsWander::NextAction() {
    constexpr Action WEIGHTED[] = {Action::OpenCode,
                                   Action::OpenHandbook,
                                   Action::BuyResearch,
                                   Action::Drop,
                                   Action::Drop,
                                   Action::Drop,
                                   Action::Fold,
                                   Action::Fold,
                                   Action::FullscreenAndBack,
                                   Action::RunFromFullscreen,
                                   Action::TurnAndBack,
                                   Action::SaveAndPlay,
                                   Action::Restart,
                                   Action::ZoomAndPan,
                                   Action::ZoomAndPan};
    return WEIGHTED[random() % std::size(WEIGHTED)];
}

} // namespace qeld
