#include "sdk/utility/xmlog.h"

#include <fmt/core.h>

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/files.h"

namespace nubo {
namespace {

std::string without_spaces(std::string name) {
    std::ranges::replace(name, ' ', '_');
    return name;
}

}  // namespace

Xmlog::Xmlog(const std::string& filename, const std::string& path, const std::string& rootNodeName)
    : _fullPath(fmt::format("{0}/{1}.xml", path, filename)), _document(std::make_unique<pugi::xml_document>()) {
    _document->append_child(rootNodeName.c_str());
}

Xmlog::~Xmlog() = default;

void Xmlog::AppendNode(const std::string& nodeName, const std::vector<std::string>& attributesNames,
                       const std::vector<std::string>& attributesValues, const std::string& nodeInnerText) {
    if (attributesValues.size() < attributesNames.size()) throw std::out_of_range("attributesValues");
    pugi::xml_node node = _document->document_element().append_child(without_spaces(nodeName).c_str());
    for (std::size_t i = 0; i < attributesNames.size(); ++i)
        node.append_attribute(without_spaces(attributesNames[i]).c_str()) = attributesValues[i].c_str();
    node.text() = nodeInnerText.c_str();
}

bool Xmlog::SaveDocument() const {
    std::ostringstream text;
    _document->save(text);
    return engine::write_file(_fullPath, text.view());
}

}  // namespace nubo
