/*
 * Serves the player's options by name from the store in force. The first access to a store, or
 * LoadOptions, builds the catalogue, fills a fresh table with its defaults, lays the options file
 * over them and moves the table in. Readers then copy values out under tableMutex, while SetOption
 * changes the table, rewrites the whole file from it, applies the effect and raises the event. A
 * load holds loadMutex throughout and takes tableMutex inside it, so the two must not be locked
 * the other way round.
 */
#include "core/options/option_holder.h"

#include "core/options/option_store.h"
#include "engine/base/files/file_system.h"
#include "engine/base/in_force.h"
#include "engine/base/log.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace qeld {
namespace {

using engine::FileSystem;

constexpr std::string_view OPTIONS_FILE = "options.txt";

engine::InForce<OptionStore> inForce;

// The fallback is built by the first call that finds no store in force and lives until the process
// ends. Its constructor enters it in inForce as well.
OptionStore& Store() {
    if (OptionStore* store = inForce.Get())
        return *store;
    static OptionStore withoutGame;
    return withoutGame;
}

OptionSO* FindIn(std::vector<OptionSO>& catalogue, std::string_view optionName) {
    const auto found = std::ranges::find(catalogue, optionName, &OptionSO::optionName);
    return found != catalogue.end() ? &*found : nullptr;
}

// The first entry of a name wins. A later one is logged and dropped before AdjustCatalogue could
// see it.
std::vector<OptionSO> AdjustedCatalogue(OptionStore& store) {
    std::vector<OptionSO> catalogue;
    for (OptionSO& option : LoadOptionCatalogue()) {
        if (FindIn(catalogue, option.optionName)) {
            engine::LogError("LoadOptions: Duplicate option name '{}'", option.optionName);
            continue;
        }
        if (store.effects)
            store.effects->AdjustCatalogue(option);
        catalogue.push_back(std::move(option));
    }
    return catalogue;
}

// No data folder, no file and a failed read all give nullopt, and BuildTable then keeps the
// defaults. An empty file gives an empty text, which still counts as a file.
std::optional<std::string> ReadOptionsFile() {
    const engine::Path folder = FileSystem::DataFolder();
    try {
        if (!folder.empty() && FileSystem::FileExists(folder / OPTIONS_FILE))
            return FileSystem::ReadText(folder / OPTIONS_FILE);
    } catch (const engine::IoError& failure) {
        engine::LogError("The options could not be read, so the defaults apply: {}", failure.what());
    }
    return std::nullopt;
}

bool WriteOptionsFile(std::string_view text) {
    const engine::Path folder = FileSystem::DataFolder();
    // With nowhere to write, the call counts as a success, so SetOption returns true in a process
    // without a data folder.
    if (folder.empty())
        return true;
    try {
        FileSystem::CreateFolders(folder);
        FileSystem::WriteAtomically(folder / OPTIONS_FILE, text);
        return true;
    } catch (const engine::IoError& failure) {
        engine::LogError("The options could not be saved: {}", failure.what());
        return false;
    }
}

// A name is matched exactly as the catalogue writes it. A line that matches none is kept in the file, for a
// later version may know it, and said once, so that a typed name that does nothing is found.
void ReportUnknownNames(std::vector<OptionSO>& catalogue, const OptionNames& saved,
                        const OptionTable& table) {
    for (const std::string& name : saved) {
        // A name that Migrate has taken out of the table is still in saved. The second test keeps
        // such a name from being reported.
        if (!FindIn(catalogue, name) && table.Find(name))
            engine::LogWarning(
                "{}: no option is named \"{}\", so that line does nothing (it stays in the file; "
                "names are matched exactly, letter case too)",
                OPTIONS_FILE, name);
    }
}

// A line that is no "name = value", and a value that its option does not offer, do nothing: each is said
// once, as an unknown name is, and stays in the file.
void ReportUnreadLines(std::vector<OptionSO>& catalogue, const OptionNames& saved, const OptionTable& table) {
    for (const std::string& line : table.UnreadLines())
        engine::LogWarning(
            "{}: \"{}\" is no line of the form \"name = value\", so it does nothing (it stays in "
            "the file)",
            OPTIONS_FILE, line);
    for (const std::string& name : saved) {
        const OptionSO* option = FindIn(catalogue, name);
        const std::string* value = std::get_if<std::string>(table.Find(name));
        // The player's own themes and saves are not in the catalogue's list.
        if (!option || !value || option->options.empty() || name == "color theme" || name == "activeSave" ||
            std::ranges::find(option->options, *value) != option->options.end())
            continue;
        engine::LogWarning(
            "{}: the option \"{}\" has no value \"{}\" (it takes {}), so that line does nothing "
            "(it stays in the file)",
            OPTIONS_FILE, name, *value, fmt::format("{}", fmt::join(option->options, ", ")));
    }
}

// Returns whether there was a file.
bool BuildTable(OptionStore& store) {
    // The catalogue comes first, since the defaults and the types of the file's values are both
    // looked up in it.
    store.catalogue = AdjustedCatalogue(store);
    OptionTable table;
    for (const OptionSO& option : store.catalogue)
        table.Set(option.optionName, ValueOfString(option.defaultValue, option.ValueType()));

    const std::optional<std::string> file = ReadOptionsFile();
    if (file) {
        // For a name outside the catalogue, Unknown lets ValueOfString choose the type by the
        // text, so its value is kept too.
        const OptionNames saved = table.ReadFileText(*file, [&](std::string_view name) {
            const OptionSO* option = FindIn(store.catalogue, name);
            return option ? option->ValueType() : OptionValueType::Unknown;
        });
        if (store.effects)
            store.effects->Migrate(table, saved, store.catalogue);
        ReportUnknownNames(store.catalogue, saved, table);
        ReportUnreadLines(store.catalogue, saved, table);
    }

    const std::scoped_lock lock(store.tableMutex);
    store.table = std::move(table);
    // Set after the catalogue and the table are in place: a thread that sees true skips loadMutex
    // and reads them at once.
    store.loaded = true;
    return file.has_value();
}

void Load(OptionStore& store, bool again) {
    std::unique_lock lock(store.loadMutex);
    // The flag is tested again under the lock. A thread that waited here while another one loaded
    // finds it true and does not build the table a second time.
    const bool hadFile = (again || !store.loaded) && BuildTable(store);
    // Released before ApplyLoaded, because an effect that called LoadOptions would otherwise lock
    // this mutex twice on one thread.
    lock.unlock();
    if (hadFile && store.effects)
        store.effects->ApplyLoaded();
}

OptionStore& Loaded() {
    OptionStore& store = Store();
    if (!store.loaded)
        Load(store, false);
    return store;
}

// The result is a value, so nothing points into the table once the lock is gone.
template <class Use>
auto WithTable(Use use) {
    // The load must be over before tableMutex is taken, since BuildTable locks the same mutex.
    OptionStore& store = Loaded();
    const std::scoped_lock lock(store.tableMutex);
    return use(store.table);
}

template <class T>
T GetAs(std::string_view optionName, T fallback) {
    return WithTable([&](const OptionTable& table) {
        // Find gives null for a missing name, and get_if gives null both for that and for a value
        // of another type, so either case ends in the fallback.
        const T* value = std::get_if<T>(table.Find(optionName));
        return value ? *value : fallback;
    });
}

} // namespace

