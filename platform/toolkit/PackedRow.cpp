/*
 * Keeps one row's cells in a single malloc'd block: a Header, then an array of uint32 cell ends,
 * then the cells' UTF-8 bytes joined by kSeparator. Each method that adds bytes first calls
 * reserve, which may move the block, and only afterwards takes pointers into it. Appends write
 * after the last cell, while setCell shifts the later bytes and ends in place. moveCell and
 * overwriteLeading build a fresh row and move it over this one. No write lowers the lone-surrogate
 * flag; only clear resets it.
 */
#include "platform/toolkit/PackedRow.h"

#include "platform/toolkit/CellUtf8.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace toolkit {

PackedRow& PackedRow::operator=(PackedRow&& other) noexcept {
    if (this != &other) {
        std::free(block_);
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

PackedRow::~PackedRow() {
    std::free(block_);
}

void PackedRow::reserve(std::size_t cells, std::size_t byteCount) {
    // Ends and used are uint32 offsets, so a byte count beyond their range cannot be held.
    if (byteCount > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("A grid row cannot hold 4 GiB of text.");
    if (block_ && block_->cellCapacity >= cells && block_->byteCapacity >= byteCount)
        return;
    // Room grows by half again, so a row built cell by cell is copied a few times only.
    std::size_t cellCapacity = cells;
    std::size_t byteCapacity = byteCount;
    if (block_) {
        cellCapacity = std::max<std::size_t>(cells, block_->cellCapacity);
        if (byteCount > block_->byteCapacity)
            byteCapacity = std::min<std::size_t>(
                std::max<std::size_t>(byteCount, block_->byteCapacity + block_->byteCapacity / 2),
                std::numeric_limits<std::uint32_t>::max());
        else
            byteCapacity = block_->byteCapacity;
        if (cells > block_->cellCapacity)
            cellCapacity = std::max<std::size_t>(cells, std::size_t(block_->cellCapacity) * 2);
    }
    void* memory =
        std::malloc(sizeof(Header) + cellCapacity * sizeof(std::uint32_t) + byteCapacity);
    if (!memory)
        throw std::bad_alloc();
    auto* grown =
        new (memory) Header{0, std::uint32_t(cellCapacity), 0, std::uint32_t(byteCapacity), false};
    if (block_) {
        grown->cells = block_->cells;
        grown->used = block_->used;
        grown->loneSurrogate = block_->loneSurrogate;
        // Ends and bytes are copied apart because the bytes' offset in the new block follows the
        // new cellCapacity. endsData and bytesData still read the old block here, which is why it
        // is freed and replaced only afterwards.
        std::memcpy(grown + 1, endsData(), block_->cells * sizeof(std::uint32_t));
        std::memcpy(
            reinterpret_cast<char*>(reinterpret_cast<std::uint32_t*>(grown + 1) + cellCapacity),
            bytesData(), block_->used);
        std::free(block_);
    }
    block_ = grown;
}

void PackedRow::appendRaw(std::string_view utf8, bool loneSurrogate) {
    const std::size_t cells = std::size_t(cellCount());
    const std::size_t used = bytes().size();
    // Reserve before taking any pointer, since it may move the block. E.g. cells "ab","c" (bytes
    // "ab\0c", ends 2,4) plus "xy" put a separator at 4, and the new cell ends at 7.
    reserve(cells + 1, used + (cells > 0 ? 1 : 0) + utf8.size());
    char* at = bytesData() + used;
    if (cells > 0)
        *at++ = kSeparator;
    if (!utf8.empty())
        std::memcpy(at, utf8.data(), utf8.size());
    at += utf8.size();
    endsData()[cells] = std::uint32_t(at - bytesData());
    block_->used = endsData()[cells];
    block_->cells = std::uint32_t(cells + 1);
    block_->loneSurrogate = block_->loneSurrogate || loneSurrogate;
}

void PackedRow::appendUtf8Cell(std::string_view utf8) {
    appendRaw(utf8, false);
}

void PackedRow::appendCell(QStringView text) {
    const std::size_t cells = std::size_t(cellCount());
    const std::size_t used = bytes().size();
    // A bound: each UTF-16 unit may take kMaxUtf8BytesPerUnit bytes, and the real used count comes
    // from where encoding stopped.
    reserve(cells + 1, used + 1 + std::size_t(text.size()) * kMaxUtf8BytesPerUnit);
    char* at = bytesData() + used;
    if (cells > 0)
        *at++ = kSeparator;
    at = encodeCellUtf8(text, at, block_->loneSurrogate);
    endsData()[cells] = std::uint32_t(at - bytesData());
    block_->used = endsData()[cells];
    block_->cells = std::uint32_t(cells + 1);
}

void PackedRow::setCell(int col, std::string_view utf8, bool loneSurrogate, int cellsHint) {
    const int cells = cellCount();
    if (col >= cells) {
        // A cell past cellCount() already reads as empty, so writing an empty one changes nothing.
        if (utf8.empty())
            return;
        // The empty cells up to col are only their separators.
        reserve(std::size_t(std::max(col + 1, cellsHint)),
                bytes().size() + std::size_t(col - cells) + 1 + utf8.size());
        // One reserve covers every cell appended below, and cellsHint makes room for the row's
        // later columns too. E.g. cells "ab","c" with col 4 set to "xy": two empty cells end at 5
        // and 6, and "xy" ends at 9, the 9 bytes reserved.
        for (int c = cells; c < col; ++c)
            appendRaw({}, false);
        appendRaw(utf8, loneSurrogate);
        return;
    }
    // In place: e.g. ends 2,4,7 over "ab\0c\0de" with col 1 set to "xyz" give start 3, oldEnd 4,
    // delta 2; the tail "\0de" moves to 6 and the ends become 2,6,9.
    const std::uint32_t start = col == 0 ? 0 : endsData()[col - 1] + 1;
    const std::uint32_t oldEnd = endsData()[col];
    const std::size_t used = block_->used;
    const std::ptrdiff_t delta = std::ptrdiff_t(utf8.size()) - std::ptrdiff_t(oldEnd - start);
    if (delta > 0)
        reserve(std::size_t(cells), used + std::size_t(delta));
    // Taken after reserve, which may have moved the block; memmove because the tail's old and new
    // places can overlap.
    char* const all = bytesData();
    std::memmove(all + start + utf8.size(), all + oldEnd, used - oldEnd);
    if (!utf8.empty())
        std::memcpy(all + start, utf8.data(), utf8.size());
    std::uint32_t* const cellEnds = endsData();
    for (int c = col; c < cells; ++c)
        cellEnds[c] = std::uint32_t(std::ptrdiff_t(cellEnds[c]) + delta);
    block_->used = std::uint32_t(std::ptrdiff_t(used) + delta);
    block_->loneSurrogate = block_->loneSurrogate || loneSurrogate;
}

void PackedRow::clear() {
    if (block_) {
        block_->cells = 0;
        block_->used = 0;
        block_->loneSurrogate = false;
    }
}

void PackedRow::truncate(int cols) {
    if (cols >= cellCount())
        return;
    // A negative count empties the whole row; used drops to the end of the last kept cell, and the
    // later bytes stay as spare room.
    block_->cells = std::uint32_t(std::max(cols, 0));
    block_->used = block_->cells == 0 ? 0 : endsData()[block_->cells - 1];
}

void PackedRow::moveCell(int from, int to) {
    const int cells = cellCount();
    if (from == to || (from >= cells && to >= cells))
        return;
    // A move to or from a column past the last cell widens the row with empty cells, read through
    // cell(). E.g. a,b,c,d with from 1 and to 3 becomes a,c,d,b.
    const int count = std::max(cells, std::max(from, to) + 1);
    PackedRow moved;
    moved.reserve(std::size_t(count), bytes().size() + std::size_t(count - cells));
    for (int c = 0; c < count; ++c) {
        int source = c;
        if (c == to)
            source = from;
        else if (from < to && c >= from && c < to)
            source = c + 1;
        else if (from > to && c > to && c <= from)
            source = c - 1;
        moved.appendRaw(cell(source), false);
    }
    // appendRaw was given false for every cell, so the old row's flag is carried over whole.
    moved.block_->loneSurrogate = block_->loneSurrogate;
    *this = std::move(moved);
}

void PackedRow::overwriteLeading(const PackedRow& leading) {
    const int written = leading.cellCount();
    const int cells = cellCount();
    if (written == 0)
        return;
    const std::string_view head = leading.bytes();
    // The later cells, from the first one past `written`, separators included.
    const std::string_view tail =
        cells > written ? bytes().substr(endsData()[written - 1] + 1) : std::string_view();
    // E.g. this row "a\0bb\0ccc" (ends 1,4,8) under leading "xyz\0w" (ends 3,5): tail is "ccc",
    // the shift is 5 + 1 - 5 = 1, and the merged "xyz\0w\0ccc" has ends 3,5,9. A row with no more
    // cells than leading becomes leading's cells alone.
    PackedRow merged;
    merged.reserve(std::size_t(std::max(cells, written)),
                   head.size() + (cells > written ? 1 + tail.size() : 0));
    // Built by hand: one copy of each part instead of one append per cell.
    Header& header = *merged.block_;
    char* const all = merged.bytesData();
    std::uint32_t* const cellEnds = merged.endsData();
    std::memcpy(all, head.data(), head.size());
    std::memcpy(cellEnds, leading.endsData(), std::size_t(written) * sizeof(std::uint32_t));
    header.cells = std::uint32_t(written);
    header.used = std::uint32_t(head.size());
    if (cells > written) {
        all[head.size()] = kSeparator;
        std::memcpy(all + head.size() + 1, tail.data(), tail.size());
        const std::ptrdiff_t shift =
            std::ptrdiff_t(head.size()) + 1 - std::ptrdiff_t(endsData()[written - 1] + 1);
        for (int c = written; c < cells; ++c)
            cellEnds[c] = std::uint32_t(std::ptrdiff_t(endsData()[c]) + shift);
        header.cells = std::uint32_t(cells);
        header.used = std::uint32_t(head.size() + 1 + tail.size());
    }
    header.loneSurrogate = leading.mayHoldLoneSurrogate() || mayHoldLoneSurrogate();
    *this = std::move(merged);
}

} // namespace toolkit
