// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "proof/glyph_file.h"

#include "text/game_font.h"
#include "text/hex_digits.h"
#include "text/text_table.h"
#include "text/utf8.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

namespace rq::proof {
namespace {

// Reads a team's glyphs from bytes in memory, and lists codes and stock artwork in text form.
// readGlyphFile picks the form by the PNG signature: a sheet goes through PngReader, which yields
// RGB pixels, and readPngSheet then cuts them into 8x8 cells and turns each pixel into an ink;
// other bytes go to the art parser. Both paths end in a TeamGlyphs map keyed by code, and a code
// absent from it falls back to the stock glyph. Input refused here leaves as a GlyphFileError,
// with no partial result.
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kCellsPerRow = 16;
// Checked before the picture's buffers are allocated, so a header with huge sizes cannot ask for
// them. readPngSheet's own limit is far tighter.
constexpr std::size_t kMaxPngPixels = 4096 * 4096;

// Ordered by red, then green, then blue, only so that readPngSheet can count distinct colours in a
// std::set; the order says nothing of brightness.
struct Pixel {
    std::uint8_t red, green, blue;
    friend bool operator<(const Pixel &a, const Pixel &b) {
        return std::array{a.red, a.green, a.blue} < std::array{b.red, b.green, b.blue};
    }
};

// The weights add up to 1000, so a grey keeps its own level (255 gives 255); pure red gives 76245
// / 1000 = 76.
int brightness(int red, int green, int blue) { return (299 * red + 587 * green + 114 * blue) / 1000; }

// The ink whose colour is nearest in brightness.
std::uint8_t inkOf(const Pixel &pixel) {
    const int level = brightness(pixel.red, pixel.green, pixel.blue);
    std::uint8_t best = text::kBlack;
    int distance = 1 << 30;
    // Only a strictly smaller distance replaces the choice, so on a tie the ink listed first wins.
    for (const std::uint8_t ink : {text::kBlack, text::kTeal, text::kGrey, text::kWhite}) {
        const auto &rgb = text::kSheetPalette[ink];
        const int d = std::abs(brightness(rgb.red, rgb.green, rgb.blue) - level);
        if (d < distance) {
            best = ink;
            distance = d;
        }
    }
    return best;
}

// The caller makes sure that four bytes stand at `at`.
std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// PNG's Paeth predictor: of left, above and upper left, the one nearest to a + b - c, ties going
// to a, then b. For 10, 20 and 15 the estimate is 15, the distances are 5, 5 and 0, and c is
// returned. The tie order must stay, or rows decode to other bytes than were encoded.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// A PNG picture as RGB pixels: 8-bit grey, RGB, grey with alpha, RGBA, and
// indexed at any depth; not interlaced. Alpha is left out: a glyph has none.
class PngReader {
public:
    // Keeps a view of the bytes and a reference to the name, so both must outlive the reader.
    PngReader(std::span<const std::uint8_t> bytes, const std::string &name) : m_bytes(bytes), m_name(name) {}

