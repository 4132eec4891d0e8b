#include "platform/db/SimDriver.h"

#include "platform/db/DbError.h"
#include "platform/db/DriverText.h"
#include "simulator/SimServer.h"

#include <deque>
#include <vector>

namespace db {

namespace {

QString textOf(const std::string& text) {
    return decodeDriverText(text);
}

// The simulator's date-times read "YYYY-MM-DD HH:MM:SS.mmm"; anything else stays text.
Value dateTimeValue(const std::string& text) {
    const QString stamp = textOf(text);
    Value value;
    value.date = QDate::fromString(stamp.left(10), Qt::ISODate);
    value.time = QTime::fromString(stamp.mid(11), Qt::ISODateWithMs);
    if (!value.date.isValid() || !value.time.isValid()) {
        value.text = stamp;
        value.kind = Value::Kind::Text;
        return value;
    }
    value.kind = Value::Kind::DateTime;
    return value;
}

// A numeric(p,s) column's values read as text at the column's scale, as the
// network road's driver gives them.
Value toValue(const sim::SimValue& cell, const sim::SimExactType& exact) {
    Value value;
    if (exact.precision > 0) {
        if (const auto text = sim::exactText(cell, exact.scale)) {
            value.kind = Value::Kind::Text;
            value.text = QString::fromStdString(*text);
            return value;
        }
    }
    switch (cell.kind) {
    case sim::SimValue::Kind::Null:
        break;
    case sim::SimValue::Kind::Integer:
        value.kind = Value::Kind::Integer;
        value.integer = cell.integer;
        break;
    case sim::SimValue::Kind::Real:
        value.kind = Value::Kind::Real;
        value.real = cell.real;
        break;
    case sim::SimValue::Kind::Text:
        return driverTextValue(cell.text);
    case sim::SimValue::Kind::DateTime:
        return dateTimeValue(cell.text);
    case sim::SimValue::Kind::Binary:
        value.kind = Value::Kind::Binary;
        value.bytes = QByteArray(reinterpret_cast<const char*>(cell.bytes.data()),
                                 qsizetype(cell.bytes.size()));
        break;
    }
    return value;
}

DbError serverError(const sim::SimError& error) {
    return DbError(textOf(error.message().text));
}

// Keeps the rows of the batch's first result with columns as they come and
// lets everything else go by.
class FirstResultReader final : public sim::SimBatchConsumer {
public:
    void message(const sim::SimMessage&) override {}
    void exactColumns(const std::vector<sim::SimExactType>& types) override {
        if (!seenColumns_)
            exactTypes_ = types;
    }
    void columns(const std::vector<std::string>& names,
                 const std::vector<sim::SimValue::Kind>&) override {
        if (seenColumns_)
            return;
        seenColumns_ = inResult_ = true;
        for (const std::string& name : names)
            names_.append(textOf(name));
    }
    void row(std::vector<sim::SimValue>& values) override {
        if (inResult_)
            rows_.push_back(std::move(values));
    }
    void statementEnd(const sim::SimStatementEnd&) override { inResult_ = false; }

    bool seenColumns() const { return seenColumns_; }
    bool inResult() const { return inResult_; }
    const QStringList& names() const { return names_; }
    // numeric(p,s) shapes of the first result's columns; empty when it has none.
    const std::vector<sim::SimExactType>& exactTypes() const { return exactTypes_; }
    std::deque<std::vector<sim::SimValue>>& rows() { return rows_; }

private:
    bool seenColumns_ = false;
    bool inResult_ = false;
    QStringList names_;
    std::vector<sim::SimExactType> exactTypes_;
    std::deque<std::vector<sim::SimValue>> rows_;
};

class Discard final : public sim::SimBatchConsumer {
public:
    void message(const sim::SimMessage&) override {}
    void columns(const std::vector<std::string>&,
                 const std::vector<sim::SimValue::Kind>&) override {}
    void row(std::vector<sim::SimValue>&) override {}
    void statementEnd(const sim::SimStatementEnd&) override {}
};

// Runs a batch's statements to their end, keeping nothing, and throws the
// error that stopped it.
void runToEnd(sim::SimBatch& batch) {
    Discard discard;
    while (batch.advance(discard)) {
    }
    if (batch.end().error)
        throw serverError(*batch.end().error);
}

// The first result with columns, read from the engine as the client asks for
// rows. Its first rows are read before the cursor is handed out, so a result
// that fits in them behaves as if the batch had run whole: the statements
// after it have run, and an error among them is thrown by the open.
class SimCursor : public Cursor {
public:
    static constexpr std::size_t kRowsReadFirst = 100;

