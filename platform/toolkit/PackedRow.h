#pragma once

#include <QStringView>
#include <cstdint>
#include <span>
#include <string_view>

// One grid row's cells packed as UTF-8 (CellUtf8.h) in a single block: the cells'
// bytes one after another with a separator byte between two cells, and where
// each cell ends beside them. A results-file line is then the row's bytes copied
// once with the separators overwritten. Cells from cellCount() on are empty, so a
// row never written takes no block at all and a wider grid costs nothing.
namespace toolkit {

class PackedRow {
public:
    // Lies between two cells' bytes. Not above U+0020, so a row holds only blanks
    // and control characters exactly when none of its bytes is above U+0020.
    static constexpr char kSeparator = '\0';

    PackedRow() = default;
    PackedRow(PackedRow&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    PackedRow& operator=(PackedRow&& other) noexcept;
    PackedRow(const PackedRow&) = delete;
    PackedRow& operator=(const PackedRow&) = delete;
    ~PackedRow();

    // Read for every cell shown and every line saved, so kept inline.
    int cellCount() const { return block_ ? int(block_->cells) : 0; }
    std::string_view cell(int col) const {
        if (col < 0 || col >= cellCount())
            return {};
        const std::uint32_t start = col == 0 ? 0 : endsData()[col - 1] + 1;
        return {bytesData() + start, endsData()[col] - start};
    }
    // Every cell's bytes, a separator between two cells.
    std::string_view bytes() const {
        return block_ ? std::string_view(bytesData(), block_->used) : std::string_view();
    }
    // Where each of the cellCount() cells ends in bytes().
    std::span<const std::uint32_t> ends() const {
        return {block_ ? endsData() : nullptr, std::size_t(cellCount())};
    }
    // Whether a cell may hold a lone surrogate, so that its bytes need the exact reader.
    bool mayHoldLoneSurrogate() const { return block_ && block_->loneSurrogate; }
    // No byte above U+0020 (an empty row included).
    bool blank() const {
        for (const char byte : bytes())
            if (static_cast<unsigned char>(byte) > ' ')
                return false;
        return true;
    }

    // Replaces one cell with bytes from encodeCellUtf8. A row's first block makes
    // room for the ends of `cellsHint` cells, so that filling it needs no other.
    void setCell(int col, std::string_view utf8, bool loneSurrogate, int cellsHint);
    // Adds a cell after the last one, as a row is built from a result.
    void appendCell(QStringView text);
    // The same for bytes that are UTF-8 already and hold no lone surrogate.
    void appendUtf8Cell(std::string_view utf8);
    // Empties every cell and keeps the block for the next row built in it.
    void clear();
    // Empties the cells from `cols` on.
    void truncate(int cols);
    // Takes cell `from` out and puts it back at `to`, those between shifting by one.
    void moveCell(int from, int to);
    // Writes the cells of `leading` over this row's first cells; the later cells
    // keep their text. The new block is no larger than it must be.
    void overwriteLeading(const PackedRow& leading);

private:
    // The block: this header, the ends of cellCapacity cells, then byteCapacity bytes.
    struct Header {
        std::uint32_t cells;
        std::uint32_t cellCapacity;
        std::uint32_t used;
        std::uint32_t byteCapacity;
        bool loneSurrogate;
    };
    std::uint32_t* endsData() const { return reinterpret_cast<std::uint32_t*>(block_ + 1); }
    char* bytesData() const { return reinterpret_cast<char*>(endsData() + block_->cellCapacity); }
    // Makes room for `cells` ends and `byteCount` bytes, keeping what is there.
    void reserve(std::size_t cells, std::size_t byteCount);
    void appendRaw(std::string_view utf8, bool loneSurrogate);

    Header* block_ = nullptr;
};

} // namespace toolkit
