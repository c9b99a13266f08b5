#pragma once

namespace errors {

// What an error of the online accounting check does instead of the error dialog: the database
// records the pending inconsistencies, the listing shows them (only when there are any), and the
// accounting package's state and the recorded rows are cleared, also when the listing fails.
void ProcessaInconsistenciaContabil();

}  // namespace errors
