#pragma once

#include <QString>
#include <QStringList>

// The template file: a sequence of blocks, each one SQL window commented out
// between a "/*" line and a "*/" line, so the whole file runs as nothing.
namespace compose {

QStringList templateBlock(const QStringList& sqlLines);

// Adds one block at the end of the template file, creating it when missing,
// each line ending in CR LF. The block is written in the encoding the file
// already has (a new or empty file gets UTF-8 without a mark), so a template
// that a Replace wrote as UTF-16 stays readable as a whole. Throws on failure;
// lines that reached the file before the failure stay there.
void appendTemplateBlock(const QString& templateFile, const QStringList& sqlLines);

} // namespace compose
