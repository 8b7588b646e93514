/*
 * Builds a PDF in memory. The drawing calls append operators to the string of the current page,
 * and text also notes for each font which glyphs it drew and what letters they stand for. finish
 * then writes the objects in a numbering fixed beforehand, with font_objects making the five of
 * each font, and closes with the table of their offsets. new_page must come before any drawing,
 * which otherwise does nothing, and finish after all of it, because the embedded fonts hold just
 * the glyphs noted so far.
 */
#include "reports/pdf_file.h"

#include "reports/truetype_subset.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// A length as PDF writes it: to a thousandth, without the zeros at its end.
void number(std::string& out, double value) {
    // Rounding to whole thousandths first keeps the rest in integers, free of the locale and of
    // exponents: 12.3456 becomes 12346 and then "12.346", while -0.0001 becomes 0 and loses its
    // sign.
    long long thousandths = std::llround(value * 1000);
    if (thousandths < 0) {
        out += '-';
        thousandths = -thousandths;
    }
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, thousandths / 1000).ptr);
    int rest = static_cast<int>(thousandths % 1000);
    if (rest == 0)
        return;
    out += '.';
    // Stops as soon as nothing is left, which drops the zeros at the end but keeps those in front:
    // a rest of 50 gives "05", so 1050 thousandths read "1.05".
    for (int unit = 100; rest != 0; unit /= 10) {
        out += static_cast<char>('0' + rest / unit);
        rest %= unit;
    }
}

// Four digits whatever the value, as glyph codes and UTF-16 units are both two bytes wide here:
// 0x3A gives "003A".
void hex4(std::string& out, unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
}

// A text string of the document's information: UTF-16 with its byte-order mark.
std::string text_string(const QString& text) {
    std::string out = "<FEFF";
    for (const QChar c : text)
        hex4(out, c.unicode());
    return out + ">";
}

// A stream object, its data compressed at the level given (1 the fastest, 9 the smallest).
std::string stream(const std::string& dictionary, const std::string& data, int level) {
    std::string body = data;
    std::string filter;
    // Level 0 leaves the data as it is and names no filter.
    if (level > 0) {
        // Qt's compressed form is a zlib stream behind its length.
        const QByteArray z = qCompress(reinterpret_cast<const uchar*>(data.data()), static_cast<qsizetype>(data.size()), level);
        // Just the 4-byte length goes; the zlib header and checksum stay, since FlateDecode
        // expects them.
        body.assign(z.constData() + 4, static_cast<std::size_t>(z.size() - 4));
        filter = " /Filter /FlateDecode";
    }
    return "<<" + dictionary + filter + " /Length " + std::to_string(body.size()) + " >>\nstream\n" + body + "\nendstream";
}

// The font's name as PDF writes it: no spaces, the style after a hyphen.
std::string postscript_name(const QRawFont& font) {
    // "DejaVu Sans" in style "Bold" becomes "DejaVuSans-Bold"; the styles Book and Regular add
    // nothing.
    QString name = font.familyName().remove(u' ');
    const QString style = font.styleName().remove(u' ');
    if (!style.isEmpty() && style != QStringLiteral("Book") && style != QStringLiteral("Regular"))
        name += u'-' + style;
    std::string out;
    for (const QChar c : name)
        if (c.unicode() > 32 && c.unicode() < 127 && c != u'/' && c != u'(' && c != u')')
            out += static_cast<char>(c.unicode());
    // A family name without any usable ASCII letter, say one all in Cyrillic, would leave the name
    // empty.
    return out.empty() ? "Font" : out;
}

}  // namespace

PdfFile::PdfFile(double width, double height, std::vector<QRawFont> fonts) : width_(width), height_(height) {
    // seen has a place for each 16-bit glyph number, the range that hex4 can write.
    for (QRawFont& raw : fonts)
        fonts_.push_back({std::move(raw), {}, std::vector<bool>(0x10000, false), {}});
}

// glyf and loca hold the TrueType outlines, so a font with outlines of another kind is refused. 54
// bytes is the full length of head, from which font_objects reads the em size and the bounding
// box.
bool PdfFile::can_embed(const QRawFont& font) {
    return font.isValid() && !font.fontTable("glyf").isEmpty() && !font.fontTable("loca").isEmpty() &&
           font.fontTable("head").size() >= 54;
}

void PdfFile::new_page() {
    pages_.emplace_back();
    // Adding a page may move the strings in pages_, so the pointer is taken anew each time.
    // Earlier pages can't be drawn on again.
    page_ = &pages_.back();
    page_->reserve(64 * 1024);
}

