// A PDF document of text lines, rectangles and shaded boxes on pages of one size, its fonts
// TrueType fonts embedded as subsets of the glyphs drawn, each line written as the glyphs of its
// letters one after the other at the font's own advances (no kerning, no shaping), with what
// they stand for, so a reader's program copies and searches the text. Lengths are in points from
// the page's top left corner.
#pragma once

#include <QRawFont>
#include <QRectF>
#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

class PdfFile {
public:
    PdfFile(double width, double height, std::vector<QRawFont> fonts);
    // Whether the font is one this file embeds: a TrueType font with its outlines.
    static bool can_embed(const QRawFont& font);

    void new_page();
    // One line of text starting at its baseline's left end, in font (an index of the fonts given)
    // at size points.
    void text(double x, double baseline, std::size_t font, double size, const QString& line);
    void frame(const QRectF& box, double line_width);
    void shade(const QRectF& box, double grey);
    // Whether a letter drawn has no glyph in its font (it would show as an empty box).
    bool lacks_letters() const { return lacks_letters_; }

    // The whole file, with its title (shown by readers) and the program that made it.
    std::string finish(const QString& title, const QString& creator);

private:
    struct Font {
        QRawFont raw;
        std::set<quint32> glyphs;
        std::vector<bool> seen;  // by glyph: drawn already
        std::map<quint32, QString> letters;  // what each glyph drawn stands for
    };
    std::string font_objects(const Font& font, int first) const;
    void box_path(std::string& out, const QRectF& box) const;

    double width_, height_;
    std::vector<Font> fonts_;
    std::vector<std::string> pages_;  // the content of each page
    std::string* page_ = nullptr;
    bool lacks_letters_ = false;
};
