#include "docs/window/page_source.h"

#include "core/localization/localizer.h"
#include "engine/base/assets.h"

namespace qeld {

std::u16string PageText(std::string_view doc) {
    return engine::StaysInside(doc) ? Localizer::LoadDoc(doc) : std::u16string();
}

std::string PageFolder(std::string_view doc) {
    return (engine::Path("Languages") / Localizer::Lang() / doc).parent_path().generic_string();
}

} // namespace qeld
