/*
 * Walks a live node tree and turns it into a flat list of what can be seen, and names and matches
 * what it finds. shownNodes starts one recursive walk that hands a clip rectangle down, narrowed
 * at each clipping node, and appends to a single vector in drawing order. The entries hold plain
 * pointers to the nodes, so a list must not be used once the tree has lost one of them.
 */
#include "Screen.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace drive {
namespace {

void collect(engine::Node& node, const engine::Rect& clip, bool clipped, int depth, std::vector<ShownNode>& shown) {
    // An invisible node hides its whole subtree, whereas one that is merely transparent or empty
    // is left out below while its children are still walked.
    if (!node.isVisible()) return;
    const engine::Rect box = node.worldBounds();
    // The narrowed clip is for the children; the node itself is tested against the clip it was
    // given, so a clipping node does not count as clipped by itself.
    const engine::Rect inner = node.clipsChildren() ? clip.intersection(box) : clip;
    const bool innerClipped = clipped || node.clipsChildren();
    const auto& children = node.children();
    // One iterator serves both loops, which relies on the children being sorted by z: a negative
    // one behind a non-negative one would be listed after its parent.
    auto child = children.begin();
    // As drawn: the children behind the node first, then the node, then the rest.
    for (; child != children.end() && (*child)->z() < 0; ++child)
        collect(**child, inner, innerClipped, depth + 1, shown);
    if (node.opacity() > 0 && !box.empty() && !clip.intersection(box).empty()) {
        shown.push_back({&node, classNameOf(node), node.shownPicture(), node.shownText(), box, depth, clipped});
    }
    for (; child != children.end(); ++child) collect(**child, inner, innerClipped, depth + 1, shown);
}

}  // namespace

std::string classNameOf(const engine::Node& node) {
    const char* const mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates the name with malloc, so it has to be released with free and not
    // with delete.
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                               &std::free);
    std::string name = status == 0 ? readable.get() : mangled;
    // Namespaces, the anonymous one included, say nothing that a journey needs.
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::vector<ShownNode> shownNodes(engine::Node& root, engine::Size screen) {
    std::vector<ShownNode> shown;
    collect(root, {{}, screen}, false, 0, shown);
    return shown;
}

bool isPicture(const std::string& shown, const std::string& file) {
    // The slash keeps "bar.png" from matching "sidebar.png" while "ui/bar.png" does match.
    // Equality is tested first, so the index cannot fall below zero: a different string that ends
    // with the file is longer than it.
    return !file.empty() && (shown == file || (shown.ends_with(file) && shown[shown.size() - file.size() - 1] == '/'));
}

}  // namespace drive
