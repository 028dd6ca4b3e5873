/*
 * Looks up the names of the client's statuses from their enum descriptions, with InternalError as
 * the fallback.
 */
#include "platform/game_service/play_games_client.h"

#include "engine/base/text/enum_name.h"

namespace qeld {

std::string_view NameOf(SignInStatus status) {
    return engine::EnumName(status, "InternalError");
}

std::string_view NameOf(UIStatus status) {
    return engine::EnumName(status, "InternalError");
}

} // namespace qeld
