#pragma once

namespace data {
class Query;
}

namespace report {
struct Band;
struct Section;
}  // namespace report

namespace statements::billing::layouts {

class BillingRun;

// The summary per product line: its title, heading groups and column headings added at the foot
// of `headings` (which grows by them), one row per row of `query` as the section's detail and the
// sums of the whole block as its summary.
void addLineSummary(BillingRun& run, report::Section& section, data::Query& query, report::Band& headings);

}  // namespace statements::billing::layouts
