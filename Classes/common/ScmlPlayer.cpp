/*
 * Loads a key-frame animation from XML into owned lists and poses sprites from it each frame.
 * Loading runs downwards: each Init reads its own attributes, then readEach builds its children,
 * with folders before entities because an Object borrows its sprite from a folder's File.
 * ScmlPlayer::update reaches Animation::Update, which blends two neighbouring mainline keys and
 * writes the result into the sprites; draw reaches Animation::Render, which draws them as they
 * were last posed. The pose therefore lives in the sprites, which belong to the files and not to
 * any one animation.
 */
#include "common/ScmlPlayer.h"

#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "data/XmlText.h"
#include "engine/Files.h"

namespace {

constexpr float kMillisecondsPerSecond = 1000;
constexpr float kFullTurn = 360;
constexpr int kClockwise = -1;

// A missing attribute and one that is not a number both give `absent`, so one bad value does not
// stop the loading.
int intOf(const TiXmlElement& element, const char* name, int absent = 0) {
    int value = absent;
    return element.QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : absent;
}

float floatOf(const TiXmlElement& element, const char* name, float absent = 0) {
    float value = absent;
    return element.QueryFloatAttribute(name, &value) == TIXML_SUCCESS ? value : absent;
}

// Attribute() gives null for a missing name, and a std::string must not be built from null.
std::string textOf(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : "";
}

// Only the exact text "true" counts; "1", "True" and a missing attribute are all false.
bool isTrue(const TiXmlElement& element, const char* name) {
    return textOf(element, name) == "true";
}

template <class Each>
void forChildren(const TiXmlElement& element, const char* name, Each each) {
    for (const TiXmlElement* child = element.FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
        each(*child);
    }
}

// Takes positions straight from the file: a negative one or one past the end gives null. The list
// keeps ownership of what is returned.
template <class T>
T* at(std::vector<std::unique_ptr<T>>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index].get() : nullptr;
}

/// Reads every child of that name into a new entry of `list`.
template <class T, class... Arguments>
void readEach(const TiXmlElement& element, const char* name, std::vector<std::unique_ptr<T>>& list,
              const Arguments&... arguments) {
    // Lists grow as they are read: a battle holds tens of thousands of them, most with one or two entries.
    list.clear();
    // Each entry has its own heap block, so pointers to earlier entries stay valid when the list
    // grows.
    forChildren(element, name, [&](const TiXmlElement& child) {
        list.push_back(std::make_unique<T>());
        list.back()->Init(child, arguments...);
    });
}

float mix(float from, float to, float share) {
    return from + (to - from) * share;
}

}  // namespace

