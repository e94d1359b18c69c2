#pragma once
#include <stdexcept>
#include <string>
#include <utility>

namespace morva {

// A settings write that could not be completed. The message is the one the
// game shows; detail() says what went wrong (file and system error) for
// verbose logs.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(std::string detail)
        : std::runtime_error("Could not store preference value"), detail_(std::move(detail)) {}

    const std::string& detail() const noexcept { return detail_; }

private:
    std::string detail_;
};

} // namespace morva
