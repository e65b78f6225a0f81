#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace nubo {

/// A log file of XML elements under one root.
class Xmlog {
public:
    /// The file is `path`/`filename`.xml.
    Xmlog(const std::string& filename, const std::string& path, const std::string& rootNodeName);
    ~Xmlog();

    /// Spaces in the names become underscores. Throws `std::out_of_range` when there are fewer values than names.
    void AppendNode(const std::string& nodeName, const std::vector<std::string>& attributesNames,
                    const std::vector<std::string>& attributesValues, const std::string& nodeInnerText);
    /// Replaces the file. False when it could not be written.
    bool SaveDocument() const;

private:
    std::string _fullPath;
    std::unique_ptr<pugi::xml_document> _document;
};

}  // namespace nubo
