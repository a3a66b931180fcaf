// Names for the nodes a designer or a script reaches from outside the tree: "Owner/field",
// where the owner is the class whose field (or handler) the node is. The tree's own paths
// follow the layout, which changes; these names follow the code and stay put.
#pragma once

#include <cassert>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Node.h"

namespace engine::ui {

class NodeDirectory {
public:
    /// Names `node` as "owner/field". A name given twice is a bug of the screen that gives it.
    void Add(std::string_view owner, std::string_view field, Node& node) {
        std::string path = std::string(owner) + "/" + std::string(field);
        [[maybe_unused]] const bool fresh = nodes_.emplace(std::move(path), &node).second;
        assert(fresh && "a node name is given twice");
    }

    /// Names `node` as "owner/field" for as long as it shows what that name stands for: a row
    /// of a recycling list takes the name of the item bound into it, and gives up the name of
    /// the item it showed before, so the name always reaches the row that shows its item.
    void Rebind(std::string_view owner, std::string_view field, Node& node) {
        Forget(node);
        nodes_[std::string(owner) + "/" + std::string(field)] = &node;
    }

    /// Takes every name of `node` away: a recycled row that shows no item now.
    void Forget(const Node& node) {
        std::erase_if(nodes_, [&](const auto& entry) { return entry.second == &node; });
    }

    /// The node of that name, or null.
    Node* Find(std::string_view path) const {
        const auto found = nodes_.find(std::string(path));
        return found == nodes_.end() ? nullptr : found->second;
    }

    /// The name of `node`, or empty text when it has none.
    std::string NameOf(const Node& node) const {
        for (const auto& [path, named] : nodes_) {
            if (named == &node) {
                return path;
            }
        }
        return {};
    }

    /// Every name, in alphabetical order.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        paths.reserve(nodes_.size());
        for (const auto& entry : nodes_) {
            paths.push_back(entry.first);
        }
        return paths;
    }

private:
    std::map<std::string, Node*, std::less<>> nodes_;
};

}  // namespace engine::ui
