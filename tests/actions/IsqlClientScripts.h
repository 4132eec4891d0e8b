#pragma once

#include <QFile>
#include <QString>

// Small shell programs that stand in for an isql client that behaves in one
// particular way. Each reads the output file's name after "-o".
namespace clients {

inline constexpr char kFindOutput[] = "out=; prev=\n"
                                      "for a in \"$@\"; do\n"
                                      "  [ \"$prev\" = -o ] && out=$a; prev=$a\n"
                                      "done\n";

// Prints the plan text it was "asked" for.
inline constexpr char kAnswers[] = "printf 'plan of the process\\r\\n' > \"$out\"\n";
// Prints each argument it got in brackets, then its working directory.
inline constexpr char kEchoesArguments[] = "for a in \"$@\"; do printf '[%s]\\r\\n' \"$a\"; done "
                                           "> \"$out\"\n"
                                           "printf 'cwd [%s]\\r\\n' \"$(pwd)\" >> \"$out\"\n";
inline constexpr char kWritesNothing[] = "exit 0\n";
// Starts its answer, then never ends.
inline constexpr char kHangs[] = "printf 'half an answer\\r\\n' > \"$out\"\nexec sleep 60\n";

// Writes the program into `path`, executable, and returns the path.
QString writeClient(const QString& path, const char* body);

} // namespace clients