    // Gathers the chunks, inflates the joined IDAT data, undoes each row's filter, then copies or
    // looks up the pixels, row by row from the top left. width and height are set from IHDR for
    // the caller.
    std::vector<Pixel> read(int &width, int &height) {
        std::vector<std::uint8_t> compressed;
        std::vector<Pixel> palette;
        std::size_t at = kPngSignature.size();
        bool header = false;
        while (true) {
            // A chunk takes 12 bytes besides its data: length, type and CRC-32. This test also
            // keeps the subtraction in the length check below from wrapping.
            if (at + 12 > m_bytes.size()) fail("the PNG file ends before its IEND chunk");
            const std::uint32_t length = bigEndian(m_bytes, at);
            const std::string_view type(reinterpret_cast<const char *>(m_bytes.data() + at + 4), 4);
            if (length > m_bytes.size() - at - 12)
                fail("the PNG file ends inside its " + std::string(type) + " chunk");
            const auto data = m_bytes.subspan(at + 8, length);
            at += 12 + length;
            if (type == "IHDR") {
                if (length != 13) fail("the PNG file's IHDR chunk is not 13 bytes");
                // A size of 2^31 or more turns negative here, which the test after the loop
                // refuses.
                width = static_cast<int>(bigEndian(data, 0));
                height = static_cast<int>(bigEndian(data, 4));
                m_depth = data[8];
                m_colourType = data[9];
                if (data[12] != 0) fail("the PNG sheet is interlaced; save it without interlacing");
                if (!(m_colourType == 3 ? (m_depth == 1 || m_depth == 2 || m_depth == 4 || m_depth == 8)
                                        : m_depth == 8 && (m_colourType == 0 || m_colourType == 2 ||
                                                           m_colourType == 4 || m_colourType == 6)))
                    fail("the PNG sheet has " + std::to_string(m_depth) + "-bit pixels of colour type " +
                         std::to_string(m_colourType) + "; save it with 8-bit or indexed colours");
                header = true;
            } else if (type == "PLTE") {
                // Kept in file order, since an indexed pixel is a position in this list.
                for (std::size_t k = 0; k + 2 < data.size(); k += 3)
                    palette.push_back({data[k], data[k + 1], data[k + 2]});
            } else if (type == "IDAT") {
                // The IDAT chunks are pieces of one zlib stream, cut anywhere, so they are joined
                // before anything is inflated.
                compressed.insert(compressed.end(), data.begin(), data.end());
            } else if (type == "IEND") {
                break;
            }
        }
        if (!header) fail("the PNG file has no IHDR chunk");
        if (width <= 0 || height <= 0 ||
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > kMaxPngPixels)
            fail("the PNG sheet is " + std::to_string(width) + "x" + std::to_string(height) +
                 " pixels, beyond any font sheet");
        const int channels = m_colourType == 2 ? 3 : m_colourType == 4 ? 2 : m_colourType == 6 ? 4 : 1;
        // Bytes in a row, rounded up: 10 pixels of 1 bit take (10 + 7) / 8 = 2. The filters work
        // on whole bytes, so step, the distance to the pixel on the left, is at least 1 even where
        // several pixels share a byte; RGB gives 3.
        const std::size_t stride = (static_cast<std::size_t>(width) * channels * m_depth + 7) / 8;
        const std::size_t step = std::max<std::size_t>(1, static_cast<std::size_t>(channels * m_depth / 8));
        // Each row comes with one filter byte in front, hence stride + 1. The inflated size is
        // thus known exactly, and data that gives more or less is refused.
        std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(height));
        uLongf size = static_cast<uLongf>(raw.size());
        if (uncompress(raw.data(), &size, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
            size != raw.size())
            fail("the PNG file's image data cannot be read (damaged or cut short)");
        std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const std::uint8_t filter = raw[static_cast<std::size_t>(y) * (stride + 1)];
            const std::uint8_t *in = raw.data() + static_cast<std::size_t>(y) * (stride + 1) + 1;
            std::uint8_t *out = rows.data() + static_cast<std::size_t>(y) * stride;
            const std::uint8_t *up = y > 0 ? out - stride : nullptr;
            if (filter > 4) fail("the PNG file's row " + std::to_string(y) + " has an unknown filter");
            for (std::size_t i = 0; i < stride; ++i) {
                // The neighbours come from the restored rows, not from the raw ones, so rows must
                // be undone top to bottom and left to right. A neighbour outside the picture
                // counts as 0.
                const int a = i >= step ? out[i - step] : 0;
                const int b = up ? up[i] : 0;
                const int c = up && i >= step ? up[i - step] : 0;
                const int predicted = filter == 1   ? a
                                      : filter == 2 ? b
                                      : filter == 3 ? (a + b) / 2
                                      : filter == 4 ? paeth(a, b, c)
                                                    : 0;
                // The sum wraps at 256, as PNG filtering requires: 200 + 100 is stored as 44.
                out[i] = static_cast<std::uint8_t>(in[i] + predicted);
            }
        }
        std::vector<Pixel> pixels;
        pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const std::uint8_t *row = rows.data() + static_cast<std::size_t>(y) * stride;
            for (int x = 0; x < width; ++x) {
                if (m_colourType == 3) {
                    // Pixels fill a byte from its high bits down. At 4 bits, pixel 1 starts at bit
                    // 4, so its byte is shifted by 8 - 4 - 4 = 0 and masked with 15, which leaves
                    // the low half.
                    const std::size_t bit = static_cast<std::size_t>(x) * m_depth;
                    const int index =
                        row[bit / 8] >> (8 - m_depth - static_cast<int>(bit % 8)) & ((1 << m_depth) - 1);
                    if (static_cast<std::size_t>(index) >= palette.size())
                        fail("the PNG sheet's pixel " + std::to_string(x) + "," + std::to_string(y) +
                             " has no colour in its palette");
                    pixels.push_back(palette[static_cast<std::size_t>(index)]);
                } else {
                    const std::uint8_t *p = row + static_cast<std::size_t>(x) * channels;
                    // With one or two channels the first is the grey level, used for all three
                    // colours.
                    pixels.push_back(channels >= 3 ? Pixel{p[0], p[1], p[2]} : Pixel{p[0], p[0], p[0]});
                }
            }
        }
        return pixels;
    }

private:
    [[noreturn]] void fail(const std::string &reason) const {
        throw GlyphFileError(m_name + ": " + reason + ".");
    }

