#pragma once

#include <utility>

namespace platform {

// The shape of every test hook: a function the program calls through, which a
// test replaces. An empty replacement puts the standard function back, so no
// caller ever meets an empty function. Returns the function it replaces.
template <class Function>
Function replaceHook(Function& current, Function replacement, Function standard)
{
    return std::exchange(current, replacement ? std::move(replacement) : std::move(standard));
}

} // namespace platform
