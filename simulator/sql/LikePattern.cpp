/*
 * Matches LIKE patterns character by character. Both texts are decoded from UTF-8, and the pattern
 * is compiled into elements: a literal, any one character, any run, or a character set. A single
 * forward scan then matches the text against the elements and backs up only to the latest any-run
 * element. The escape character is applied while compiling, so an escaped "%", "_" or "[" becomes
 * a plain literal.
 */
#include "simulator/sql/LikePattern.h"

#include <utility>
#include <vector>

namespace sim {

namespace {

// Decodes UTF-8, reading a malformed byte as the character of its own value.
std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // Masks off the length marker bits and keeps 5, 4 or 3 payload bits. For example "é" is C3
        // A9: 0xC3 & 0x1F gives 3, then (3 << 6) | 0x29 gives 0xE9.
        char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
        // A sequence cut off by the end of the text counts as malformed.
        bool wellFormed = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; wellFormed && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            wellFormed = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        // A malformed lead byte advances by one byte only, so the bytes after it are decoded
        // afresh.
        if (!wellFormed) {
            out.push_back(lead);
            ++i;
            continue;
        }
        out.push_back(value);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

struct Element {
    enum class Kind { Literal, AnyOne, AnyRun, Set };
    Kind kind = Kind::Literal;
    char32_t literal = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;

    bool matches(char32_t c) const {
        switch (kind) {
        case Kind::Literal:
            return c == literal;
        case Kind::AnyOne:
            return true;
        case Kind::AnyRun:
            // A run never matches a single character; likeMatches handles runs before it calls
            // matches.
            return false;
        case Kind::Set:
            break;
        }
        bool inSet = false;
        for (const auto& [low, high] : ranges)
            inSet = inSet || (c >= low && c <= high);
        // Negation flips membership, so "[^a-c]" matches any character outside a..c. An empty set
        // "[]" matches nothing, and "[^]" matches anything.
        return inSet != negated;
    }
};

// Reads "[...]" starting at position i (on the "["); returns false when the
// bracket is never closed, and the "[" then stands for itself.
bool readSet(const std::vector<char32_t>& pattern, std::size_t& i, Element& out) {
    std::size_t j = i + 1;
    out.kind = Element::Kind::Set;
    if (j < pattern.size() && pattern[j] == U'^') {
        out.negated = true;
        ++j;
    }
    for (; j < pattern.size() && pattern[j] != U']'; ++j) {
        // A "-" between two characters makes a range, but just before "]" it is literal, so "[a-]"
        // holds 'a' and '-'.
        if (j + 2 < pattern.size() && pattern[j + 1] == U'-' && pattern[j + 2] != U']') {
            out.ranges.emplace_back(pattern[j], pattern[j + 2]);
            j += 2;
        } else {
            out.ranges.emplace_back(pattern[j], pattern[j]);
        }
    }
    // i stays on the "[" so the caller can read it as a literal; on success i rests on the "]" and
    // the caller's loop steps past it.
    if (j >= pattern.size())
        return false;
    i = j;
    return true;
}

std::vector<Element> compile(std::string_view text, std::optional<char32_t> escape) {
    const std::vector<char32_t> pattern = decode(text);
    std::vector<Element> elements;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        Element element;
        const char32_t c = pattern[i];
        // An escape character at the very end has nothing to escape, so it is read as an ordinary
        // pattern character.
        if (escape && c == *escape && i + 1 < pattern.size()) {
            element.literal = pattern[++i];
        } else if (c == U'%') {
            element.kind = Element::Kind::AnyRun;
            if (!elements.empty() && elements.back().kind == Element::Kind::AnyRun)
                continue;
        } else if (c == U'_') {
            element.kind = Element::Kind::AnyOne;
        } else if (c != U'[' || !readSet(pattern, i, element)) {
            // readSet may have filled in set fields before it failed, so the element is reset
            // before it becomes a literal "[".
            element = Element{};
            element.literal = c;
        }
        elements.push_back(std::move(element));
    }
    return elements;
}

} // namespace

bool likeMatches(std::string_view textUtf8, std::string_view pattern,
                 std::optional<char32_t> escape) {
    const std::vector<Element> elements = compile(pattern, escape);
    const std::vector<char32_t> text = decode(textUtf8);
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t t = 0, p = 0, runAt = none, runResume = 0;
    // On a mismatch, let the latest "%" swallow one more character and retry.
    while (t < text.size()) {
        if (p < elements.size() && elements[p].kind == Element::Kind::AnyRun) {
            runAt = p++;
            runResume = t;
        } else if (p < elements.size() && elements[p].matches(text[t])) {
            ++p;
            ++t;
        } else if (runAt != none) {
            // Example: text "abc" with pattern "%c". The run swallows 'a' and then 'b', each of
            // which fails against 'c', and then 'c' matches.
            p = runAt + 1;
            t = ++runResume;
        } else {
            return false;
        }
    }
    // Once the text runs out, only trailing runs may remain, because they match the empty string;
    // so empty text matches "%" but not "_".
    while (p < elements.size() && elements[p].kind == Element::Kind::AnyRun)
        ++p;
    return p == elements.size();
}

std::optional<char32_t> firstCharacter(std::string_view text) {
    // No UTF-8 character is longer than four bytes, so decoding more would be needless. Empty text
    // gives no character.
    const std::vector<char32_t> characters = decode(text.substr(0, 4));
    if (characters.empty())
        return std::nullopt;
    return characters.front();
}

} // namespace sim
