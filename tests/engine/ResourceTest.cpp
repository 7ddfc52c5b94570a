/*
 * Checks the engine's file-backed parts and its environment through their public calls: lookup,
 * pictures, settings, particles, sound, start-up, clock and random numbers. A test writes small
 * good or broken files into the fixture's resource folder or home, asks for them by name, and
 * compares both the result and what was reported. Failures show up in two shared records, the text
 * in `log` and the names from `missingResources()`, so the tests count lines as well as null
 * results. Environment variables are changed through a scoped object that must exist before the
 * audio or the stage is opened.
 */
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Audio.h"
#include "engine/Environment.h"
#include "engine/Particles.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "tests/engine/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

using ResourceTest = EngineTest;

/// A tenth of a second of a quiet tone, as a sound file.
std::string wave() {
    // At 22050 samples a second this makes 2205 samples of two bytes, 4410 bytes of data, so the
    // size after "RIFF" is 36 + 4410 = 4446.
    constexpr int kRate = 22050;
    constexpr int kSamples = kRate / 10;
    std::string bytes;
    const auto word = [&](std::uint32_t value, int size) {
        // Writes the low byte first, as the format wants. A negative sample survives the cut to
        // two bytes: -800 is 0xFFFFFCE0 and comes out as E0 FC, its 16-bit two's complement form.
        for (int byte = 0; byte < size; ++byte) bytes += static_cast<char>(value >> (8 * byte) & 0xFF);
    };
    bytes += "RIFF";
    word(36 + kSamples * 2, 4);
    bytes += "WAVEfmt ";
    // The format chunk is 16 bytes long: plain PCM, one channel, the sample rate, bytes per
    // second, bytes per sample frame, bits per sample. The last three must agree with the two-byte
    // samples written below.
    word(16, 4), word(1, 2), word(1, 2), word(kRate, 4), word(kRate * 2, 4), word(2, 2), word(16, 2);
    bytes += "data";
    word(kSamples * 2, 4);
    // A square wave with a period of 50 samples, which is 22050 / 50 = 441 Hz.
    for (int sample = 0; sample < kSamples; ++sample) word(sample % 50 < 25 ? 800 : -800, 2);
    return bytes;
}

