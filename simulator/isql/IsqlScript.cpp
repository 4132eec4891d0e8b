/*
 * Cuts a script into batches line by line. Each line loses a trailing carriage return. A line that
 * equals the terminator once trimmed closes the current batch. Any other line is appended along
 * with a newline. Batches holding only whitespace are dropped.
 */
#include "simulator/isql/IsqlScript.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>

namespace isql {

namespace {

std::string trimmed(const std::string& line) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(line.begin(), line.end(), blank);
    // base() of the reverse iterator points one past the last non-blank character. For an
    // all-blank line, first is end and last is begin, so the empty string is returned.
    const auto last = std::find_if_not(line.rbegin(), line.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

bool sameWord(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool hasText(const std::string& batch) {
    return !trimmed(batch).empty();
}

} // namespace

std::vector<std::string> splitBatches(const std::string& script, const std::string& terminator) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::vector<std::string> batches;
    std::istringstream lines(
        script.starts_with(kByteOrderMark) ? script.substr(kByteOrderMark.size()) : script);
    std::string line;
    std::string batch;
    while (std::getline(lines, line)) {
        // Strips the carriage return of CRLF files so that a "GO\r" line still matches.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // For "select 1\r\n  go \r\nselect 2" the result is "select 1\n" and "select 2\n": the
        // last line gets its newline too.
        if (sameWord(trimmed(line), terminator)) {
            if (hasText(batch))
                batches.push_back(batch);
            batch.clear();
            continue;
        }
        batch += line;
        batch += '\n';
    }
    // A script that does not end with the terminator still runs its last batch.
    if (hasText(batch))
        batches.push_back(batch);
    return batches;
}

} // namespace isql
