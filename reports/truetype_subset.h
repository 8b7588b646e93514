// A TrueType font cut down to the glyphs a document draws, for embedding in a PDF: each glyph
// keeps its number (those not drawn are left empty), and a glyph made of others brings them.
#pragma once

#include <QRawFont>

#include <set>
#include <string>

// The font file of the subset, made from the font's own tables; empty when the font has none
// (not a TrueType outline font).
std::string truetype_subset(const QRawFont& font, const std::set<quint32>& glyphs);
