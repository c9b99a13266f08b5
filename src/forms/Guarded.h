#pragma once

#include <exception>
#include <functional>

namespace forms {

using ErrorHandler = std::function<void(const std::exception&)>;

// Runs an event handler so that nothing escapes into the event loop: a SilentAbort ends it quietly,
// any other error goes to the application-wide error handler. Returns false when the handler failed.
bool runGuarded(const std::function<void()>& handler);

// Replaces the application-wide handler (the error dialog installs itself here); an empty handler
// restores the default message box.
void setErrorHandler(ErrorHandler handler);
void reportError(const std::exception& error);

}  // namespace forms
