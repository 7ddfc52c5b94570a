#pragma once

#include <stdexcept>
#include <string>

#include "protocol/ErrorCodes.h"

namespace server {

/// Ends the current request with an error code; whatever it has stored or sent so far is undone.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(int code) : std::runtime_error("refused with " + std::to_string(code)), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

inline void require(bool condition, int refusalCode) {
    if (!condition) throw Refusal(refusalCode);
}

/// What a lookup found; a null result refuses the request.
template <class Value>
Value& required(Value* found, int refusalCode) {
    if (!found) throw Refusal(refusalCode);
    return *found;
}

}  // namespace server
