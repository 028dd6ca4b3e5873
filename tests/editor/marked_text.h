// Writes a text with its selection in one string: "a‸b" has a caret, "a«b»c" a selection.
#pragma once

#include "editor/field/code_input_field.h"
#include "engine/base/text/unicode.h"

namespace qeld {

inline std::string MarkedText(const CodeInputField& field) {
    std::u16string text = field.Text();
    const TextSpan selection = field.Selection();
    text.insert(selection.End(), selection.IsEmpty() ? u"‸" : u"»")
        .insert(selection.start, selection.IsEmpty() ? u"" : u"«");
    return engine::ToUtf8(text);
}

inline void SetMarkedText(CodeInputField& field, std::string_view marked) {
    std::u16string text = engine::ToUtf16(marked);
    const std::size_t start = text.find_first_of(u"‸«");
    const std::size_t end = text.erase(start, 1).find(u'»');
    field.SetText(end == text.npos ? text : text.erase(end, 1));
    field.SetSelection(static_cast<int>(start), static_cast<int>(end == text.npos ? start : end));
}

// A screen point inside the left half of the character at a string index.
inline engine::Vec2 PointOfCharacter(const CodeInputField& field, int index) {
    const engine::Rect cell = field.GetCharacterAtSourceIndex(index).Cell();
    return field.TextComponent().GetRect().ToWorld({cell.min.x + cell.Width() / 4, cell.Center().y});
}

} // namespace qeld
