#pragma once

#include <QStringList>

// The query that reads the server's configuration parameters, their values
// and units from the two catalogues in master.
namespace config {

// The query's lines, "/**/" first: the parameters of the "Monitoring" group,
// or every parameter below the top groups when fullConfiguration holds. Both
// are ordered by name.
QStringList configurationQueryLines(bool fullConfiguration);

} // namespace config
