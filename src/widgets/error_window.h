#pragma once

#include "base/error.h"
#include "base/guard.h"

namespace tolvik::widgets {

enum class Retry { NotOffered, Offered };

/// Explains an error in the window "Tehniline viga" and acts on the answer. Returns whether the failing step is to be
/// tried again. When the error is fatal or the user cancels, it ends the program and throws `Abandoned`.
bool err_hndl(const Error& error, Retry retry = Retry::NotOffered);

/// The same without a retry, for `guarded`: `dressApplication(showFault, teade2)`.
inline void showFault(const Error& error)
{
    err_hndl(error);
}

/// Until the guard ends, `listener` hears of every error before its window opens.
Guard onError(std::function<void(const Error&)> listener);

} // namespace tolvik::widgets
