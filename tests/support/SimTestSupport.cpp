/*
 * Runs batches on a simulated session and turns unexpected outcomes into gtest failures while
 * still returning a value, so a test keeps going and reports every mismatch.
 */
#include "tests/support/SimTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace simtest {

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "simtest-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX of pattern in place and creates that directory.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch directory");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // Removal errors are swallowed so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<sim::SimSession> openPrivate(const ManualClock& clock) {
    return sim::SimSession::open("sim::memory:", "sa", "", clock.clock());
}

std::vector<sim::SimResult> run(sim::SimSession& session, const std::string& batch) {
    sim::SimBatchOutcome outcome = session.execute(batch);
    // The streamed message, which dereferences outcome.error, is evaluated only when the
    // expectation fails, that is, only when an error is present.
    EXPECT_FALSE(outcome.error) << batch << "\n-> " << outcome.error->message().number << ": "
                                << outcome.error->message().text;
    // Results are returned even after an error, holding whatever the batch produced.
    return std::move(outcome.results);
}

sim::SimResult query(sim::SimSession& session, const std::string& batch) {
    for (sim::SimResult& result : run(session, batch))
        if (!result.columns.empty())
            return std::move(result);
    // An empty result is returned after reporting, so a caller that indexes its columns must check
    // first.
    ADD_FAILURE() << "no result with columns: " << batch;
    return {};
}

sim::SimMessage failure(sim::SimSession& session, const std::string& batch) {
    const sim::SimBatchOutcome outcome = session.execute(batch);
    if (!outcome.error) {
        ADD_FAILURE() << "expected an error: " << batch;
        return {};
    }
    return outcome.error->message();
}

std::string programText(const std::vector<std::string>& lines) {
    std::string text = "/**/";
    for (const std::string& line : lines)
        text += "\r\n" + line;
    return text;
}

int columnIndex(const sim::SimResult& result, const std::string& name) {
    for (std::size_t i = 0; i < result.columns.size(); ++i)
        if (result.columns[i] == name)
            return int(i);
    ADD_FAILURE() << "no column " << name;
    // Returns 0 after reporting, so a missing column quietly reads the first column.
    return 0;
}

std::string textOf(const sim::SimValue& value) {
    switch (value.kind) {
    case sim::SimValue::Kind::Integer:
        return std::to_string(value.integer);
    case sim::SimValue::Kind::Null:
        return "NULL";
    // Every kind except Integer and Null is shown through its text field.
    default:
        return value.text;
    }
}

} // namespace simtest
