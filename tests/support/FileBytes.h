#pragma once

#include <QByteArray>
#include <QString>

// Files as bytes, for tests that check what a program wrote or plant what it reads.

// The file's bytes as they stand on disk; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

// Writes a file of exactly these bytes; throws when it cannot, which fails the test.
void writeFileBytes(const QString& path, const QByteArray& bytes);
