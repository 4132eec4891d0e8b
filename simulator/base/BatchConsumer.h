#pragma once

// The reader of a running batch: the server hands it each statement's
// messages, columns, rows and end as the engine produces them, so that no
// result has to be held whole before its first row goes on.

#include "simulator/base/SimValues.h"

namespace sim {

class SimBatchConsumer {
public:
    virtual ~SimBatchConsumer() = default;
    // A statement's messages ("print" text, dbcc output, warnings), before its result.
    virtual void message(const SimMessage& message) = 0;
    // A result's columns, before its rows. A kind is Null when neither the
    // statement nor the result's first rows tell it.
    virtual void columns(const std::vector<std::string>& names,
                         const std::vector<SimValue::Kind>& kinds) = 0;
    // Before columns(), when some column of the result is numeric(p,s): one
    // entry per column. A consumer that shows such values as plain numbers
    // need not listen.
    virtual void exactColumns(const std::vector<SimExactType>& types);
    // One row of the current result; the consumer may move the values out.
    virtual void row(std::vector<SimValue>& values) = 0;
    virtual void statementEnd(const SimStatementEnd& end) = 0;
    // Asked while the engine works, between rows and inside long steps: true
    // stops the batch where it stands, as a client's cancel does.
    virtual bool stopRequested();
};

} // namespace sim