namespace Scml {

void File::Init(const TiXmlElement& element, bool cache) {
    readCache = cache;
    id = intOf(element, "id");
    name = textOf(element, "name");
    width = floatOf(element, "width");
    height = floatOf(element, "height");
    // The nameless entry stays in the folder's list without a sprite, so the positions of the
    // files after it do not shift.
    if (name.empty()) return;
    std::string path = name;
    if (readCache) {
        const std::string written = engine::files::writablePath() + name;
        // With an error code the check does not throw; a failed look-up counts as "not there" and
        // the packaged path stands.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(written, ignored)) path = written;
    }
    sprite = engine::Sprite::create(path);
}

void Folder::Init(const TiXmlElement& element) {
    id = intOf(element, "id");
    name = textOf(element, "name");
    const bool readCache = isTrue(element, "readCache");
    readEach(element, "file", files, readCache);
}

File* Folder::GetFile(int index) {
    return at(files, index);
}

void ObjectRef::Init(const TiXmlElement& element) {
    id = intOf(element, "id");
    timeline = intOf(element, "timeline");
    key = intOf(element, "key");
    zIndex = intOf(element, "z_index");
}

void Object::Init(const TiXmlElement& element, const std::vector<std::unique_ptr<Folder>>& folders) {
    folder = intOf(element, "folder");
    file = intOf(element, "file");
    x = floatOf(element, "x");
    y = floatOf(element, "y");
    angle = floatOf(element, "angle");
    pivotX = floatOf(element, "pivot_x", 0);
    pivotY = floatOf(element, "pivot_y", 1);
    zIndex = intOf(element, "z_index");
    // Folder and file are list positions, not ids. The pointer is borrowed: the File's reference
    // keeps the sprite alive, so the folders must outlive the objects.
    if (folder >= 0 && folder < std::ssize(folders)) {
        if (File* const image = folders[folder]->GetFile(file)) sprite = image->sprite;
    }
}

void Key::Init(const TiXmlElement& element, const std::vector<std::unique_ptr<Folder>>& folders) {
    id = intOf(element, "id");
    time = floatOf(element, "time") / kMillisecondsPerSecond;
    // Only -1 turns clockwise; a missing spin or a 0 counts as counter-clockwise.
    spinCounterClockwise = intOf(element, "spin", 1) != kClockwise;
    readEach(element, "object_ref", objectRefs);
    readEach(element, "object", objects, folders);
}

Object* Key::GetObject(int index) {
    return at(objects, index);
}

ObjectRef* Key::GetObjectRef(int index) {
    return at(objectRefs, index);
}

void Timeline::Init(const TiXmlElement& element, const std::vector<std::unique_ptr<Folder>>& folders) {
    id = intOf(element, "id");
    readEach(element, "key", keys, folders);
}

Key* Timeline::GetKeyframe(int index) {
    return at(keys, index);
}

void Animation::Init(const TiXmlElement& element, const std::vector<std::unique_ptr<Folder>>& folders) {
    id = intOf(element, "id");
    name = textOf(element, "name");
    length = floatOf(element, "length") / kMillisecondsPerSecond;
    looping = isTrue(element, "looping");
    // The mainline is a timeline whose keys are read for their references; the objects they point
    // to sit in the timelines below. Without a mainline, Update and Render do nothing.
    if (const TiXmlElement* line = element.FirstChildElement("mainline")) {
        hasMainline = true;
        mainline.Init(*line, folders);
    }
    readEach(element, "timeline", timelines, folders);
}

// Clearing `done` matters: Update returns at once for a finished animation that does not loop.
void Animation::Restart() {
    done = false;
    time = 0;
    currentKey = 0;
}

float Animation::keyTime(int index) const {
    // The last key blends towards the first, which then stands at the animation's end.
    return index == 0 ? length : mainline.keys[index]->time;
}

Object* Animation::referenced(const ObjectRef& reference) {
    Timeline* const timeline = at(timelines, reference.timeline);
    Key* const key = timeline ? timeline->GetKeyframe(reference.key) : nullptr;
    return key ? key->GetObject(0) : nullptr;
}

// Checks no range, so call it only after referenced() has found an object for the same reference.
bool Animation::spinsCounterClockwise(const ObjectRef& reference) {
    return timelines[reference.timeline]->keys[reference.key]->spinCounterClockwise;
}

void Animation::Update(float seconds) {
    const int count = mainline.GetKeyframeCount();
    if (!hasMainline || count == 0) return;
    if (done && !looping) return;
    time += seconds;
    // Without looping, this returns before posing, so the last pose stays on screen. With looping,
    // the time beyond the end is dropped, and `done` stays true from the first round until
    // Restart.
    if (time >= length) {
        done = true;
        if (!looping) return;
        time = 0;
        currentKey = 0;
    }
    currentKey = std::clamp(currentKey, 0, count - 1);
    int next = (currentKey + 1) % count;
    float from = mainline.keys[currentKey]->time;
    float to = keyTime(next);
    // One call moves at most one key on, so steps must be short; ScmlPlayer::update caps them. The
    // last key is never left here: its end is `length`, and `time` is below that by now.
    if (time >= to) {
        currentKey = next;
        next = (currentKey + 1) % count;
        from = mainline.keys[currentKey]->time;
        to = keyTime(next);
    }
    // With keys at 0.2 and 0.6 and a time of 0.3, the share is 0.25. Two keys at the same time
    // give 0 instead of a division by zero.
    const float share = to > from ? (time - from) / (to - from) : 0;

    const Key& a = *mainline.keys[currentKey];
    const Key& b = *mainline.keys[next];
    // References are paired by their place in the two lists, not by id; those beyond the shorter
    // list get no new pose.
    for (std::size_t index = 0; index < a.objectRefs.size() && index < b.objectRefs.size(); ++index) {
        const ObjectRef& refA = *a.objectRefs[index];
        const ObjectRef& refB = *b.objectRefs[index];
        Object* const objectA = referenced(refA);
        Object* const objectB = referenced(refB);
        // The picture shown is A's; B only supplies the values to blend towards, so its sprite is
        // not tested.
        if (!objectA || !objectB || !objectA->sprite) continue;

        // The spin decides which way round to go. From 350 to 10 counter-clockwise the plain
        // difference is -340, corrected to 20; from 10 to 350 clockwise it is 340, corrected to
        // -20.
        float turn = objectB->angle - objectA->angle;
        const bool counterClockwise = spinsCounterClockwise(refA);
        if (counterClockwise && turn < 0) turn = objectB->angle + kFullTurn - objectA->angle;
        if (!counterClockwise && turn > 0) turn = objectB->angle - kFullTurn - objectA->angle;
        // Across two timelines there is no turn to follow.
        const float turnShare = refA.timeline == refB.timeline ? share : 0;
        float angle = objectA->angle + turn * turnShare;
        // 350 plus three quarters of a turn of 20 gives 365, brought back to 5.
        if (angle >= kFullTurn) angle -= kFullTurn;

        engine::Sprite& sprite = *objectA->sprite;
        sprite.setPosition({mix(objectA->x, objectB->x, share), mix(objectA->y, objectB->y, share)});
        // The file's angles run counter-clockwise, so the sign is turned for setRotation.
        sprite.setRotation(-angle);
        // The pivot follows `turnShare`, so across two timelines it stays at A's value while the
        // position still moves.
        sprite.setAnchor(
            {mix(objectA->pivotX, objectB->pivotX, turnShare), mix(objectA->pivotY, objectB->pivotY, turnShare)});
        sprite.setOpacity(opacity);
    }
}

// Draws in the order of the key's references, later ones on top; `zIndex` is not consulted.
// References that lead to no object or sprite are passed over.
void Animation::Render(engine::Canvas& canvas, const engine::Transform& toWorld) {
    Key* const key = mainline.GetKeyframe(currentKey);
    if (!hasMainline || !key) return;
    for (const auto& reference : key->objectRefs) {
        Object* const object = referenced(*reference);
        if (object && object->sprite) object->sprite->render(canvas, toWorld);
    }
}

void Entity::Init(const TiXmlElement& element, const std::vector<std::unique_ptr<Folder>>& folders) {
    id = intOf(element, "id");
    name = textOf(element, "name");
    readEach(element, "animation", animations, folders);
}

Animation* Entity::getCurrentAnimation() {
    return at(animations, currentAnimation);
}

void Entity::Update(float seconds) {
    if (Animation* const animation = getCurrentAnimation()) animation->Update(seconds);
}

void Entity::Render(engine::Canvas& canvas, const engine::Transform& toWorld) {
    if (Animation* const animation = getCurrentAnimation()) animation->Render(canvas, toWorld);
}

// Restarts even when the same animation is already playing. An entity without animations falls
// back to 0 too, and then nothing is found to play.
void Entity::PlayAnimationWithNum(int index, std::uint8_t opacity) {
    currentAnimation = index >= 0 && index < std::ssize(animations) ? index : 0;
    if (Animation* const animation = getCurrentAnimation()) {
        animation->opacity = opacity;
        animation->Restart();
    }
}

void Entity::NextAnimation(std::uint8_t opacity) {
    // Also keeps the modulo below from dividing by zero. With three animations, the one after
    // number 2 is number 0.
    if (animations.empty()) return;
    PlayAnimationWithNum((currentAnimation + 1) % static_cast<int>(animations.size()), opacity);
}

}  // namespace Scml

