#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace qeld {

// The undo and redo stacks of one document. Its owner keeps it, so it ends with the document.
template <class State>
class UndoHistory {
public:
    // Applies a state and returns the one that it replaced.
    using Callback = std::function<State(State)>;

    // `state` is what undoing the change goes back to. Nothing can be redone afterwards.
    void AddChange(Callback callback, State state) {
        undoHistory.push_back({std::move(callback), std::move(state)});
        redoHistory.clear();
    }

    // These do nothing when there is no change to go to.
    void Undo() { Replay(undoHistory, redoHistory); }
    void Redo() { Replay(redoHistory, undoHistory); }

    bool CanRedo() const { return !redoHistory.empty(); }

private:
    struct Change {
        Callback callback;
        State state;
    };

    static void Replay(std::vector<Change>& from, std::vector<Change>& to) {
        if (from.empty())
            return;
        Change change = std::move(from.back());
        from.pop_back();
        change.state = change.callback(std::move(change.state));
        to.push_back(std::move(change));
    }

    std::vector<Change> undoHistory;
    std::vector<Change> redoHistory;
};

} // namespace qeld
