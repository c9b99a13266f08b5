#pragma once

namespace report {
struct Section;
}

namespace statements::billing::layouts {

class BillingRun;

// The members of the returns family: the listing of Q_Devolucoes (analytic), Q_DevolucaoSintetico
// (per product) or Q_DevolucaoSinteticoCliente (per customer).
enum class ReturnsKind { Analitico, Sintetico, SinteticoCliente };

// The returns and bonus shipments as `section`: groups by type and motive (and customer), detail
// and the totals line. A sub-report carries its title and headings in its title band; a stand-alone
// report under its page header.
void addReturns(BillingRun& run, report::Section& section, ReturnsKind kind, bool subReport);

}  // namespace statements::billing::layouts
