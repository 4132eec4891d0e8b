/*
 * Parses the collector's command line into CollectorOptions, reporting the first problem as text
 * in error rather than throwing. OptionReader walks the words after the program name, and each
 * option that takes a value consumes the next word through value, or through number when it must
 * be a whole number. A help flag anywhere short-circuits all other checks. Once every word is
 * read, the SQL file and the server are required. isCollectorCommand decides from the same words
 * whether the collector runs at all, and collectorUsage gives the text printed for help or after
 * an error.
 */
#include "collect/CollectorOptions.h"

#include <limits>

namespace collect {

namespace {

// The longest interval whose milliseconds still fit in 32 bits.
constexpr int kLongestIntervalSeconds = std::numeric_limits<int>::max() / 1000;

// A whole number from 1 to `highest`, or nothing.
std::optional<int> positiveNumber(const QString& text, int highest) {
    bool ok = false;
    // Base 10 only, so "15s", "0x10", an empty word or a value beyond int all fail; "0" and "-3"
    // fail the range check.
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 1 || value > highest)
        return std::nullopt;
    return value;
}

// Reads the options one by one; each that takes a value reads the next word.
class OptionReader {
public:
    explicit OptionReader(const QStringList& arguments) : arguments_(arguments) {}

    CollectorOptions read() {
        // Asking for help is understood wherever it stands, even as another option's value.
        options_.help = arguments_.contains(QStringLiteral("--help")) ||
                        arguments_.contains(QStringLiteral("-h"));
        if (options_.help)
            return options_;
        // Starts after the program name and stops at the first error, so error holds the first
        // problem; i_ is a member so value() can step past a consumed word.
        for (i_ = 1; i_ < arguments_.size() && options_.error.isEmpty(); ++i_)
            readOne(arguments_[i_]);
        if (options_.error.isEmpty())
            requireTheEssentials();
        return options_;
    }

private:
    void readOne(const QString& arg) {
        // A later option overrides an earlier one: "--odbc --oledb" leaves odbc false, and a
        // repeated --server keeps the last name.
        if (arg == QStringLiteral("--odbc"))
            options_.odbc = true;
        else if (arg == QStringLiteral("--oledb"))
            options_.odbc = false;
        else if (arg == QStringLiteral("--collect"))
            value(arg, options_.sqlFile);
        else if (arg == QStringLiteral("--server"))
            value(arg, options_.server);
        else if (arg == QStringLiteral("--user"))
            value(arg, options_.user);
        else if (arg == QStringLiteral("--out"))
            value(arg, options_.out);
        else if (arg == QStringLiteral("--delimiter"))
            value(arg, options_.delimiter);
        else if (arg == QStringLiteral("--password-file"))
            value(arg, options_.passwordFile);
        else if (arg == QStringLiteral("--interval"))
            number(arg, kLongestIntervalSeconds, [this](int n) { options_.intervalSeconds = n; });
        else if (arg == QStringLiteral("--count"))
            number(arg, std::numeric_limits<int>::max(), [this](int n) { options_.count = n; });
        else if (arg == QStringLiteral("--password") ||
                 arg.startsWith(QStringLiteral("--password=")))
            options_.error = QStringLiteral("a password is never given on the command line (it "
                                            "would show in the process list); set "
                                            "FARROWDALE_PASSWORD or use --password-file");
        else
            options_.error = QStringLiteral("unknown option: ") + arg;
    }

    // The next word is taken whatever it is, so "--server --user" sets server to "--user"; the
    // loop's ++i_ then steps past it.
    void value(const QString& option, QString& into) {
        if (i_ + 1 >= arguments_.size()) {
            options_.error = option + QStringLiteral(" needs a value");
            return;
        }
        into = arguments_[++i_];
    }

    // E.g. "--interval 0" sets error to "--interval needs a whole number from 1 to 2147483, not
    // "0"".
    template <typename Set> void number(const QString& option, int highest, Set set) {
        QString text;
        value(option, text);
        if (!options_.error.isEmpty())
            return;
        if (const std::optional<int> n = positiveNumber(text, highest))
            set(*n);
        else
            options_.error = option + QStringLiteral(" needs a whole number from 1 to ") +
                             QString::number(highest) + QStringLiteral(", not \"") + text +
                             QStringLiteral("\"");
    }

    // Only reached without an earlier error; a missing SQL file is reported before a missing
    // server.
    void requireTheEssentials() {
        if (options_.sqlFile.isEmpty())
            options_.error = QStringLiteral("--collect needs the SQL file to run");
        else if (options_.server.isEmpty())
            options_.error = QStringLiteral("--server is required with --collect");
    }

    const QStringList& arguments_;
    qsizetype i_ = 1;
    CollectorOptions options_;
};

} // namespace

bool isCollectorCommand(const QStringList& arguments) {
    // The program name is skipped; "--collect" anywhere after it counts, even as another option's
    // value.
    return arguments.mid(1).contains(QStringLiteral("--collect"));
}

CollectorOptions parseCollectorOptions(const QStringList& arguments) {
    return OptionReader(arguments).read();
}

QString collectorUsage() {
    return QStringLiteral(
        "Usage: farrowdale --collect FILE.sql --server NAME [--user U] [--odbc | --oledb]\n"
        "                  [--interval SECONDS] [--count N] [--out RESULTS] [--delimiter D]\n"
        "                  [--password-file FILE]\n"
        "Runs FILE.sql every interval, as Execute with \"Sum Results\" and \"One Title\"\n"
        "would, and appends the rows to RESULTS as \"Auto Save\" does; no window.\n"
        "  --server NAME         ODBC data source, ASE server name, or sim:NAME\n"
        "  --user U              login name (sa)\n"
        "  --odbc, --oledb       connect through an ODBC data source (the default) or\n"
        "                        to the ASE server by name\n"
        "  --interval SECONDS    time from one sample to the next (15)\n"
        "  --count N             stop after N samples (default: run until stopped)\n"
        "  --out RESULTS         results file, appended to (default: standard output)\n"
        "  --delimiter D         field delimiter (^); blanks only give \",\"\n"
        "  --password-file FILE  read the password from FILE, which only its owner may\n"
        "                        read; otherwise it comes from FARROWDALE_PASSWORD\n"
        "SIGTERM, SIGINT or the exit marker end it after the current sample.\n");
}

} // namespace collect
