// An OpenDocument package: a zip archive whose first entry, "mimetype", is stored as it is (a
// reader recognises the kind of document by its first bytes), the other entries deflated.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct OdfEntry {
    std::string path;  // inside the package, e.g. "content.xml"
    std::string data;
};

// The package's bytes: the mimetype first, then the entries in their order, then the directory.
std::string odf_package(const std::string& mimetype, const std::vector<OdfEntry>& entries);
