/*
 * Turns a finished Report into an OpenDocument text file. Paragraph and table markup goes into a
 * body string first, and each paragraph asks ParagraphStyles for its style as it is written, so
 * the styles are complete only once the body is. The content is then put together with the styles
 * ahead of that body, packed with separately built page styles, metadata and a manifest, and
 * handed to replace_file as one string. Fonts, page size and column widths come from the helpers
 * shared with the PDF, and table cells are written as text, the numbers behind them unused.
 */
#include "reports/report_odt.h"

#include "files/atomic_file.h"
#include "platform/base/text_convert.h"
#include "reports/odf_package.h"
#include "reports/report_page.h"
#include "reports/report_pdf.h"
#include "reports/report_words.h"
#include "texts/localization.h"

#include <QFont>

#include <cstdio>
#include <numeric>

namespace {

// A length in points as ODF writes it.
std::string pt(double points) {
    // Three decimals also decide when two spacings count as one, since ParagraphStyles puts this
    // text in its key: 6 gives "6.000pt".
    char text[32];
    std::snprintf(text, sizeof text, "%.3fpt", points);
    return text;
}
std::string mm(double millimetres) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fmm", millimetres);
    return text;
}

// Text as the content of a paragraph: markup escaped, a line feed a line break, a space after a
// space (or first on a line) written as a space of its own, which a reader would otherwise drop;
// characters XML cannot hold left out.
void append_text(std::string& out, std::wstring_view text) {
    bool after_space = true;  // a plain space here would be dropped
    // Plain characters gather here and are converted together. Where wchar_t is 16 bits, both
    // halves of a surrogate pair take the default case, so they reach append_utf8 side by side.
    std::wstring run;
    // Flushes the gathered text before the markup, which keeps the two in their original order.
    const auto put = [&](const char* markup) {
        append_utf8(out, run);
        run.clear();
        out += markup;
    };
    for (const wchar_t c : text) {
        switch (c) {
        case L'&': put("&amp;"); break;
        case L'<': put("&lt;"); break;
        case L'>': put("&gt;"); break;
        case L'\n': put("<text:line-break/>"); break;
        case L'\t': put("<text:tab/>"); break;
        case L' ':
            // With two spaces between "a" and "b" the first stays a plain space and the second
            // becomes text:s. A space that opens the text is written as text:s too, because
            // after_space starts true.
            if (after_space)
                put("<text:s/>");
            else
                run += c;
            break;
        default:
            // Tab and line feed have had their own cases by now. The continue skips the update of
            // after_space, so a space, a dropped character and another space still count as two
            // spaces in a row.
            if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
                continue;
            run += c;
        }
        after_space = c == L' ' || c == L'\n' || c == L'\t';
    }
    // Whatever follows the last piece of markup is still in run; without this the end of the text
    // would be lost.
    append_utf8(out, run);
}

// Goes straight after the root element's name in the content, styles and metadata parts, hence the
// leading space. Every prefix used in those parts has to be declared here, or the XML does not
// parse.
const char* const kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " office:version=\"1.3\"";

// Written into both content.xml and styles.xml, because each part resolves style:font-name among
// its own declarations. The font itself is not packed, so a reader without it shows a substitute.
const char* const kFontFaces =
    "<office:font-face-decls><style:font-face style:name=\"DejaVu Sans\" svg:font-family=\"'DejaVu Sans'\""
    " style:font-family-generic=\"swiss\" style:font-pitch=\"variable\"/></office:font-face-decls>";

// The text properties of one of the report's fonts.
std::string text_properties(ReportFont f) {
    // Only size and weight are taken from the font; the family is fixed to the declared face.
    // QFont gives a size in points only when the font was sized in points.
    const QFont font = report_font(f);
    return "<style:text-properties style:font-name=\"DejaVu Sans\" fo:font-size=\"" + pt(font.pointSizeF()) + "\"" +
           (font.bold() ? " fo:font-weight=\"bold\"" : "") + "/>";
}

enum class Align { Left, Centre, Right };

