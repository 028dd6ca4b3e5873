#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// The byte buffers that the cloud save library passes around, and its argument errors.
//
// A payload is shared, never copied: a version's bytes may be read by a rule, a report and a worker at
// once, and outlive the handle of the store that fetched them. Nobody changes a buffer once it is shared.
namespace qeld::cloudsave {

using ByteBuffer = std::vector<std::uint8_t>;
using SharedBytes = std::shared_ptr<const ByteBuffer>;

inline SharedBytes Share(ByteBuffer bytes) {
    return std::make_shared<const ByteBuffer>(std::move(bytes));
}

inline std::span<const std::uint8_t> View(const SharedBytes& bytes) {
    return bytes ? std::span<const std::uint8_t>(*bytes) : std::span<const std::uint8_t>();
}

// A caller's mistake, naming the parameter at fault.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(std::string parameter, const std::string& message)
        : invalid_argument(message), parameter(std::move(parameter)) {}

    // For a required argument that was not given.
    static ArgumentError Missing(std::string parameter) {
        std::string message = "Value cannot be null. (Parameter '" + parameter + "')";
        return {std::move(parameter), message};
    }

    const std::string parameter;
};

} // namespace qeld::cloudsave
