// Target lists and small game actions that the chapters share. Every finder captures Refs or values only,
// since a step's focus and the keyboard's filter outlive the sequence that made them.
#pragma once

#include "engine/base/ref.h"
#include "tutorial/step/step_records.h"

#include <functional>
#include <string>

namespace qeld {

class CodeInputField;
class CodeWindow;
class Targets;
class Workspace;

void LeaveAnyFullscreen();

TargetFinder Concat(TargetFinder first, TargetFinder second);
TargetFinder EditorOf(engine::Ref<CodeWindow> main);
TargetFinder CodeAreaOf(engine::Ref<CodeWindow> main);
TargetFinder RunButtonOf(engine::Ref<CodeWindow> main);
TargetFinder WindowControlsOf(engine::Ref<CodeWindow> main);
TargetFinder CompletionListOf(const Targets* targets);
TargetFinder ItemOf(const Targets* targets, std::string item);
TargetFinder Just(std::function<UiRef()> find);

// True once the player has dragged the workspace's content `distance` units in all, not counting the
// camera moves that the game makes itself. Each call of the result is one frame.
std::function<bool()> DraggedFarther(Workspace& workspace, float distance);

bool ErrorBoxShowing(const CodeWindow& window);
bool ErrorNoticeClosed(const CodeWindow& window);
UiRef ErrorFrameOf(const CodeWindow* window);
// Drops the event system's selection when it is the field.
void ClearSelectionOf(const CodeInputField& field);
// The caret right after the first "harvest", with nothing selected.
void PutCaretAfterHarvest(CodeWindow& window);

} // namespace qeld