/// Sets an environment variable for the life of the object.
class Environment {
public:
    Environment(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may go stale once the variable
        // is changed. An empty `old_` records that the variable was not set, so the destructor
        // removes it again.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable for the life of the object, which is not the same as
        // setting it to an empty string.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Environment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Kept as a pointer and used again in the destructor, so the name must outlive the object; the
    // callers here pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(ResourceTest, SearchPathsAreOrderedAndTheWritableFolderIsNotSearched) {
    const std::string second = resources() + "second/";
    fs::create_directories(second);
    // The folder listed first wins: "both.txt" exists in both and reads as "second", while
    // "only.txt" falls through to the later folder.
    files::setSearchPaths({second, resources()});
    EXPECT_THAT(files::searchPaths(), ElementsAre(second, resources()));
    ASSERT_TRUE(files::write(second + "both.txt", "second"));
    file("both.txt", "first");
    file("only.txt", "only");
    ASSERT_TRUE(files::write(home() + "home.txt", "home"));
    EXPECT_EQ(files::read("both.txt"), "second");
    EXPECT_EQ(files::read("only.txt"), "only");
    EXPECT_EQ(files::resolve("only.txt"), resources() + "only.txt");
    EXPECT_EQ(files::resolve("home.txt"), "home.txt") << "a missing name comes back as it is";
    EXPECT_EQ(files::read("home.txt"), std::nullopt);
    EXPECT_EQ(files::read(home() + "home.txt"), "home") << "by its full path";
    EXPECT_EQ(files::writablePath(), home());
    // The missing slash is added on setting, so that a name can be appended to the path directly.
    files::setWritablePath(home() + "no-slash");
    EXPECT_EQ(files::writablePath(), home() + "no-slash/");
}

TEST_F(ResourceTest, AMissingOrCorruptPictureGivesANullSpriteAndTheMissIsNotCached) {
    // The right eight-byte PNG signature followed by text, so a check of the signature alone would
    // accept it and the decoder has to notice.
    file("corrupt.png", "\x89PNG\r\n\x1a\n but then nothing of the sort");
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    EXPECT_EQ(Sprite::create("corrupt.png"), nullptr);
    EXPECT_EQ(Sprite::create("absent.png", Rect(0, 0, 4, 4)), nullptr);
    EXPECT_EQ(ProgressBar::create("absent.png"), nullptr);
    Sprite* const kept = Sprite::create(picture("kept.png", 4, 4, {1, 2, 3, 255}));
    // A failed change leaves the sprite with the picture it already had.
    EXPECT_FALSE(kept->setPicture("absent.png"));
    EXPECT_EQ(kept->shownPicture(), "kept.png");
    EXPECT_THAT(missingResources(), ElementsAre("absent.png", "corrupt.png"));
    // "absent.png" has been asked for four times by now, by two sprites, a progress bar and
    // setPicture, and still gives a single line; the other line is for "corrupt.png".
    EXPECT_EQ(std::ranges::count(log, '\n'), 2) << "one line each: " << log;
    Layer::create()->addChild(Sprite::create("absent.png"));

    // The file appears under a name that has already failed, so the next create succeeds only if
    // the failure did not stick.
    picture("absent.png", 4, 4, {1, 2, 3, 255});
    EXPECT_NE(Sprite::create("absent.png"), nullptr) << "the miss was not cached";
    run(1);
}

TEST_F(ResourceTest, DroppingCachedTexturesLeavesLiveSpritesTheirPicture) {
    const std::string name = picture("shared.png", 4, 4, {9, 9, 9, 255});
    Sprite* const live = show(Layer::create())->addChild(Sprite::create(name));
    const auto before = live->texture();
    EXPECT_EQ(Texture::load(name), before);
    // Dropping clears the cache entry, not the texture: the sprite goes on with its own, while the
    // next load of the name makes a new one.
    Texture::drop(name);
    EXPECT_EQ(live->texture(), before);
    EXPECT_NE(Texture::load(name), before) << "loaded afresh";
    Texture::drop(files::resolve(name));
    EXPECT_NE(Texture::load(name), before);
    Texture::dropAll();
    EXPECT_EQ(live->texture(), before);
    EXPECT_EQ(stage().screenshot().width, kWidth);
}

/// This process's resident memory.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

TEST_F(ResourceTest, LargePicturesGiveTheirMemoryBackWhenTheyGo) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers hold freed memory back on purpose";
#endif
    constexpr int kPictures = 8;
    // The picture freed before the measurement is 24 pixels larger each way. Freeing a block that
    // was mapped on its own makes glibc's malloc raise the size from which it maps blocks, so
    // these slightly smaller pictures could then land in the heap.
    constexpr int kSide = 1000;
    constexpr double kPictureMiB = kSide * kSide * Image::kBytesPerPixel / (1024.0 * 1024.0);
    constexpr double kMostLeftMiB = 2;
    // A scene's pictures go while small things made between them stay: a picture freed earlier must not have made
    // the next ones holes in the heap.
    { const Image earlier(kSide + 24, kSide + 24); }
    const double before = residentMiB();
    std::vector<Image> pictures;
    std::vector<std::vector<char>> staying;
    for (int index = 0; index < kPictures; ++index) {
        pictures.emplace_back(kSide, kSide);
        // A small block that stays after each picture pins the heap above it, so a picture freed
        // inside the heap could not simply be trimmed off its end.
        staying.emplace_back(64);
    }
    // Shows first that the pictures really took up memory; without this the check after clear()
    // could pass with nothing ever having been resident.
    ASSERT_GT(residentMiB() - before, kPictures * kPictureMiB - kMostLeftMiB);
    pictures.clear();
    EXPECT_LT(residentMiB() - before, kMostLeftMiB);
}

