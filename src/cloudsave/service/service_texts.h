#pragma once

#include "engine/base/utc_time.h"

#include <exception>
#include <string>
#include <string_view>

// Small helpers that the steps of the cloud save service share: its fixed texts, how it writes a failure
// into a log line, and moments a number of seconds apart.
namespace qeld::cloudsave::texts {

constexpr std::string_view DISPOSED =
    "This cloud save service was disposed. Disposal is the only teardown, so "
    "ask the factory for another one (§5.7).";

constexpr std::string_view UNREACHABLE =
    "The cloud could not be reached, so nothing was reconciled and the game "
    "keeps running on the local copy: ";
constexpr std::string_view UNREADABLE_ROUND = "The cloud reported a competing save whose bytes it could not "
                                              "hand over, so nothing was reconciled and the "
                                              "game keeps running on the local copy. Sync again later.";
constexpr std::string_view REFUSED_TWICE =
    "Another device kept writing the cloud document while this sync was writing to it, so nothing was "
    "reconciled and the game keeps running on the local copy. Every save the cloud set aside is kept on this "
    "device: sync again, and the conflict rule sees them all.";
constexpr std::string_view CLOUD_CHANGED =
    "Another device wrote the cloud document after this sync read it, so nothing was reconciled and the game "
    "keeps running on the local copy. Sync again, and the decision is taken again with that device's save "
    "among "
    "the others.";
constexpr std::string_view NEWER_BUILD = "This document holds a save made by a newer version of the game "
                                         "than this one, so nothing was synced: the "
                                         "newer save was handed to neither the save file writer nor the "
                                         "conflict rule, and nothing was written over "
                                         "it. Ask the player to update the app.";

// The failure's type and message on one line.
std::string Describe(const std::exception& failure);
std::string Describe(const std::exception_ptr& failure);
// The message alone; "an exception" for a failure that is not a std::exception.
std::string MessageOf(const std::exception_ptr& failure);

engine::UtcTime Plus(engine::UtcTime time, double seconds);

} // namespace qeld::cloudsave::texts
