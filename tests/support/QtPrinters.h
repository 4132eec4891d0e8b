#pragma once

// Test failures show Qt texts as text. Every test file that compares texts
// must see this declaration, or programs end up with two printers for QString.

#include <QString>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