void PdfFile::text(double x, double baseline, std::size_t font, double size, const QString& line) {
    if (!page_ || font >= fonts_.size() || line.isEmpty())
        return;
    Font& f = fonts_[font];
    const QList<quint32> glyphs = f.raw.glyphIndexesForString(line);
    std::string& out = *page_;
    out += "BT /F";
    // The names count from 1, and finish lists the fonts under the same names in the resources.
    out += std::to_string(font + 1);
    out += ' ';
    number(out, size);
    out += " Tf 1 0 0 1 ";
    number(out, x);
    out += ' ';
    // PDF measures upwards from the bottom edge: on a page 842 high, a baseline at 100 is written
    // as 742.
    number(out, height_ - baseline);
    out += " Tm <";
    // Each glyph stands for one letter, or for a letter written as two UTF-16 units.
    qsizetype at = 0;
    for (const quint32 g : glyphs) {
        hex4(out, g);
        // Glyph 0 is the font's mark for a missing letter. The flag stays set for the whole
        // document.
        lacks_letters_ = lacks_letters_ || g == 0;
        // The first letter drawn with a glyph decides what it stands for; another letter sharing
        // the glyph is copied from the file as that first one.
        if (g < f.seen.size() && !f.seen[g] && at < line.size()) {
            f.seen[g] = true;
            f.glyphs.insert(g);
            const qsizetype units = line[at].isHighSurrogate() && at + 1 < line.size() ? 2 : 1;
            f.letters[g] = line.mid(at, units);
        }
        // Keeps the place in the line in step with the glyphs: for a letter, a surrogate pair and
        // a letter, it goes 0, 1, 3.
        at += at < line.size() && line[at].isHighSurrogate() ? 2 : 1;
    }
    out += "> Tj ET\n";
}

// A box as PDF names it, from its lower left corner: "x y width height re".
void PdfFile::box_path(std::string& out, const QRectF& box) const {
    number(out, box.left());
    out += ' ';
    number(out, height_ - box.bottom());
    out += ' ';
    number(out, box.width());
    out += ' ';
    number(out, box.height());
    out += " re";
}

// The stroke lies centred on the box's edge, so half the line width falls outside the box.
void PdfFile::frame(const QRectF& box, double line_width) {
    if (!page_)
        return;
    std::string& out = *page_;
    number(out, line_width);
    out += " w ";
    box_path(out, box);
    out += " S\n";
}

void PdfFile::shade(const QRectF& box, double grey) {
    if (!page_)
        return;
    std::string& out = *page_;
    number(out, grey);
    out += " g ";
    box_path(out, box);
    // The fill goes back to black, because text is painted in the fill colour too and would
    // otherwise come out grey.
    out += " f 0 g\n";
}

// The five objects of a font from number first on: the font, its glyphs' font with their
// widths, its descriptor, its file, and what its glyphs stand for.
std::string PdfFile::font_objects(const Font& font, int first) const {
    QRawFont design = font.raw;
    // At 1000 pixels to the em the advances come out in thousandths of an em, the unit that /W is
    // written in.
    design.setPixelSize(1000);
    // Six capitals and a plus sign mark a subset. The last capital tells the fonts of a file
    // apart: their first objects are 4, 9, 14, which give E, J, O.
    const std::string name = "TLLMO" + std::string(1, static_cast<char>('A' + first % 26)) + "+" + postscript_name(font.raw);
    const auto ref = [first](int i) { return std::to_string(first + i) + " 0 R"; };
    std::string out;
    const auto object = [&](int i, const std::string& body) {
        out += std::to_string(first + i) + " 0 obj\n" + body + "\nendobj\n";
    };
    object(0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" + ref(1) +
                  "] /ToUnicode " + ref(4) + " >>");

    std::string widths = "[";
    // The list keeps the set's order, so advances[i] belongs to glyphs[i].
    const QList<quint32> glyphs(font.glyphs.begin(), font.glyphs.end());
    const QList<QPointF> advances = design.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        widths += std::to_string(glyphs[i]) + " [";
        number(widths, advances[i].x());
        widths += "] ";
    }
    widths += "]";
    object(1, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                  " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " + ref(2) +
                  " /CIDToGIDMap /Identity /DW 0 /W " + widths + " >>");

    const QByteArray head = font.raw.fontTable("head"), hhea = font.raw.fontTable("hhea");
    // Font tables store numbers high byte first. A place beyond the table's end reads as 0, so a
    // font without hhea gets an ascent and descent of 0.
    const auto s16 = [](const QByteArray& t, qsizetype at) {
        return at + 2 <= t.size() ? static_cast<std::int16_t>(static_cast<unsigned char>(t[at]) << 8 | static_cast<unsigned char>(t[at + 1])) : 0;
    };
    // The units per em are an unsigned number, hence the cast back from s16. The lower bound of 1
    // keeps scaled from dividing by zero.
    const double em = std::max<double>(1, static_cast<std::uint16_t>(s16(head, 18)));
    // Font units to thousandths of an em, the fraction cut off: 1901 of 2048 gives 928.
    const auto scaled = [em](int v) { return std::to_string(static_cast<int>(v * 1000.0 / em)); };
    const bool bold = font.raw.weight() >= QFont::DemiBold;
    object(2, "<< /Type /FontDescriptor /FontName /" + name + " /Flags 32 /FontBBox [" + scaled(s16(head, 36)) + " " +
                  scaled(s16(head, 38)) + " " + scaled(s16(head, 40)) + " " + scaled(s16(head, 42)) +
                  "] /ItalicAngle 0 /Ascent " + scaled(s16(hhea, 4)) + " /Descent " + scaled(s16(hhea, 6)) + " /CapHeight " +
                  scaled(s16(hhea, 4)) + " /StemV " + (bold ? "120" : "80") + " /FontFile2 " + ref(3) + " >>");
    // The pages hold glyph numbers of the whole font, and /CIDToGIDMap /Identity looks them up
    // unchanged, so the subset must keep each glyph under its old number.
    const std::string file = truetype_subset(font.raw, font.glyphs);
    object(3, stream(" /Length1 " + std::to_string(file.size()), file, 9));

    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::size_t in_block = 0;
    std::string block;
    // A block states its count before its lines, so the lines wait in block until it is complete.
    // A block may hold 100 at most: 250 glyphs make blocks of 100, 100 and 50, and none drawn
    // makes no block at all.
    const auto flush = [&] {
        if (in_block)
            cmap += std::to_string(in_block) + " beginbfchar\n" + block + "endbfchar\n";
        block.clear();
        in_block = 0;
    };
    for (const auto& [glyph, letters] : font.letters) {
        block += "<";
        hex4(block, glyph);
        block += "> <";
        for (const QChar c : letters)
            hex4(block, c.unicode());
        block += ">\n";
        if (++in_block == 100)
            flush();
    }
    flush();
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    object(4, stream("", cmap, 9));
    return out;
}