// The paragraph styles the document uses, each written once.
class ParagraphStyles {
public:
    // The style's name; the first paragraph of the document also starts the landscape page.
    std::string of(ReportFont f, Align align, double after = 0.0, bool keep_with_next = false, bool first = false) {
        // Everything that shapes the style must be in the key, or two different paragraphs would
        // share one. A left-aligned paragraph with 6 points under it that is kept with the next
        // ends in "/0/6.000pt/k".
        const std::string key = std::to_string(static_cast<int>(f)) + "/" + std::to_string(static_cast<int>(align)) + "/" +
                                pt(after) + (keep_with_next ? "/k" : "") + (first ? "/f" : "");
        for (const auto& [known, name] : names_)
            if (known == key)
                return name;
        // Names run P1, P2 and so on in order of first use. Entries are never removed, so the
        // count plus one is always a new name.
        const std::string name = "P" + std::to_string(names_.size() + 1);
        names_.push_back({key, name});
        const char* alignment = align == Align::Centre ? "center" : align == Align::Right ? "end" : "start";
        // A master page name on a paragraph style also starts a new page, so only the opening
        // paragraph may carry it. That is why first is part of the key: a later paragraph of the
        // same look gets a style without it.
        styles_ += "<style:style style:name=\"" + name + "\" style:family=\"paragraph\"" +
                   (first ? " style:master-page-name=\"Report\"" : "") + "><style:paragraph-properties fo:text-align=\"" +
                   alignment + "\" fo:margin-top=\"0pt\" fo:margin-bottom=\"" + pt(after) + "\"" +
                   (keep_with_next ? " fo:keep-with-next=\"always\"" : "") + "/>" + text_properties(f) + "</style:style>";
        return name;
    }
    // Holds just the styles asked for so far, so it is to be read after the last call of of().
    const std::string& xml() const { return styles_; }

private:
    std::vector<std::pair<std::string, std::string>> names_;
    std::string styles_;
};

struct Paragraph {
    std::wstring text;
    ReportFont font = ReportFont::Text;
    Align align = Align::Left;
    double after = 0.0;           // points of room under it
    bool keep_with_next = false;  // on the same page as what follows
};

// Room a figure has beyond its measured width, so that an office suite measuring its letters a
// little wider never breaks it.
constexpr double kSlackPoints = 1.0;

// The parts as the PDF lays them out: the parties, the title and the heading; then the totals,
// the settings and the closing line, kept together with the table's end.
std::vector<Paragraph> head_of(const Report& report) {
    // Never empty, as the title is always added. The first entry, a party line or else the title,
    // is the one that puts the document on the landscape page.
    std::vector<Paragraph> out;
    for (const auto& [label, value] : report.parties)
        out.push_back({label + L": " + value});
    if (!out.empty())
        out.back().after = 6;
    out.push_back({report.title, ReportFont::Title, Align::Centre, 4});
    for (const auto& [label, value] : report.heading)
        out.push_back({label + L": " + value});
    // With no heading lines this falls on the title and widens its 4 points to 6.
    out.back().after = 6;
    return out;
}

std::vector<Paragraph> end_of(const Report& report) {
    std::vector<Paragraph> out;
    for (const auto& [label, value] : report.totals)
        out.push_back({label + L": " + value, ReportFont::Bold});
    if (!out.empty())
        out.back().after = 8;
    out.push_back({report.settings_title, ReportFont::Bold});
    for (const std::wstring& setting : report.settings)
        out.push_back({setting});
    // Room for the signature block, set on the last setting, or on the settings title when there
    // are no settings.
    if (!report.closing.empty())
        out.back().after = 14;
    for (const std::wstring& closing : report.closing)
        out.push_back({closing, ReportFont::Text, Align::Left, 4});
    // The last paragraph is left out, having nothing after it to stay with.
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        out[i].keep_with_next = true;
    return out;
}

// Keeps a reference to the report, which must outlive it. The body and the styles only grow, so an
// object serves for one call of content().
class OdtContent {
public:
    explicit OdtContent(const Report& report) : report_(report) {}

    std::string content() {
        // A rough allowance per row to spare reallocations; a longer body still fits.
        body_.reserve(report_.rows.size() * 1500 + 4096);
        bool first = true;
        for (const Paragraph& p : head_of(report_)) {
            paragraph(p, first);
            first = false;
        }
        table();
        for (const Paragraph& p : end_of(report_))
            paragraph(p, false);

        // The body has to be finished here: the file format wants the styles before the text, yet
        // paragraphs_ learns them only while paragraphs and cells are written.
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content";
        xml += kNamespaces;
        xml += ">";
        xml += kFontFaces;
        xml += "<office:automatic-styles>" + table_styles() + paragraphs_.xml() + "</office:automatic-styles>";
        xml += "<office:body><office:text>";
        xml += body_;
        xml += "</office:text></office:body></office:document-content>";
        return xml;
    }

private:
    void paragraph(const Paragraph& p, bool first) {
        body_ += "<text:p text:style-name=\"" + paragraphs_.of(p.font, p.align, p.after, p.keep_with_next, first) + "\">";
        append_text(body_, p.text);
        body_ += "</text:p>";
    }

