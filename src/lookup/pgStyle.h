#pragma once

namespace lookup {

// pgSingle: the list only; pgWordSearch: the list with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

}  // namespace lookup