    std::span<const std::uint8_t> m_bytes;
    const std::string &m_name;
    int m_depth = 8;
    int m_colourType = 0;
};

TeamGlyphs readPngSheet(std::span<const std::uint8_t> bytes, const std::string &name) {
    int width = 0;
    int height = 0;
    const auto pixels = PngReader(bytes, name).read(width, height);
    const int cellsWide = width / text::kGlyphSize;
    // The width must be exactly 128; the height may stop early, so a sheet 16 high gives codes 00
    // to 1F and one 128 high all 256.
    if (width != kCellsPerRow * text::kGlyphSize || height % text::kGlyphSize != 0 ||
        height > 256 / kCellsPerRow * text::kGlyphSize)
        throw GlyphFileError(
            name + ": the PNG sheet is " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels; a sheet of 8x8 cells, 16 to a row from code 00, is 128 pixels wide and "
            "8 to 128 high, a multiple of 8.");
    // Counted before the pixels become inks, because inkOf would fold any number of colours into
    // four without a word.
    const std::set<Pixel> colours(pixels.begin(), pixels.end());
    if (colours.size() > 4)
        throw GlyphFileError(name + ": the PNG sheet has " + std::to_string(colours.size()) +
                             " colours; a glyph has the four inks (black, teal, grey, white), read by "
                             "brightness.");
    TeamGlyphs glyphs;
    for (int cell = 0; cell < cellsWide * (height / text::kGlyphSize); ++cell) {
        text::CellPixels art{};
        // Cell 18 is the third of the second row: x0 = 2 * 8 = 16, y0 = 1 * 8 = 8.
        const int x0 = cell % kCellsPerRow * text::kGlyphSize;
        const int y0 = cell / kCellsPerRow * text::kGlyphSize;
        for (int v = 0; v < text::kGlyphSize; ++v)
            for (int u = 0; u < text::kGlyphSize; ++u)
                art[v][u] = inkOf(pixels[static_cast<std::size_t>(y0 + v) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(x0 + u)]);
        glyphs.cells.emplace(static_cast<text::NameCode>(cell), art);
    }
    return glyphs;
}

