/*
 * Keeps the books by which a simulation notices that a save was lost. Payloads are made here or
 * taken from a game and are known by their hash from then on. Acknowledge puts a save on the
 * tracked list, and Settle takes it off once a game went on from it or a choice let it go.
 * CheckNothingLost drops and reports whatever is left that nobody holds. What each device's game
 * runs on, in gameFile and gameBytes, decides which save the next one settles. A payload must have
 * passed through Known before HandedToTheGame sees it, or it is reported as a problem.
 */
#include "cloudsave/simulation/simulated_saves.h"

#include "cloudsave/records/payload_hash.h"

#include <fmt/format.h>

#include <algorithm>

namespace qeld::cloudsave {
namespace {

constexpr std::size_t INCOMPRESSIBLE_BYTES = 600;
// Merge writes this mark and Tag reads it back; payloads from NewPayload begin with "save " and
// cannot be taken for a merge.
constexpr std::string_view MERGE_MARK = "merge:";

std::string_view Text(const SharedBytes& bytes) {
    return bytes ? std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())
                 : std::string_view();
}

} // namespace

SharedBytes SimulatedSaves::NewPayload(int device, const std::string& account, std::mt19937_64& random) {
    const int kind = static_cast<int>(random() % 10);
    // About one in ten is empty; it returns before a sequence number is used or an account noted.
    if (kind == 0)
        return Known(Share({}));
    std::string text = fmt::format("save {} of device {} for {}|", ++sequence, device, account);
    // The random bytes may hold a bar themselves, but Tag cuts at the first one, which ends the
    // header.
    if (kind == 1) {
        for (std::size_t i = 0; i < INCOMPRESSIBLE_BYTES; ++i)
            text.push_back(static_cast<char>(random() & 0xFF));
    } else {
        // Kinds 2 to 9 give 8 to 36 rows, so sizes vary while the text stays repetitive.
        for (int line = 0; line < kind * 4; ++line)
            text.append("row ")
                .append(fmt::format_int(line).c_str())
                .append(" of the meadow: hay, hay, wheat\n");
    }
    const SharedBytes payload = Known(Share(ByteBuffer(text.begin(), text.end())));
    accounts.emplace(HashOf(payload), account);
    return payload;
}

SharedBytes SimulatedSaves::GamePayload(int device, const std::string& account, SimulatedGame& game,
                                        std::mt19937_64& random, engine::UtcTime now) {
    const std::string tag = fmt::format("save {} of device {} for {}", ++sequence, device, account);
    // If the game throws here, only the sequence number is used up: the device still counts as
    // running on its former payload.
    const SharedBytes payload = Known(game.Save(tag, random, now));
    const std::string& hash = HashOf(payload);
    // Assigned rather than emplaced: when a game yields the same bytes again, the later tag and
    // account count.
    gameTags.insert_or_assign(hash, tag);
    accounts.insert_or_assign(hash, account);
    // The game's files hold it now, whatever the library makes of it: the farms went on from what they were,
    // and so did every save of a game's whose farm they carried beside the one played, as a slot that came
    // back beside it or a farm that another device played before this one took it.
    if (gameFile[device] && *gameFile[device] != hash) {
        // This happens before any Acknowledge, so the former save is settled even if the new one
        // is never acknowledged.
        Settle(*gameFile[device]);
        if (const SharedBytes ranOn = gameBytes[device])
            std::erase_if(tracked, [&](const Save& save) {
                return gameTags.contains(save.hash) && game.CarriesCode(ranOn, save.tag);
            });
    }
    gameFile[device] = hash;
    gameBytes[device] = payload;
    return payload;
}

std::optional<std::string> SimulatedSaves::FollowedTag(const std::string& hash) const {
    const auto found = std::ranges::find_if(tracked, [&](const Save& save) { return save.Is(hash); });
    return found == tracked.end() ? std::nullopt : std::optional(found->tag);
}

