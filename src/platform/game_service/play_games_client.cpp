#include "platform/game_service/play_games_client.h"

namespace qeld {

std::string_view NameOf(SignInStatus status) {
    switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
    }
    return "InternalError";
}

std::string_view NameOf(UIStatus status) {
    switch (status) {
    case UIStatus::Valid: return "Valid";
    case UIStatus::InternalError: return "InternalError";
    case UIStatus::NotAuthorized: return "NotAuthorized";
    case UIStatus::VersionUpdateRequired: return "VersionUpdateRequired";
    case UIStatus::Timeout: return "Timeout";
    case UIStatus::UserClosedUI: return "UserClosedUI";
    case UIStatus::UiBusy: return "UiBusy";
    case UIStatus::NetworkError: return "NetworkError";
    }
    return "InternalError";
}

} // namespace qeld
