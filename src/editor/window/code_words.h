// Finding words in program text, for completion and tooltips.
#pragma once

#include "core/text_span.h"

#include <optional>

namespace qeld {

// The run of name characters that ends just before `end`.
std::u16string_view WordEndingAt(std::u16string_view text, int end);

// Whether a module's name belongs at `index`: after "from", or after an "import" that no "from" precedes.
bool IsImportStatement(std::u16string_view text, int index);

// The word around an index, dots included, so that "Items.Hay" is one. The character at the index is not
// tested. None outside the text.
std::optional<TextSpan> WordRangeAt(std::u16string_view text, int index);

// The whole word that a selection lies inside.
std::optional<TextSpan> SelectedWordRange(std::u16string_view text, TextSpan selection);

// The one word that a selection touches, allowing brackets and the like around it but no blanks, and without
// dots at its ends.
std::optional<TextSpan> DocsWordRange(std::u16string_view text, TextSpan selection);

} // namespace qeld
