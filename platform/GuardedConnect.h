#pragma once

#include "platform/Application.h"

#include <QObject>

#include <type_traits>
#include <utility>

namespace platform {

// Connects a signal to a handler that runs guarded, so that an error in it
// reaches the application's handler. The handler takes the signal's
// arguments, or none. The connection ends with context.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection bind(Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto... args) {
        runGuarded([&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
                handler(args...);
            else
                handler();
        });
    });
}

// The same, ending with the sender.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection bind(Sender* sender, Signal signal, Handler handler)
{
    return bind(sender, signal, sender, std::move(handler));
}

} // namespace platform
