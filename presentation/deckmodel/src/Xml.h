#pragma once
// XML of the package parts on pugixml: no document type declarations (and so no entities of the
// file's own), names compared without their prefix.
#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace deck {

inline constexpr size_t kMaxXmlDepth = 256;

// False for malformed text, a DOCTYPE or nesting deeper than kMaxXmlDepth.
bool ParseXml(const std::string& text, pugi::xml_document& doc);

inline std::string_view LocalName(pugi::xml_node node) {
    std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The first child element with this local name.
inline pugi::xml_node Child(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalName(c) == local) return c;
    return {};
}

// A path of local names: Path(sp, {"spPr", "xfrm", "off"}).
inline pugi::xml_node Path(pugi::xml_node node, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (!node) break;
        node = Child(node, name);
    }
    return node;
}

// An attribute by local name (r:embed and embed alike).
inline pugi::xml_attribute Attr(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string_view name = a.name();
        const size_t colon = name.find(':');
        if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) == local) return a;
    }
    return {};
}

// The relationship id of an element (r:id, beside a plain id attribute of its own).
inline const char* RelationshipId(pugi::xml_node node) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        const size_t colon = name.find(':');
        if (colon != std::string_view::npos && name.substr(colon + 1) == "id") return a.value();
    }
    return "";
}

}  // namespace deck