bool SimulatedSaves::MadeFor(const std::string& hash, std::string_view account) const {
    const auto found = accounts.find(hash);
    return found != accounts.end() && found->second == account && !beforeTheHandOver.contains(hash);
}

std::optional<std::string> SimulatedSaves::StrayedFrom(const std::string& hash,
                                                       std::string_view account) const {
    const auto found = accounts.find(hash);
    // An unknown hash and an empty account both answer none, whereas MadeFor answers false for an
    // unknown hash.
    if (found == accounts.end() || found->second.empty() || found->second == account ||
        beforeTheHandOver.contains(hash))
        return std::nullopt;
    return found->second;
}

SharedBytes SimulatedSaves::Known(SharedBytes payload) {
    known.insert(HashOf(payload));
    return payload;
}

const std::string& SimulatedSaves::HashOf(const SharedBytes& payload) {
    // The map holds on to each payload it has hashed, so an address cannot come back with other
    // bytes. References to its values survive later inserts, which lets callers keep the returned
    // hash while more payloads are added.
    auto found = hashes.find(payload);
    if (found == hashes.end())
        found = hashes.emplace(payload, PayloadHashOf(View(payload))).first;
    return found->second;
}

std::string SimulatedSaves::Tag(const SharedBytes& payload) const {
    // A payload that came back through the cloud is a copy of the one a game made.
    if (!gameTags.empty() && payload) {
        const auto hash = hashes.find(payload);
        // Being const, this cannot add to the cache, so a payload not hashed before is hashed
        // afresh.
        const auto tag = gameTags.find(hash != hashes.end() ? hash->second : PayloadHashOf(View(payload)));
        if (tag != gameTags.end())
            return tag->second;
    }
    const std::string_view text = Text(payload);
    if (text.empty())
        return "an empty save";
    if (text.starts_with(MERGE_MARK))
        return "a merge";
    return std::string(text.substr(0, text.find('|')));
}

void SimulatedSaves::Settle(const std::string& hash) {
    std::erase_if(tracked, [&](const Save& save) { return save.Is(hash); });
}

void SimulatedSaves::Acknowledge(int device, const SharedBytes& payload) {
    const std::string& hash = HashOf(payload);
    // A save handed over once more, as a start hands over farms that a save packed before, is followed or
    // settled already: it begins no history of its own.
    const bool again = !payload->empty() && !acknowledgedOnce.insert(hash).second;
    // Skipped only when the game hands over again the very save it runs on: settling that one
    // would end its tracking, and the early return below would not start it anew.
    if (gameFile[device] && (*gameFile[device] != hash || !again))
        Settle(*gameFile[device]);
    gameFile[device] = hash;
    gameBytes[device] = payload;
    if (again)
        return;
    ++acknowledged;
    // Empty saves of different writes cannot be told apart, so none of them can be followed.
    if (!payload->empty())
        tracked.push_back({hash, Tag(payload)});
}

void SimulatedSaves::CarriedOn(int device, const SharedBytes& payload) {
    if (!gameFile[device])
        return;
    const std::string& hash = HashOf(payload);
    for (Save& save : tracked)
        if (save.Is(*gameFile[device])) {
            // Say save A is packed as B and the game then saves C: gameFile names B, and Settle(B)
            // finds A through its carriers and ends it.
            save.carriers.push_back(hash);
            gameTags.insert_or_assign(hash, save.tag);
        }
    gameFile[device] = hash;
    gameBytes[device] = payload;
}

void SimulatedSaves::HandedToTheGame(int device, const SharedBytes& payload,
                                     CloudSaveSimulationResult& result, std::string_view by) {
    const std::string hash = payload ? HashOf(payload) : std::string();
    if (!payload || !known.contains(hash))
        result.problems.push_back(
            fmt::format("{} handed device {} a payload that nobody wrote: {}", by, device, Tag(payload)));
    // Nothing is settled here: the former save was replaced, not continued, so if it is still
    // followed it must be found elsewhere.
    gameFile[device] = hash;
    gameBytes[device] = payload;
}