ScmlPlayer* ScmlPlayer::create(const std::string& fileName) {
    ScmlPlayer* const player = engine::make<ScmlPlayer>();
    return player->initWithFile(fileName) ? player : nullptr;
}

ScmlPlayer::~ScmlPlayer() = default;

bool ScmlPlayer::initWithFile(const std::string& fileName) {
    opacity_ = 255;
    currentEntity_ = 0;
    fileName_ = fileName;
    const auto bytes = engine::files::read(engine::files::resolve(fileName));
    if (!bytes) return false;
    // Scheduled only after the file was read, so a failed set-up leaves no update behind.
    schedule(&ScmlPlayer::update);

    // The document lives only for this call: every Init copies what it needs and keeps no pointer
    // into it.
    TiXmlDocument document;
    parseXmlText(document, *bytes);
    const TiXmlElement* const data = TiXmlHandle(&document).FirstChildElement("spriter_data").ToElement();
    // A readable file without this root still makes a player; it has no entity, so updating,
    // drawing and playing do nothing.
    if (!data) return true;
    // Folders first, whatever the order, so that objects find their images.
    readEach(*data, "folder", folders_);
    readEach(*data, "entity", entities_, folders_);
    return true;
}

Scml::Entity* ScmlPlayer::currentEntity() {
    return at(entities_, currentEntity_);
}

void ScmlPlayer::update(float seconds) {
    if (Scml::Entity* const entity = currentEntity()) entity->Update(std::min(seconds, kLongestStep));
}

void ScmlPlayer::draw(engine::Canvas& canvas, const engine::Transform& toWorld) {
    if (Scml::Entity* const entity = currentEntity()) entity->Render(canvas, toWorld);
}

void ScmlPlayer::PlayNum(int index) {
    if (Scml::Entity* const entity = currentEntity()) entity->PlayAnimationWithNum(index, opacity_);
}

void ScmlPlayer::PlayNext() {
    if (Scml::Entity* const entity = currentEntity()) entity->NextAnimation(opacity_);
}

// The sprites are drawn by the animation rather than as child nodes, so the value is handed to the
// playing one and shows at its next pose. It is also kept for animations started later; 300 is
// kept as 255.
void ScmlPlayer::setOpacity(int opacity) {
    Node::setOpacity(opacity);
    opacity_ = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
    if (Scml::Entity* const entity = currentEntity()) {
        if (Scml::Animation* const animation = entity->getCurrentAnimation()) animation->opacity = opacity_;
    }
}

// The full length in seconds, not the time left; 0 when nothing can play.
float ScmlPlayer::currentAnimationLength() {
    Scml::Entity* const entity = currentEntity();
    Scml::Animation* const animation = entity ? entity->getCurrentAnimation() : nullptr;
    return animation ? animation->length : 0;
}

// Takes list positions and gives null when either is out of range. The sprite stays owned by its
// file, and Update overwrites its position, rotation, anchor and opacity whenever it poses it.
engine::Sprite* ScmlPlayer::getSprite(int folder, int file) {
    Scml::Folder* const images = at(folders_, folder);
    Scml::File* const image = images ? images->GetFile(file) : nullptr;
    return image ? image->sprite.get() : nullptr;
}
