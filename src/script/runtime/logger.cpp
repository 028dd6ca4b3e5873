/*
 * Keeps the latest output in memory, appends it without markup to a file if there is a folder, and
 * notifies subscribers. Warnings and errors get a heading and a trace and then pass through
 * WriteLog like plain output. One lock guards the entries, the warned nodes and the listeners. It
 * is recursive because LogWarning and LogError hold it while WriteLog takes it again, which keeps
 * their notifications and the entry together.
 */
#include "script/runtime/logger.h"

#include "core/options/option_holder.h"
#include "engine/base/files/file_system.h"
#include "engine/base/log.h"
#include "engine/base/text/unicode.h"
#include "script/runtime/program_state.h"

namespace qeld {
namespace {

constexpr std::size_t SEPARATOR_LENGTH = 68;

std::u16string WithTrace(std::u16string_view heading, std::u16string_view message,
                         const ProgramState& state) {
    const std::u16string trace = state.GetTrace();
    // Outside every function the trace names none, and starts with the line at fault.
    const std::u16string_view in = trace.starts_with(u'\n') ? u"" : u"\nIn: ";
    return std::u16string(heading).append(message).append(in).append(trace);
}

// The length of the font, colour or noparse tag with which the text starts, or 0. `end` is where the
// first ">" or line break lies.
std::size_t SyntaxTagLength(std::u16string_view text, std::size_t end) {
    if (end >= text.size() || text[end] != u'>')
        return 0;
    const std::u16string_view tag = text.substr(0, end);
    // A value must follow the equals sign: "<color=#fff>" has its ">" at 11 and gives 12, while
    // "<color=>" gives 0 and stays in the text.
    const bool opens =
        (tag.starts_with(u"<font=") || tag.starts_with(u"<color=")) && tag.find(u'=') + 1 < end;
    const bool literal = tag == u"<noparse" || tag == u"</noparse";
    return opens || literal || tag == u"</font" || tag == u"</color" ? end + 1 : 0;
}

} // namespace

// The path is moved into the member first, so the second initialiser reads the member; the
// parameter of the same name is already moved from.
Logger::Logger(std::filesystem::path persistentDataPath)
    : persistentDataPath(std::move(persistentDataPath)),
      writeToOutputFile(!this->persistentDataPath.empty()) {}

// Callers hold the lock. The loop goes by index because a handler may call Subscribe on this
// thread and change the vector, and the locked pointer keeps the listener alive during its call.
template <typename Handler, typename... Args>
void Logger::Notify(Handler Listener::* handler, Args... args) {
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        const std::shared_ptr<Listener> listener = listeners[i].lock();
        if (listener && (*listener).*handler)
            ((*listener).*handler)(args...);
    }
}

std::shared_ptr<Logger::Listener> Logger::Subscribe(Listener listener) {
    auto subscription = std::make_shared<Listener>(std::move(listener));
    const std::scoped_lock guard(outputLock);
    // Dropping the returned pointer is all that ends a subscription, so the dead entries are
    // cleared out here.
    std::erase_if(listeners, std::mem_fn(&std::weak_ptr<Listener>::expired));
    listeners.push_back(subscription);
    return subscription;
}

void Logger::LogWarning(std::u16string_view warningMessage, const ProgramState& state) {
    // Tested before the node is recorded, so a place passed over now can still warn once warnings
    // are on.
    if (OptionHolder::IsDisabled("print warnings"))
        return;
    const std::scoped_lock guard(outputLock);
    const Node* node = state.CurrentExecutingNode;
    // The set owns the nodes, so an address cannot be reused while it is remembered. Warnings
    // without a node share the null entry and count as one place.
    if (!warningNodes.insert(node ? node->Share() : nullptr).second)
        return;
    Notify(&Listener::OnProblemAt, node);
    WriteLog(WithTrace(u"Warning: ", warningMessage, state), true);
    Notify(&Listener::OnWarning);
}

void Logger::LogError(std::u16string_view errorMessage, const ProgramState& state) {
    const std::scoped_lock guard(outputLock);
    Notify(&Listener::OnProblemAt, state.CurrentExecutingNode);
    WriteLog(WithTrace(u"Error: ", errorMessage, state), true);
}

void Logger::WriteLog(std::u16string_view logMessage, bool addSeparator) {
    std::u16string text(logMessage);
    if (addSeparator)
        text.append(u"\n").append(SEPARATOR_LENGTH, u'-');
    const std::u16string plainText = RemoveSyntaxTags(text);

    // The view reads the log every frame, and must not wait for the disk.
    if (writeToOutputFile && !WriteFile(engine::ToUtf8(plainText) + '\n', true))
        writeToOutputFile = false;

    const std::scoped_lock guard(outputLock);
    // Takes the first 1000 code units, markup included. The file and OnEntry get the whole text.
    output.emplace_back(text, 0, MESSAGE_LENGTH_LIMIT);
    if (output.size() >= NUM_OUTPUT_LIMIT)
        output.pop_front();
    Notify(&Listener::OnEntry, std::u16string_view(plainText), addSeparator);
    Notify(&Listener::OnOutputChanged);
}

void Logger::Clear() {
    if (writeToOutputFile)
        WriteFile({}, false);
    const std::scoped_lock guard(outputLock);
    output.clear();
    warningNodes.clear();
    Notify(&Listener::OnCleared);
    Notify(&Listener::OnOutputChanged);
}

std::u16string Logger::GetOutputString() const {
    const std::scoped_lock guard(outputLock);
    std::u16string text;
    std::u16string_view separator;
    // The exchange gives an empty separator once and a line break from then on.
    for (const std::u16string& entry : output)
        text.append(std::exchange(separator, u"\n")).append(entry);
    return text;
}

// A false result from an append makes WriteLog give up the file for good.
bool Logger::WriteFile(std::string_view text, bool appends) const {
    try {
        engine::FileSystem::CreateFolders(persistentDataPath);
        (appends ? engine::FileSystem::Append : engine::FileSystem::Write)(persistentDataPath / "output.txt",
                                                                           text);
        return true;
    } catch (const engine::IoError& failure) {
        engine::LogError("Logger: {}", failure.what());
        return false;
    }
}

std::u16string RemoveSyntaxTags(std::u16string_view text) {
    std::u16string plain;
    std::size_t tagEnd = 0; // Kept from one "<" to the next, so that a text full of them stays linear.
    for (std::size_t position = 0; position < text.size();) {
        // In "<<<b>" the first search finds the ">" at 4, and the next two "<" reuse it. Without a
        // hit the size stands in, which SyntaxTagLength answers with 0.
        if (text[position] == u'<' && tagEnd <= position)
            tagEnd = std::min(text.find_first_of(u">\n", position), text.size());
        const std::size_t tagLength =
            text[position] == u'<' ? SyntaxTagLength(text.substr(position), tagEnd - position) : 0;
        if (tagLength == 0)
            plain += text[position++];
        position += tagLength;
    }
    return plain;
}

} // namespace qeld