void SimulatedSaves::Judged(int device, const CloudSaveConflict& conflict) {
    // Kept until JudgementEnded, so that a wipe in the meantime can tell which saves a running
    // sync is deciding.
    for (const SharedSave& save : conflict.saves)
        judging[device].insert(save->metadata.payloadHash);
    // A game keeps what a choice replaced, so the choice settles nothing.
    for (const SharedSave& save : conflict.saves)
        if (!gameTags.contains(save->metadata.payloadHash) || choosable.contains(save->metadata.payloadHash))
            Settle(save->metadata.payloadHash);
}

SharedBytes SimulatedSaves::Merge(const CloudSaveConflict& conflict) {
    std::string text(MERGE_MARK);
    // An empty save adds only its semicolon, and a save shorter than 40 bytes goes in whole.
    for (const SharedSave& save : conflict.saves)
        text += std::string(Text(save->data).substr(0, 40)) + ";";
    return Known(Share(ByteBuffer(text.begin(), text.end())));
}

void SimulatedSaves::Foreign(const SharedBytes& payload) {
    Known(payload);
}

void SimulatedSaves::CheckNothingLost(std::vector<HeldSave> held, CloudSaveSimulationResult& result,
                                      std::optional<int> step,
                                      const std::function<bool(std::string_view tag)>& kept) {
    // What the games run on counts as held too; the views stay valid because gameFile does not
    // change during the check.
    for (const auto& file : gameFile)
        if (file)
            held.push_back({*file});
    // Few saves are followed at once, so each is looked for where it may lie.
    std::erase_if(tracked, [&](const Save& save) {
        if (std::ranges::any_of(held, [&](const HeldSave& where) { return save.Is(where.hash); }))
            return false;
        // Only saves with a game's tag are asked about; the others must be found by hash.
        if (kept && gameTags.contains(save.hash) && kept(save.tag))
            return false;
        // A lost save leaves the list here, so later checks do not count it again.
        ++result.lost;
        result.problems.push_back(fmt::format("{}: {} was acknowledged and is now nowhere",
                                              step ? fmt::format("step {}", *step) : "the end", save.tag));
        return true;
    });
}

void SimulatedSaves::Wiping(const std::function<bool(std::string_view tag)>& keptElsewhere) {
    std::erase_if(tracked, [&](const Save& save) {
        if (keptElsewhere(save.tag))
            return false;
        // Carriers are marked as well, since a later conflict may show the save under the hash of
        // a pack.
        choosable.insert(save.hash);
        choosable.insert(save.carriers.begin(), save.carriers.end());
        // A choice still running on any device has already passed Judged, which would not settle a
        // game's save then, so it is dropped here.
        return std::ranges::any_of(judging, [&](const std::unordered_set<std::string>& judged) {
            return std::ranges::any_of(judged, [&](const std::string& hash) { return save.Is(hash); });
        });
    });
}

void SimulatedSaves::DamagedTheGamesFiles(int device, const std::vector<HeldSave>& held,
                                          const std::function<bool(std::string_view tag)>& kept) {
    // Taken out for the check, or the damaged file would still count as holding its save; put back
    // afterwards, so the next save settles what it goes on from.
    const std::optional<std::string> file = std::exchange(gameFile[device], std::nullopt);
    Forget(std::nullopt, held, kept);
    gameFile[device] = file;
}

void SimulatedSaves::Forget(std::optional<int> device, const std::vector<HeldSave>& held,
                            const std::function<bool(std::string_view tag)>& kept) {
    if (device) {
        // Cleared before the check, so that the device's own file no longer keeps a save on the
        // list.
        gameFile[*device].reset();
        gameBytes[*device].reset();
    }
    // The result is thrown away: saves found nowhere leave the list without counting as lost or as
    // problems.
    CloudSaveSimulationResult forgotten;
    CheckNothingLost(held, forgotten, std::nullopt, kept);
}

} // namespace qeld::cloudsave
