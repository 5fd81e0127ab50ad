/*
 * One function-local Waits serves every reader; ScopedWaits exchanges its replacement in and
 * restores the previous values when destroyed, so nested scopes must end in reverse order.
 */
#include "platform/Waits.h"

#include <utility>

namespace platform {
namespace {
    Waits& currentWaits()
    {
        static Waits waits;
        return waits;
    }
} // namespace

const Waits& waits()
{
    return currentWaits();
}

ScopedWaits::ScopedWaits(const Waits& replacement)
    : m_previous(std::exchange(currentWaits(), replacement))
{
}

ScopedWaits::~ScopedWaits()
{
    currentWaits() = m_previous;
}

} // namespace platform