    std::string table_styles() const {
        // The slack is passed along with the padding, while the cell style below states the
        // padding alone, so the difference stays free for the text.
        const std::vector<double> widths = report_column_points(report_, kCellPadPoints + kSlackPoints);
        // The table's width is the sum of its columns, so the two agree and a reader has no reason
        // to rescale them. With collapsing borders neighbouring cells share one line instead of
        // drawing two.
        std::string xml = "<style:style style:name=\"Periods\" style:family=\"table\"><style:table-properties style:width=\"" +
                          pt(std::accumulate(widths.begin(), widths.end(), 0.0)) +
                          "\" table:align=\"left\" table:border-model=\"collapsing\" fo:margin-top=\"0pt\""
                          " fo:margin-bottom=\"8pt\"/></style:style>";
        // Numbered from 1, as table() refers to them: a simple calculation without VAT has eight
        // columns, Periods.C1 to Periods.C8.
        for (std::size_t i = 0; i < widths.size(); ++i)
            xml += "<style:style style:name=\"Periods.C" + std::to_string(i + 1) +
                   "\" style:family=\"table-column\"><style:table-column-properties style:column-width=\"" + pt(widths[i]) +
                   "\"/></style:style>";
        // A row is never split between two pages.
        xml += "<style:style style:name=\"Periods.Row\" style:family=\"table-row\"><style:table-row-properties"
               " fo:keep-together=\"always\"/></style:style>";
        const std::string cell = " fo:padding=\"" + pt(kCellPadPoints) + "\" fo:border=\"0.5pt solid #000000\"";
        xml += "<style:style style:name=\"Periods.Cell\" style:family=\"table-cell\"><style:table-cell-properties" + cell +
               "/></style:style>";
        xml += "<style:style style:name=\"Periods.Head\" style:family=\"table-cell\"><style:table-cell-properties"
               " fo:background-color=\"#e8e8e8\"" + cell + "/></style:style>";
        return xml;
    }

    // The header row takes its texts from the column titles and may pass null for cells; any other
    // row needs a real vector.
    void row(const std::vector<ReportCell>* cells, bool header, bool bold) {
        body_ += "<table:table-row table:style-name=\"Periods.Row\">";
        const ReportFont f = header || bold ? ReportFont::TableBold : ReportFont::Table;
        // Runs over the columns, not the cells, so each row has the same number of cells: a short
        // row is filled up with empty ones, and cells beyond the last column are left out.
        for (std::size_t i = 0; i < report_.columns.size(); ++i) {
            // Titles stay at the left even above figures, which are aligned right.
            const bool right = !header && report_.columns[i].figure;
            body_ += header ? "<table:table-cell table:style-name=\"Periods.Head\" office:value-type=\"string\">"
                            : "<table:table-cell table:style-name=\"Periods.Cell\" office:value-type=\"string\">";
            body_ += "<text:p text:style-name=\"" + paragraphs_.of(f, right ? Align::Right : Align::Left) + "\">";
            if (header)
                append_text(body_, report_.columns[i].title);
            else if (i < cells->size())
                append_text(body_, (*cells)[i].text);
            body_ += "</text:p></table:table-cell>";
        }
        body_ += "</table:table-row>";
    }

    void table() {
        body_ += "<table:table table:name=\"Periods\" table:style-name=\"Periods\">";
        for (std::size_t i = 0; i < report_.columns.size(); ++i)
            body_ += "<table:table-column table:style-name=\"Periods.C" + std::to_string(i + 1) + "\"/>";
        // The header row repeats at the top of every page the table runs on.
        body_ += "<table:table-header-rows>";
        row(nullptr, true, false);
        body_ += "</table:table-header-rows>";
        for (const auto& r : report_.rows)
            row(&r, false, false);
        // A simple calculation with reversed dates has neither rows nor totals, and its table is
        // then the header alone.
        if (!report_.totals_row.empty())
            row(&report_.totals_row, false, true);
        body_ += "</table:table>";
    }

