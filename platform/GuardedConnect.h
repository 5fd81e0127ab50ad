#pragma once

#include "platform/Application.h"

#include <QObject>

#include <type_traits>
#include <utility>

namespace platform {

// Calls the handler with the signal's arguments, or with none when it takes
// none. A template of its own, so that the call it does not make is never
// checked (clang checks a call that depends on no template argument at once).
template <class Handler, class... Args>
void callHandler(const Handler& handler, const Args&... args)
{
    if constexpr (std::is_invocable_v<const Handler&, const Args&...>)
        handler(args...);
    else
        handler();
}

// Connects a signal to a handler that runs guarded, so that an error in it
// reaches the application's handler. The handler takes the signal's
// arguments, or none. The connection ends with context.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection bind(Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto... args) {
        runGuarded([&] { callHandler(handler, args...); });
    });
}

// The same, ending with the sender.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection bind(Sender* sender, Signal signal, Handler handler)
{
    return bind(sender, signal, sender, std::move(handler));
}

} // namespace platform
