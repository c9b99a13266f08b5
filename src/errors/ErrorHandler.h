#pragma once

namespace errors {

// Makes the shared error dialog (F_Erro.Translate) the handler of every error that escapes an
// event handler of the module's windows. Whatever still fails inside the handler, or an error
// while no dialog exists, is shown as a plain error message, so nothing reaches the host's loop.
void installErrorHandler();

}  // namespace errors
