#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"

class TiXmlElement;

/// The key-frame animation files: folders of images, and entities whose animations pose those images over time.
namespace Scml {

class File {
public:
    /// With `readCache`, an image of the same name in the writable folder wins over the packaged one.
    void Init(const TiXmlElement& element, bool readCache);

    int id = 0;
    std::string name;
    float width = 0;
    float height = 0;
    engine::Ref<engine::Sprite> sprite;
    bool readCache = false;
};

class Folder {
public:
    void Init(const TiXmlElement& element);
    int GetFileCount() const { return static_cast<int>(files.size()); }
    File* GetFile(int index);

    int id = 0;
    std::string name;
    std::vector<std::unique_ptr<File>> files;
};

struct ObjectRef {
    void Init(const TiXmlElement& element);

    int id = 0;
    /// Positions in the animation's timeline list and in that timeline's keys.
    int timeline = 0;
    int key = 0;
    int zIndex = 0;
};

struct Object {
    void Init(const TiXmlElement& element, const std::vector<std::unique_ptr<Folder>>& folders);

    int folder = 0;
    int file = 0;
    float x = 0;
    float y = 0;
    /// Counter-clockwise degrees.
    float angle = 0;
    float pivotX = 0;
    float pivotY = 1;
    int zIndex = 0;
    /// The folder's file's sprite; null when either position is out of range or the image is missing.
    engine::Sprite* sprite = nullptr;
};

class Key {
public:
    void Init(const TiXmlElement& element, const std::vector<std::unique_ptr<Folder>>& folders);
    float GetTime() const { return time; }
    bool IsSpinCounterClockwise() const { return spinCounterClockwise; }
    int GetObjectCount() const { return static_cast<int>(objects.size()); }
    Object* GetObject(int index);
    int GetObjectRefCount() const { return static_cast<int>(objectRefs.size()); }
    ObjectRef* GetObjectRef(int index);

    int id = 0;
    /// Seconds.
    float time = 0;
    bool spinCounterClockwise = true;
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<std::unique_ptr<ObjectRef>> objectRefs;
};

class Timeline {
public:
    void Init(const TiXmlElement& element, const std::vector<std::unique_ptr<Folder>>& folders);
    int GetKeyframeCount() const { return static_cast<int>(keys.size()); }
    Key* GetKeyframe(int index);

    int id = 0;
    std::vector<std::unique_ptr<Key>> keys;
};

class Animation {
public:
    void Init(const TiXmlElement& element, const std::vector<std::unique_ptr<Folder>>& folders);
    void Restart();
    /// Advances and poses the images of the present key.
    void Update(float seconds);
    void Render(engine::Canvas& canvas, const engine::Transform& toWorld);
    bool IsDone() const { return done; }
    float getLength() const { return length; }

    std::uint8_t opacity = 255;
    int id = 0;
    std::string name;
    float length = 0;
    bool looping = false;
    bool done = false;
    bool hasMainline = false;
    Timeline mainline;
    int currentKey = 0;
    std::vector<std::unique_ptr<Timeline>> timelines;
    float time = 0;

private:
    /// The first object of the timeline key that a reference names; null when it names none.
    Object* referenced(const ObjectRef& reference);
    bool spinsCounterClockwise(const ObjectRef& reference);
    float keyTime(int index) const;
};

class Entity {
public:
    void Init(const TiXmlElement& element, const std::vector<std::unique_ptr<Folder>>& folders);
    void SetId(int value) { id = value; }
    void SetName(std::string value) { name = std::move(value); }
    void AddAnimation(std::unique_ptr<Animation> animation) { animations.push_back(std::move(animation)); }
    Animation* getCurrentAnimation();
    void Update(float seconds);
    void Render(engine::Canvas& canvas, const engine::Transform& toWorld);
    /// An index out of range plays the first.
    void PlayAnimationWithNum(int index, std::uint8_t opacity);
    void NextAnimation(std::uint8_t opacity);

    int id = 0;
    std::string name;
    std::vector<std::unique_ptr<Animation>> animations;
    int currentAnimation = 0;
};

}  // namespace Scml

/// Plays the first entity of an animation file and draws its images itself.
class ScmlPlayer : public engine::Node {
public:
    /// The longest step an animation takes in one frame: a slow frame slows it rather than skipping poses.
    static constexpr float kLongestStep = 0.0167f;

    /// Null when the file cannot be read.
    static ScmlPlayer* create(const std::string& fileName);
    ~ScmlPlayer() override;

    bool initWithFile(const std::string& fileName);
    void update(float seconds);
    void PlayNum(int index);
    void PlayNext();
    void setOpacity(int opacity) override;
    int getOpacity() const { return opacity_; }
    float currentAnimationLength();
    engine::Sprite* getSprite(int folder, int file);
    Scml::Entity* currentEntity();

    std::string shownPicture() const override { return fileName_; }

protected:
    void draw(engine::Canvas& canvas, const engine::Transform& toWorld) override;

private:
    std::vector<std::unique_ptr<Scml::Folder>> folders_;
    std::vector<std::unique_ptr<Scml::Entity>> entities_;
    int currentEntity_ = 0;
    std::uint8_t opacity_ = 255;
    std::string fileName_;
};
