#include "platform/Waits.h"

#include <utility>

namespace platform {
namespace {
    Waits& current()
    {
        static Waits waits;
        return waits;
    }
} // namespace

const Waits& waits()
{
    return current();
}

ScopedWaits::ScopedWaits(const Waits& replacement)
    : m_previous(std::exchange(current(), replacement))
{
}

ScopedWaits::~ScopedWaits()
{
    current() = m_previous;
}

} // namespace platform
