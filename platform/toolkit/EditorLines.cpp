/*
 * Gives line-by-line access to a QPlainTextEdit's document, where each text block is one line. An
 * empty last block is not counted, so a text ending in a line break has no extra line. Add and
 * SetLines write an extra break after a final empty line so that the line survives that rule.
 * Loading and saving go through loadTextFile and saveTextFile. The loaded encoding is stored as a
 * dynamic property on the editor, so a later save reuses it.
 */
#include "platform/toolkit/EditorLines.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <stdexcept>

namespace toolkit {

namespace {
constexpr char kEncodingProperty[] = "toolkitTextEncoding";
}

int EditorLines::Count() const {
    const QTextDocument* doc = editor_->document();
    const int blocks = doc->blockCount();
    // "a\nb\n" has blocks "a", "b" and "", so Count is 2; an empty document has one empty block
    // and counts 0.
    return doc->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

QString EditorLines::Line(int index) const {
    // An index past the end finds an invalid block, whose text is empty.
    return editor_->document()->findBlockByNumber(index).text().left(kMaxLineLength);
}

QStringList EditorLines::Lines() const {
    QStringList lines;
    const int count = Count();
    for (int i = 0; i < count; ++i)
        lines.append(editor_->document()->findBlockByNumber(i).text());
    return lines;
}

void EditorLines::Add(const QString& line) {
    QTextCursor cursor(editor_->document());
    cursor.movePosition(QTextCursor::End);
    // Adding "b" to "a" inserts "\nb"; adding it to "a\n", whose last block is empty, inserts just
    // "b".
    const bool lastLineHoldsText = !editor_->document()->lastBlock().text().isEmpty();
    // An empty line needs a line break after it, or it would read as the final empty line
    // that Count leaves out.
    cursor.insertText((lastLineHoldsText ? QStringLiteral("\n") : QString()) + line +
                      (line.isEmpty() ? QStringLiteral("\n") : QString()));
}

void EditorLines::Clear() {
    // Clearing leaves the encoding property in place, so a later save keeps the last load's
    // encoding.
    editor_->clear();
}

void EditorLines::SetLines(const QStringList& lines) {
    // {"a", ""} becomes "a\n\n", which Count reads as 2 lines; without the extra break it would
    // read as 1.
    const bool endsEmpty = !lines.isEmpty() && lines.last().isEmpty();
    editor_->setPlainText(lines.join(u'\n') + (endsEmpty ? QStringLiteral("\n") : QString()));
}

QString EditorLines::SelectedText() const {
    // Qt marks block breaks in a selection with U+2029, which is turned back into '\n' here.
    return editor_->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void EditorLines::LoadFromFile(const QString& path) {
    const TextFileContent content = loadTextFile(path);
    // A NUL never occurs in text: the file is binary, and loading it would only
    // replace the user's text with noise.
    for (const QString& line : content.lines)
        if (line.contains(QChar(0)))
            throw std::runtime_error(
                QStringLiteral("Cannot load file \"%1\". It holds binary data, not text.")
                    .arg(QDir::toNativeSeparators(path))
                    .toStdString());
    // The NUL check runs before this, so a rejected file leaves the editor's text unchanged.
    SetLines(content.lines);
    editor_->setProperty(kEncodingProperty, int(content.encoding));
}

void EditorLines::SaveToFile(const QString& path) const {
    const QVariant loaded = editor_->property(kEncodingProperty);
    // An editor that never loaded a file saves as UTF-8.
    saveTextFile(path, Lines(),
                 loaded.isValid() ? TextEncoding(loaded.toInt()) : TextEncoding::Utf8);
}

} // namespace toolkit