// The inverse of the art form's letters; teal, and any ink but the three named, becomes a dot.
char letterOf(std::uint8_t ink) {
    switch (ink) {
    case text::kWhite: return 'W';
    case text::kBlack: return 'K';
    case text::kGrey: return 'G';
    default: return '.';
    }
}

} // namespace

// For a code the team gives, the reference points into the map, so it holds only as long as that
// entry does.
const text::CellPixels &TeamGlyphs::pixels(text::NameCode code) const {
    const auto found = cells.find(code);
    return found != cells.end() ? found->second : text::glyphPixels(code);
}

TeamGlyphs readGlyphFile(std::span<const std::uint8_t> bytes, const std::string &name) {
    if (bytes.size() >= kPngSignature.size() &&
        std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return readPngSheet(bytes, name);
    // This local does not hide the namespace text: a name before :: is looked up among namespaces
    // and types only.
    const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    text::ArtFile art;
    try {
        art = text::parseArt(text, name);
    } catch (const text::ArtError &error) {
        // Rethrown as this module's own type, so a caller has one exception to catch for both
        // forms.
        throw GlyphFileError(error.what());
    }
    TeamGlyphs glyphs;
    for (const auto &[code, cell] : art.cells)
        glyphs.cells.emplace(static_cast<text::NameCode>(code), cell.pixels);
    if (glyphs.cells.empty())
        throw GlyphFileError(name +
                             ": no glyph in it; each is a line with the code in hex and a label, then 8 "
                             "rows of 8 pixels in . W K G (rq-items glyphs prints the stock ones).");
    return glyphs;
}

std::vector<text::NameCode> codesNamed(std::span<const std::string> operands) {
    std::vector<text::NameCode> codes;
    // Gives -1 for anything but exactly two hexadecimal digits; the range check below relies on
    // that.
    const auto value = [](std::string_view digits) {
        const bool hex =
            digits.size() == 2 && text::hexValue(digits[0]) >= 0 && text::hexValue(digits[1]) >= 0;
        return hex ? text::hexValue(digits[0]) * 16 + text::hexValue(digits[1]) : -1;
    };
    for (const std::string_view operand : operands) {
        const auto dash = operand.find('-');
        const int first = value(operand.substr(0, dash));
        const int last = dash == std::string_view::npos ? first : value(operand.substr(dash + 1));
        // A bad first half is negative, and a bad second half is -1 and so below first: "F5-" and
        // "FD-F0" are both refused here.
        if (first < 0 || last < first)
            throw GlyphFileError(
                "\"" + text::printable(operand) +
                "\" is not a code: two hexadecimal digits such as F5, or a range such as F0-FD");
        // F0-FD adds the 14 codes from 240 to 253. Codes stay in the order of the operands, and
        // one named twice is listed twice. The counter is an int so that it can pass FF and end
        // the loop.
        for (int code = first; code <= last; ++code)
            codes.push_back(static_cast<text::NameCode>(code));
    }
    // Runs only when no operand was given.
    for (int code = 0; operands.empty() && code < 256; ++code)
        if (text::hasGlyph(static_cast<text::NameCode>(code)))
            codes.push_back(static_cast<text::NameCode>(code));
    return codes;
}

// The blank line before each header sets the glyphs apart; the codes are written in the order
// given, without a check for repeats.
std::string stockArtText(std::span<const text::NameCode> codes) {
    std::string out = "# Glyphs: a header line \"<code in hex> <label>\", then 8 rows of 8 pixels.\n"
                      "# . teal background   W white body   K black shadow   G grey shadow corner\n";
    for (const auto code : codes) {
        out += "\n" + text::hexDigits(code, 2) + " " + text::TextTable::builtIn().text(code) + "\n";
        for (const auto &row : text::glyphPixels(code)) {
            for (const auto ink : row)
                out += letterOf(ink);
            out += '\n';
        }
    }
    return out;
}

} // namespace rq::proof