OptionStore::OptionStore(std::unique_ptr<IOptionEffects> effects) : effects(std::move(effects)) {
    inForce.Enter(this);
}

OptionStore::~OptionStore() {
    inForce.Leave(this);
}

// Rebuilds even a store that is already loaded. A value that SetOption could not write is lost
// here, since the new table starts from the defaults and the file.
void OptionHolder::LoadOptions() {
    Load(Store(), true);
}

std::optional<OptionValue> OptionHolder::GetOption(std::string_view optionName) {
    return WithTable([&](const OptionTable& table) {
        const OptionValue* value = table.Find(optionName);
        return value ? std::optional(*value) : std::nullopt;
    });
}

std::string OptionHolder::GetString(std::string_view optionName, std::string_view defaultValue) {
    return WithTable(
        [&](const OptionTable& table) { return std::string(table.Text(optionName, defaultValue)); });
}

float OptionHolder::GetFloat(std::string_view optionName, float defaultValue) {
    return GetAs(optionName, defaultValue);
}

KeyCombination OptionHolder::GetKeyCombination(std::string_view optionName) {
    return GetAs(optionName, KeyCombination{});
}

bool OptionHolder::IsEnabled(std::string_view optionName, std::string_view defaultValue) {
    return GetString(optionName, defaultValue) == "enabled";
}

bool OptionHolder::IsDisabled(std::string_view optionName) {
    return GetString(optionName) == "disabled";
}

bool OptionHolder::SetOption(std::string_view optionName, OptionValue value) {
    // The file's text is made under the lock but written after its release, so a slow disk does
    // not hold up readers on other threads.
    const bool written = WriteOptionsFile(WithTable([&](OptionTable& table) {
        table.Set(optionName, std::move(value));
        return table.FileText();
    }));
    // The effect is applied even when the write failed, and with no lock held, so it can read the
    // new value through OptionHolder.
    if (OptionStore& store = Store(); store.effects)
        store.effects->Apply(optionName);
    OnOptionChanged.Raise(optionName);
    return written;
}

void OptionHolder::SetOptionForTheRun(std::string_view optionName, OptionValue value) {
    if (!SetOption(optionName, std::move(value)))
        engine::LogWarning("The option {} holds until the game ends.", optionName);
}

std::span<const OptionSO> OptionHolder::Catalogue() {
    return Loaded().catalogue;
}

OptionSO* OptionHolder::FindAsset(std::string_view optionName) {
    return FindIn(Loaded().catalogue, optionName);
}

} // namespace qeld
