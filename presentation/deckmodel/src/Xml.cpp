#include "Xml.h"

#include <vector>

namespace deck {

namespace {

bool WithinDepth(pugi::xml_node root) {
    std::vector<std::pair<pugi::xml_node, size_t>> pending{{root, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > kMaxXmlDepth) return false;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) pending.emplace_back(c, depth + 1);
    }
    return true;
}

}  // namespace

bool ParseXml(const std::string& text, pugi::xml_document& doc) {
    // parse_doctype keeps a declaration as a node, so that it can be refused; a text element holding
    // only blanks (a run of one space) keeps them.
    const unsigned options =
        (pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single) & ~pugi::parse_wconv_attribute;
    if (!doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8)) return false;
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_doctype) return false;
    return doc.document_element() && WithinDepth(doc.document_element());
}

}  // namespace deck
