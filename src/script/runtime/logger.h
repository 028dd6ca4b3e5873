#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace qeld {

class Node;
class ProgramState;

// The output of the programs on one farm: the latest entries for the output view and, for the
// player's own farm, all of them in "output.txt". It may be used from any thread.
class Logger {
public:
    static constexpr std::size_t NUM_OUTPUT_LIMIT = 100;
    static constexpr std::size_t MESSAGE_LENGTH_LIMIT = 1000;

    // The handlers run on the writing thread with the log locked, so they should only take a note.
    struct Listener {
        std::function<void()> OnOutputChanged;
        std::function<void(std::u16string_view, bool isWarningOrError)> OnEntry; // Whole, and without markup.
        std::function<void()> OnWarning;                                         // The warning icon pops up,
        std::function<void()> OnCleared;                                         // and is dismissed.
        // Just before the entry of a warning or an error, with the code at fault if any.
        std::function<void(const Node*)> OnProblemAt;
    };

    // Without a folder there is no file.
    explicit Logger(std::filesystem::path persistentDataPath = {});

    void Log(std::u16string_view logMessage) { WriteLog(logMessage, false); }

    // Both take a localised text and add the drone's trace. Each place in the code warns only once
    // until the next Clear.
    void LogWarning(std::u16string_view warningMessage, const ProgramState& state);
    void LogError(std::u16string_view errorMessage, const ProgramState& state);

    void WriteLog(std::u16string_view logMessage, bool addSeparator);
    void Clear();
    std::u16string GetOutputString() const;

    // The listener is called for as long as the caller keeps the result.
    [[nodiscard]] std::shared_ptr<Listener> Subscribe(Listener listener);

private:
    template <typename Handler, typename... Args>
    void Notify(Handler Listener::* handler, Args... args);
    bool WriteFile(std::string_view text, bool appends) const;

    const std::filesystem::path persistentDataPath;
    mutable std::recursive_mutex outputLock;
    std::atomic<bool> writeToOutputFile;
    std::deque<std::u16string> output;
    std::set<std::shared_ptr<const Node>> warningNodes;
    std::vector<std::weak_ptr<Listener>> listeners;
};

// The text without the colour, font and noparse tags that mark up code.
std::u16string RemoveSyntaxTags(std::u16string_view text);

} // namespace qeld