    const Report& report_;
    ParagraphStyles paragraphs_;
    std::string body_;
};

// The page lying across with the PDF's margins, the page number in its footer, the language's
// text without kerning (as the PDF measures it).
std::string styles_xml() {
    const ReportPageSize page = report_page_size();
    const bool russian = current_language() == 1;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles";
    xml += kNamespaces;
    xml += ">";
    xml += kFontFaces;
    // The generated paragraph styles name no parent and set only font, size, weight, alignment and
    // spacing, so kerning, hyphenation and language reach them from this default.
    xml += "<office:styles><style:default-style style:family=\"paragraph\"><style:text-properties style:font-name=\"DejaVu Sans\""
           " fo:font-size=\"10pt\" style:letter-kerning=\"false\" fo:hyphenate=\"false\"";
    xml += russian ? " fo:language=\"ru\" fo:country=\"RU\"/>" : " fo:language=\"en\" fo:country=\"GB\"/>";
    // The footer needs a named style here, because the automatic styles of content.xml cannot be
    // used from this part.
    xml += "</style:default-style>"
           "<style:style style:name=\"Footer\" style:family=\"paragraph\"><style:paragraph-properties fo:text-align=\"center\"/>" +
           text_properties(ReportFont::Text) + "</style:style></office:styles>";
    // The footer takes its height from the text area, not from the bottom margin, so its minimum
    // height is zero and its gap small.
    xml += "<office:automatic-styles><style:page-layout style:name=\"Landscape\"><style:page-layout-properties fo:page-width=\"" +
           mm(page.width) + "\" fo:page-height=\"" + mm(page.height) + "\" style:print-orientation=\"landscape\" fo:margin-top=\"" +
           mm(page.margin) + "\" fo:margin-bottom=\"" + mm(page.margin) + "\" fo:margin-left=\"" + mm(page.margin) +
           "\" fo:margin-right=\"" + mm(page.margin) + "\"/><style:footer-style><style:header-footer-properties"
           " fo:min-height=\"0pt\" fo:margin-top=\"2pt\"/></style:footer-style></style:page-layout></office:automatic-styles>";
    // The name "Report" must match the master page named by the first paragraph's style, or the
    // landscape layout and the footer are not applied.
    xml += "<office:master-styles><style:master-page style:name=\"Report\" style:page-layout-name=\"Landscape\"><style:footer>"
           "<text:p text:style-name=\"Footer\">";
    append_text(xml, report_word(ReportWord::Page));
    // The 1 here and in the page count is only the stored text of a field, which the reader
    // replaces when it lays out the pages.
    xml += "<text:page-number text:select-page=\"current\">1</text:page-number>";
    // A separate call begins as if at the start of a line, so a space that opens this word is
    // written as text:s and survives after the page number.
    append_text(xml, report_word(ReportWord::PageOf));
    xml += "<text:page-count>1</text:page-count></text:p></style:footer></style:master-page></office:master-styles>";
    xml += "</office:document-styles>";
    return xml;
}

std::string meta_xml(const Report& report) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta";
    xml += kNamespaces;
    xml += "><office:meta><meta:generator>Tallimo</meta:generator><dc:title>";
    append_text(xml, report.title);
    xml += "</dc:title><dc:language>";
    xml += current_language() == 1 ? "ru-RU" : "en-GB";
    xml += "</dc:language></office:meta></office:document-meta>";
    return xml;
}

// Lists the parts under the same paths that write_report_odt packs them with, so a part added or
// renamed there needs its entry here. The media type of "/" must equal the one given to
// odf_package.
const char* const kManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
    "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>";

}  // namespace

bool write_report_odt(const Report& report, const std::wstring& path) {
    // The whole package is built in memory before the destination is touched.
    const std::string package = odf_package("application/vnd.oasis.opendocument.text",
                                            {{"content.xml", OdtContent(report).content()},
                                             {"styles.xml", styles_xml()},
                                             {"meta.xml", meta_xml(report)},
                                             {"META-INF/manifest.xml", kManifest}});
    // Any result other than Success comes back as false, without the reason.
    return replace_file(path, package) == IO_Error::Success;
}