std::string PdfFile::finish(const QString& title, const QString& creator) {
    // 1 the catalogue, 2 the page tree, 3 the information, then five a font, then a page and its
    // content each.
    const int fonts_at = 4;
    // With two fonts the pages start at 4 + 10 = 14: the first page is 14 with its content in 15,
    // the second 16 and 17.
    const int pages_at = fonts_at + 5 * static_cast<int>(fonts_.size());
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    const auto object = [&](const std::string& body) {
        // An object's number is its place in offsets, so the calls must come in exactly the order
        // of the numbering planned above.
        offsets.push_back(out.size());
        out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (std::size_t i = 0; i < pages_.size(); ++i)
        kids += std::to_string(pages_at + 2 * static_cast<int>(i)) + " 0 R ";
    std::string box = "[0 0 ";
    number(box, width_);
    box += ' ';
    number(box, height_);
    box += ']';
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " /MediaBox " + box + " >>");
    object("<< /Title " + text_string(title) + " /Creator " + text_string(creator) + " /Producer " + text_string(creator) + " >>");
    for (std::size_t f = 0; f < fonts_.size(); ++f) {
        const int first = fonts_at + 5 * static_cast<int>(f);
        const std::string objects = font_objects(fonts_[f], first);
        // The font's objects are numbered already; their places are found in what was written.
        std::size_t at = 0;
        // The offsets count from out's present end, so the font's text may be appended only after
        // this loop. Each search goes on from the object found before.
        for (int i = 0; i < 5; ++i) {
            const std::string start = std::to_string(first + i) + " 0 obj\n";
            at = objects.find(start, at);
            offsets.push_back(out.size() + at);
            at += start.size();
        }
        out += objects;
    }
    // One dictionary with all the fonts serves each page, whether the page uses them or not.
    std::string resources = "<< /Font <<";
    for (std::size_t f = 0; f < fonts_.size(); ++f)
        resources += " /F" + std::to_string(f + 1) + " " + std::to_string(fonts_at + 5 * static_cast<int>(f)) + " 0 R";
    resources += " >> >>";
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const int page = pages_at + 2 * static_cast<int>(i);
        object("<< /Type /Page /Parent 2 0 R /Resources " + resources + " /Contents " + std::to_string(page + 1) + " 0 R >>");
        // Pages of text lines compress well at the fastest level already.
        object(stream("", pages_[i], 1));
    }
    const std::size_t xref = out.size();
    // Entry 0 is the head of the list of free objects and is counted as well, hence the one added.
    out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t at : offsets) {
        // Each entry must be exactly 20 bytes, the space before the line feed included, since
        // readers jump straight to an entry by its number.
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", at);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}
