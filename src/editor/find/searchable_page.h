#pragma once

#include <string_view>

namespace qeld {

// A window's content, other than code, that the find box searches. It lies on the same object as the Window.
class ISearchablePage {
public:
    // Marks the term in any letter case, with occurrence number `occurrenceIndex` (-1 for none) as the
    // current one, and answers how many there are. An empty term removes the marks.
    virtual int UpdateSearch(std::u16string_view searchTerm, int occurrenceIndex) = 0;

protected:
    ~ISearchablePage() = default;
};

} // namespace qeld
