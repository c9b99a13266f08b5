#pragma once

#include <string>

namespace report {
class Document;
}

namespace report::pdf {

class Resources;

// The content stream of one page: the shapes, then the text in one text object, in points from the
// bottom-left corner as PDF counts them. Fonts and images used are taken from `resources`.
void appendPageContent(std::string& out, const Document& document, int page, Resources& resources);

}  // namespace report::pdf