TEST_F(ResourceTest, PicturesDecodeToUnpremultipliedPixelsWithRowsFromTheTop) {
    Image image(2, 2);
    // Half-transparent on purpose: had the colours been multiplied by alpha, the 200 would come
    // back as about 200 * 128 / 255 = 100.
    const std::uint8_t topLeft[] = {200, 100, 50, 128};
    std::copy(std::begin(topLeft), std::end(topLeft), image.at(0, 0));
    image.at(1, 1)[2] = image.at(1, 1)[3] = 255;
    ASSERT_TRUE(image.savePng(resources() + "two.png"));
    // Saved by full path but loaded by bare name, so the picture also goes through the search
    // paths.
    auto decoded = Image::load("two.png");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 2);
    EXPECT_EQ(std::vector(decoded->at(0, 0), decoded->at(0, 0) + 4), std::vector<std::uint8_t>({200, 100, 50, 128}));
    EXPECT_EQ(decoded->at(1, 1)[2], 255);
    decoded->at(0, 1)[0] = 7;
    EXPECT_EQ(Image::load("nowhere.png"), std::nullopt);
}

TEST_F(ResourceTest, SettingsAreWrittenByRenameAndSurviveAReload) {
    settings::setInt("FreshStep_7", 12);
    settings::setBool("notFreshPlayer", true);
    EXPECT_EQ(settings::getInt("FreshStep_7"), 12);
    EXPECT_EQ(settings::getInt("absent", -3), -3);
    // The listing is taken right after two writes, so a temporary file not renamed away would
    // appear as a second name.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home())) names.push_back(entry.path().filename());
    EXPECT_THAT(names, ElementsAre("settings.txt")) << "no half-written file is left";
    EXPECT_EQ(fs::status(home() + "settings.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Another home, then back: read again from the file.
    files::setWritablePath(resources());
    // The values belong to the home they were read from: the other folder has no settings, so the
    // default comes back, and nothing is carried over in memory.
    EXPECT_FALSE(settings::getBool("notFreshPlayer"));
    files::setWritablePath(home());
    EXPECT_TRUE(settings::getBool("notFreshPlayer"));
    EXPECT_EQ(settings::getInt("FreshStep_7"), 12);
}

TEST_F(ResourceTest, AnUnwritableHomeGivesOneClearLineAndKeepsTheValues) {
    // A home that is a file cannot be written, even by root.
    ASSERT_TRUE(files::write(home() + "taken", ""));
    files::setWritablePath(home() + "taken");
    settings::setInt("a", 1);
    settings::setInt("b", 2);
    // The value is held in memory although neither write reached the disk, and the second failure
    // adds no second line.
    EXPECT_EQ(settings::getInt("b"), 2);
    EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
    EXPECT_THAT(log, HasSubstr("cannot write the settings"));
}

TEST_F(ResourceTest, AMissingOrCorruptParticleFileGivesNull) {
    const std::string dot = picture("dot.png", 4, 4, {255, 255, 255, 255});
    file("corrupt.plist", "<plist><dict><key>texture</key>");
    // Well formed, but its picture does not exist. The report then names "gone.png", not the
    // particle file.
    file("no-picture.plist", "<plist><dict><key>texture</key><string>gone.png</string></dict></plist>");
    // The values are hostile to arithmetic: a life that is not a number, and 99999999 particles
    // where at most 2000 may live.
    file("good.plist", "<plist><dict><key>texture</key><string>" + dot +
                           "</string>"
                           "<key>life</key><real>nan</real><key>maxParticles</key><integer>99999999</integer>"
                           "</dict></plist>");
    EXPECT_EQ(Particles::create("absent.plist"), nullptr);
    EXPECT_EQ(Particles::create("corrupt.plist"), nullptr);
    EXPECT_EQ(Particles::create("no-picture.plist"), nullptr);
    EXPECT_THAT(missingResources(), ElementsAre("absent.plist", "corrupt.plist", "gone.png"));
    Particles* const good = show(Layer::create())->addChild(Particles::create("good.plist"));
    ASSERT_NE(good, nullptr);
    run(30);
    EXPECT_LE(good->particleCount(), 2000) << "bounded whatever the file says";
    stage().draw();
}

TEST_F(ResourceTest, EffectsHaveHandlesLoopAndStopAndAMissingSoundIsSilent) {
    // SDL reads the variable when the audio opens, so it is set before audio::open() and restored
    // after audio::close(). The dummy driver needs no sound hardware.
    const Environment driver("SDL_AUDIODRIVER", "dummy");
    audio::open();
    file("tone.wav", wave());
    file("corrupt.wav", "RIFF and nothing more");
    const audio::Handle looping = audio::playEffect("tone.wav", true);
    const audio::Handle once = audio::playEffect("tone.wav");
    EXPECT_NE(looping, 0);
    EXPECT_NE(once, looping);
    EXPECT_TRUE(audio::isEffectPlaying(looping));
    audio::stopEffect(looping);
    EXPECT_FALSE(audio::isEffectPlaying(looping));
    // Stopping a handle that has already been stopped must do nothing.
    audio::stopEffect(looping);
    // Even a sound that cannot be loaded gets a non-zero handle, so a caller cannot tell failure
    // from the handle.
    EXPECT_NE(audio::playEffect("absent.wav"), 0);
    EXPECT_NE(audio::playEffect("corrupt.wav"), 0);
    audio::playMusic("absent.ogg");
    // The track asked for counts as current even though its file is missing.
    EXPECT_EQ(audio::currentMusic(), "absent.ogg");
    audio::playMusic("tone.wav");
    EXPECT_EQ(audio::currentMusic(), "tone.wav") << "one track: the new one replaces it";
    audio::setPaused(true);
    audio::setPaused(false);
    audio::stopMusic();
    EXPECT_EQ(audio::currentMusic(), "");
    // The names come in alphabetical order, not in the order of the requests, in which
    // "absent.ogg" was last.
    EXPECT_THAT(missingResources(), ElementsAre("absent.ogg", "absent.wav", "corrupt.wav"));
    audio::close();
}

TEST_F(ResourceTest, NoAudioDeviceMeansSilenceNotFailure) {
    const Environment driver("SDL_AUDIODRIVER", "no-such-driver");
    audio::open();
    EXPECT_THAT(log, HasSubstr("no sound"));
    EXPECT_EQ(std::ranges::count(log, '\n'), 1);
    file("tone.wav", wave());
    const audio::Handle handle = audio::playEffect("tone.wav", true);
    EXPECT_NE(handle, 0);
    // The handle is valid in form, but nothing plays behind it; a looping effect would otherwise
    // still be running here.
    EXPECT_FALSE(audio::isEffectPlaying(handle));
    audio::stopEffect(handle);
    audio::playMusic("tone.wav");
    audio::setEffectsVolume(0.5f);
    audio::close();
}

TEST_F(ResourceTest, NoDisplayIsOneClearLine) {
    const Environment display("DISPLAY", nullptr);
    const Environment wayland("WAYLAND_DISPLAY", nullptr);
    // Naming the driver keeps SDL from falling back to another one that needs no display, with
    // which the stage could start after all.
    const Environment driver("SDL_VIDEODRIVER", "x11");
    try {
        Stage windowed({.title = "no display"});
        ADD_FAILURE() << "a window opened without a display";
    } catch (const StartError& error) {
        const std::string line = error.what();
        EXPECT_TRUE(line.starts_with("no display")) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST_F(ResourceTest, TheWallClockAndTheRandomSourceCanBeReplaced) {
    setWallClock([] { return std::time_t{1'700'000'000}; });
    EXPECT_EQ(wallClock(), 1'700'000'000);
    // Null puts the real clock back, which is well past the fixed moment used above.
    setWallClock(nullptr);
    EXPECT_GT(wallClock(), 1'700'000'000);
    // Takes 20 whole numbers and one fraction, so both kinds of draw have to follow from the seed.
    const auto draws = [] {
        std::vector<int> values;
        for (int draw = 0; draw < 20; ++draw) values.push_back(randomInt(0, 1000));
        values.push_back(static_cast<int>(randomFloat(0, 1000)));
        return values;
    };
    seedRandom(5);
    const auto first = draws();
    seedRandom(5);
    EXPECT_EQ(draws(), first);
    for (int draw = 0; draw < 100; ++draw) {
        const int value = randomInt(3, 5);
        EXPECT_TRUE(value >= 3 && value <= 5);
    }
}

}  // namespace
