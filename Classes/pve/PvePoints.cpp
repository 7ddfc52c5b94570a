/*
 * Reads the campaign's chapters from XML and decides which registered node a touch belongs to. The
 * chapters are parsed on the first request and shared by later callers. For a touch,
 * `sendTouchMessage` asks the registered nodes whether it hits them, narrows the hits down
 * pairwise through `getPriorityTouch` and hands the winner to the owner's `touchEventAction`.
 */
#include "pve/PvePoints.h"

#include <algorithm>
#include <optional>

#include <tinyxml2.h>

#include "engine/Files.h"

namespace {

const char* const kPointsFile = "pve_points.xml";

// A failed query leaves `value` untouched, so a missing or unreadable attribute counts as 0.
int intAttribute(const tinyxml2::XMLElement& element, const char* name) {
    int value = 0;
    element.QueryIntAttribute(name, &value);
    return value;
}

float floatAttribute(const tinyxml2::XMLElement& element, const char* name) {
    float value = 0;
    element.QueryFloatAttribute(name, &value);
    return value;
}

/// The children of the common parent that hold `node`, with that parent.
std::vector<const engine::Node*> lineage(const engine::Node* node, const engine::Node* owner) {
    // Runs from just below `owner` down to `node` itself; when `owner` is not above the node, it
    // starts at the root of the tree instead.
    std::vector<const engine::Node*> line;
    for (; node && node != owner; node = node->parent()) line.push_back(node);
    std::ranges::reverse(line);
    return line;
}

}  // namespace

std::map<int, PvePointsInfo> PvePointsUtils::initPvePoints(std::string_view document) {
    std::map<int, PvePointsInfo> chapters;
    tinyxml2::XMLDocument parsed;
    if (parsed.Parse(document.data(), document.size()) != tinyxml2::XML_SUCCESS) return chapters;
    const tinyxml2::XMLElement* const root = parsed.FirstChildElement();
    if (!root) return chapters;
    for (const tinyxml2::XMLElement* chapter = root->FirstChildElement(); chapter;
         chapter = chapter->NextSiblingElement()) {
        PvePointsInfo info;
        info.id = intAttribute(*chapter, "id");
        if (const char* const name = chapter->Attribute("name")) info.name = name;
        for (const tinyxml2::XMLElement* point = chapter->FirstChildElement(); point;
             point = point->NextSiblingElement()) {
            info.points.push_back({intAttribute(*point, "id"), floatAttribute(*point, "posx"),
                                   floatAttribute(*point, "posy"), intAttribute(*point, "pathPic"),
                                   floatAttribute(*point, "pathPosx"), floatAttribute(*point, "pathPosy")});
        }
        chapters.emplace(info.id, std::move(info));
    }
    return chapters;
}

const std::map<int, PvePointsInfo>& PvePointsUtils::getPvePointsMap() {
    // An empty result is kept as well, so a file that failed to load is not tried again in the
    // same run.
    static const std::map<int, PvePointsInfo> chapters = [] {
        const std::optional<std::string> bytes = engine::files::read(kPointsFile);
        return bytes ? initPvePoints(*bytes) : std::map<int, PvePointsInfo>();
    }();
    return chapters;
}

void KwTouch::setDisplay(engine::Node* display) {
    // Clearing the tag first keeps the node to one display; null just removes the old one, after
    // which `hits` returns false.
    removeChildByTag(kDisplayTag);
    if (!display) return;
    display->setPosition({0, 0});
    addChild(display, 0, kDisplayTag);
}

bool KwTouch::hits(engine::Vec2 world) const {
    const engine::Node* const display = getDisplay();
    if (!display) return false;
    // The rectangle of the picture's size, centred on its anchor.
    const engine::Vec2 local = display->toLocal(world) - display->size().center();
    return std::abs(local.x) <= display->width() / 2 && std::abs(local.y) <= display->height() / 2;
}

bool KwTouch::selfCheck(engine::Vec2 world) const {
    return hits(world) && isOnStage() && isShown();
}

// Starts at the parent, so the flags of the node itself and of `owner` are not looked at; without
// `owner` above it the answer is false.
bool KwTouch::isParentAllVisible(const engine::Node* owner) const {
    for (const engine::Node* up = parent(); up; up = up->parent()) {
        if (up == owner) return true;
        if (!up->isVisible()) return false;
    }
    return false;
}

void KwTouchEvent::addKwTouch(KwTouch* node, int eventId) {
    if (!node) return;
    node->setEventId(eventId);
    nodes_.emplace_back(node);
}

void KwTouchEvent::removeKwTouch(KwTouch* node) {
    std::erase_if(nodes_, [node](const engine::Ref<KwTouch>& held) { return held.get() == node; });
}

// Compares the two branches at the point where they part. There the ancestors are siblings, so the
// higher z wins, and on equal z the one that comes later among the parent's children. If one node
// holds the other, `second` wins.
KwTouch* KwTouchEvent::getPriorityTouch(KwTouch* first, KwTouch* second) const {
    const std::vector<const engine::Node*> a = lineage(first, eventOwner());
    const std::vector<const engine::Node*> b = lineage(second, eventOwner());
    std::size_t depth = 0;
    while (depth < a.size() && depth < b.size() && a[depth] == b[depth]) ++depth;
    if (depth == a.size() || depth == b.size()) return second;
    const engine::Node* const left = a[depth];
    const engine::Node* const right = b[depth];
    if (left->z() != right->z()) return left->z() > right->z() ? first : second;
    const engine::Node* const common = left->parent();
    if (!common) return second;
    for (const auto& child : common->children()) {
        if (child.get() == left) return second;
        if (child.get() == right) return first;
    }
    return second;
}

void KwTouchEvent::sendTouchMessage(engine::Vec2 world, int type) {
    KwTouch* chosen = nullptr;
    for (const engine::Ref<KwTouch>& node : nodes_) {
        if (!node->selfCheck(world)) continue;
        chosen = chosen ? getPriorityTouch(chosen, node.get()) : node.get();
    }
    // Also called with null when nothing was hit, which lets the owner drop its selection. The
    // loop is over by now, so the owner may add or remove nodes here.
    touchEventAction(chosen, type);
}
