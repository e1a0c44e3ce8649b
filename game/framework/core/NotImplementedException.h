#pragma once

#include <stdexcept>
#include <string>

namespace Zorvik::Core {

/// An operation this kind of object does not support (a Z position of an interface element, a
/// colour of an object without graphic).
class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(
        const std::string& message = "The method or operation is not implemented.")
        : std::logic_error(message) {}
};

}  // namespace Zorvik::Core