    SimCursor(std::unique_ptr<sim::SimBatch> batch, FirstResultReader reader)
        : batch_(std::move(batch)), reader_(std::move(reader)) {
        while (reader_.inResult() && reader_.rows().size() < kRowsReadFirst && !ended_)
            readMore();
        if (!reader_.inResult())
            finishBatch();
    }

    ~SimCursor() override {
        // The statements after the result run as they would have, had it been read to its end.
        try {
            batch_->dropResult();
            if (!ended_)
                runToEnd(*batch_);
        } catch (const std::exception&) {
            // A cursor that goes away has no one to report to.
        }
    }

    QStringList columnNames() const override { return reader_.names(); }

    bool fetch() override {
        row_.clear();
        while (reader_.rows().empty() && reader_.inResult() && !ended_)
            readMore();
        if (reader_.rows().empty()) {
            finishBatch();
            return false;
        }
        const std::vector<sim::SimExactType>& exact = reader_.exactTypes();
        const std::vector<sim::SimValue>& cells = reader_.rows().front();
        for (std::size_t c = 0; c < cells.size(); ++c)
            row_.push_back(toValue(cells[c], c < exact.size() ? exact[c] : sim::SimExactType{}));
        reader_.rows().pop_front();
        return true;
    }

    const Value& value(int column) const override { return row_.at(column); }

private:
    void readMore() {
        if (!batch_->advance(reader_)) {
            ended_ = true;
            if (batch_->end().error)
                throw serverError(*batch_->end().error);
        }
    }
    void finishBatch() {
        if (ended_)
            return;
        ended_ = true;
        runToEnd(*batch_);
    }

    std::unique_ptr<sim::SimBatch> batch_;
    FirstResultReader reader_;
    bool ended_ = false;
    std::vector<Value> row_;
};

class SimDriver : public Driver {
public:
    explicit SimDriver(std::unique_ptr<sim::SimSession> session) : session_(std::move(session)) {}

    std::unique_ptr<Cursor> open(const QString& batch) override {
        std::unique_ptr<sim::SimBatch> running = start(batch);
        FirstResultReader reader;
        while (!reader.seenColumns() && running->advance(reader)) {
        }
        if (!reader.seenColumns()) {
            if (running->end().error)
                throw serverError(*running->end().error);
            throw DbError(noResultSetText());
        }
        return std::make_unique<SimCursor>(std::move(running), std::move(reader));
    }

    void execute(const QString& batch) override { runToEnd(*start(batch)); }

private:
    std::unique_ptr<sim::SimBatch> start(const QString& batch) {
        try {
            return session_->start(batch.toStdString());
        } catch (const std::exception& failure) {
            throw DbError(textOf(failure.what()));
        }
    }

    std::unique_ptr<sim::SimSession> session_;
};

} // namespace

std::unique_ptr<Driver> connectSimulator(const ConnectionSettings& settings) {
    try {
        return std::make_unique<SimDriver>(sim::SimSession::open(settings.dataSource.toStdString(),
                                                                 settings.userId.toStdString(),
                                                                 settings.password.toStdString()));
    } catch (const std::exception& failure) {
        throw DbError(textOf(failure.what()));
    }
}

} // namespace db
