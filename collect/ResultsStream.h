#pragma once

#include <QString>
#include <optional>

namespace toolkit {
class StringGrid;
}

namespace collect {

// Where the collector's rows go: appended to the results file exactly as "Auto
// Save" appends them (exec::appendResultsRows: the delimiter rule, CR LF,
// blank rows skipped, a write that fails part way cut back to the last whole
// row), or written the same way to standard output when no file is named.
class ResultsStream {
public:
    // `delimiter` as the save uses it, already through exec::delimiterFromSeparator.
    ResultsStream(const QString& fileName, const QString& delimiter);

    struct Outcome {
        int nextRow = 0;              // the first grid row not in the file
        std::optional<QString> error; // why the rest was not written
    };
    // Writes grid rows fromRow.. to the end.
    Outcome append(const toolkit::StringGrid& grid, int fromRow) const;

    QString target() const; // the file name, or "standard output"

private:
    Outcome appendToFile(const toolkit::StringGrid& grid, int fromRow) const;
    Outcome writeToStandardOutput(const toolkit::StringGrid& grid, int fromRow) const;

    QString fileName_;
    QString delimiter_;
};

} // namespace collect
