// What the game's resource loader relies on: the paths of the theme sprites, a manifest entry
// for every sprite file, band textures that survive stretching, and byte-identical output from
// one build to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unistd.h>

#include "sprite_set.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

class GeneratedSprites : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(fs::temp_directory_path() / ("glint_assetgen_test_" + std::to_string(::getpid())));
        fs::remove_all(*dir_);
        SpriteSet set;
        addAllSprites(set);
        painted_ = new std::vector<PaintedSprite>();
        ASSERT_TRUE(paintAndWrite(set, dir_->string(), 4, *painted_));
        ASSERT_TRUE(writeManifest(*painted_, dir_->string()));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
        delete painted_;
    }
    static const Sprite* find(const std::string& path) {
        for (const auto& p : *painted_)
            if (p.path == path) return p.sprite.get();
        return nullptr;
    }

    static fs::path* dir_;
    static std::vector<PaintedSprite>* painted_;
};

fs::path* GeneratedSprites::dir_ = nullptr;
std::vector<PaintedSprite>* GeneratedSprites::painted_ = nullptr;

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    return {be(16), be(20)};
}

TEST_F(GeneratedSprites, ThemeFoldersCountFromOneWithTheirParts) {
    for (int folder = 1; folder <= 12; ++folder) {
        const fs::path d = *dir_ / "Themes" / std::to_string(folder);
        for (const char* part : {"Front", "Middle", "Back"})
            EXPECT_TRUE(fs::exists(d / (std::string(part) + ".png"))) << d << " " << part;
        // Only the sixth folder's theme wears an extra on its head.
        EXPECT_EQ(fs::exists(d / "Extra_0.png"), folder == 6) << d;
        EXPECT_FALSE(fs::exists(d / "Extra_1.png")) << d;
    }
    EXPECT_FALSE(fs::exists(*dir_ / "Themes" / "0"));
    EXPECT_FALSE(fs::exists(*dir_ / "Themes" / "13"));
}

TEST_F(GeneratedSprites, ManifestDescribesEverySpriteFile) {
    std::ifstream in(*dir_ / "sprites.json");
    const nlohmann::json manifest = nlohmann::json::parse(in);
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(*dir_)) {
        if (e.path().extension() != ".png") continue;
        std::string rel = fs::relative(e.path(), *dir_).replace_extension().generic_string();
        files.insert(rel);
    }
    std::set<std::string> listed;
    for (const auto& [path, entry] : manifest.items()) {
        listed.insert(path);
        const auto [w, h] = pngSize(*dir_ / (path + ".png"));
        EXPECT_EQ(entry.at("size").at(0).get<int>(), w) << path;
        EXPECT_EQ(entry.at("size").at(1).get<int>(), h) << path;
        EXPECT_GT(entry.at("ppu").get<float>(), 0.0f) << path;
        for (int k = 0; k < 2; ++k) {
            const float p = entry.at("pivot").at(k).get<float>();
            EXPECT_GE(p, 0.0f) << path;
            EXPECT_LE(p, 1.0f) << path;
        }
        if (entry.contains("border")) {
            const auto& b = entry.at("border");
            EXPECT_LE(b.at(0).get<int>() + b.at(2).get<int>(), w) << path;
            EXPECT_LE(b.at(1).get<int>() + b.at(3).get<int>(), h) << path;
        }
    }
    EXPECT_EQ(listed, files);
}

TEST_F(GeneratedSprites, EverySpriteHasSomethingVisible) {
    for (const auto& p : *painted_) {
        const Canvas& c = p.sprite->canvas;
        float maxAlpha = 0.0f;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) maxAlpha = std::max(maxAlpha, c.at(x, y).a);
        EXPECT_GT(maxAlpha, 0.5f) << p.path;
    }
}

TEST_F(GeneratedSprites, BandTexturesAreUniformAlongTheBand) {
    // The band line stretches its texture from tail to head; anything that varies along the
    // length would smear or bunch up as the creature stretches.
    for (int folder = 1; folder <= 12; ++folder) {
        const Sprite* band = find("Themes/" + std::to_string(folder) + "/Middle");
        ASSERT_NE(band, nullptr);
        const Canvas& c = band->canvas;
        float worst = 0.0f;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 1; x < c.width(); ++x) {
                const Color a = c.at(x, y), b = c.at(0, y);
                worst = std::max({worst, std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a)});
            }
        EXPECT_LT(worst, 1.0f / 255.0f) << folder;
        EXPECT_GT(c.width(), c.height()) << "u runs along the width";
    }
}

// The sprites the screens load by name: icons for every control, the buttons, the panels and
// the backdrop pieces. Panels, plates and the backdrop square are stretched by nine-slicing, so
// their borders are recorded, and the borders leave a stretchable middle.
TEST_F(GeneratedSprites, InterfaceSpritesTheScreensLoad) {
    for (const char* icon : {"Play", "Pause", "SoundOn", "SoundOff", "Themes", "Share", "Like", "Close", "Back",
                             "Leaderboard", "Trophy", "Restart", "Home", "Video", "Lock", "Shop"}) {
        const Sprite* s = find(std::string("Sprites/UI/Icon") + icon);
        ASSERT_NE(s, nullptr) << icon;
        EXPECT_EQ(s->canvas.width(), s->canvas.height()) << icon << ": icons share one square cell";
    }
    for (const char* other : {"Title", "PlayRing", "Ring", "Glow", "Circle", "ButtonRoundGreen"})
        EXPECT_NE(find(std::string("Sprites/UI/") + other), nullptr) << other;
    for (const char* sliced : {"Panel", "PanelHeader", "Plate", "Square", "ButtonGreen"}) {
        const Sprite* s = find(std::string("Sprites/UI/") + sliced);
        ASSERT_NE(s, nullptr) << sliced;
        ASSERT_TRUE(s->border.has_value()) << sliced;
        const auto& b = *s->border;
        EXPECT_LT(b[0] + b[2], s->canvas.width()) << sliced;
        EXPECT_LT(b[1] + b[3], s->canvas.height()) << sliced;
    }
}

// The backdrop square is one flat opaque white, so tinting and stretching it gives one colour;
// the glow fades to nothing at its edge, so it never shows a rim.
TEST_F(GeneratedSprites, BackdropPiecesAreFlatAndSoft) {
    const Sprite* square = find("Sprites/UI/Square");
    ASSERT_NE(square, nullptr);
    for (int y = 0; y < square->canvas.height(); ++y)
        for (int x = 0; x < square->canvas.width(); ++x) {
            const Color c = square->canvas.straightAt(x, y);
            EXPECT_EQ(c.a, 1.0f);
            EXPECT_EQ(c.r + c.g + c.b, 3.0f);
        }
    const Sprite* glow = find("Sprites/UI/Glow");
    ASSERT_NE(glow, nullptr);
    const Canvas& g = glow->canvas;
    EXPECT_GT(g.at(g.width() / 2, g.height() / 2).a, 0.95f);
    float edge = 0.0f;
    for (int i = 0; i < g.width(); ++i)
        edge = std::max({edge, g.at(i, 0).a, g.at(0, i).a, g.at(i, g.height() - 1).a, g.at(g.width() - 1, i).a});
    EXPECT_LT(edge, 1.0f / 255.0f);
}

// The ring that spins around the play button must look the same only after a whole notch, so a
// turn shows: it is not a plain circle.
TEST_F(GeneratedSprites, PlayRingIsNotched) {
    const Sprite* ringSprite = find("Sprites/UI/PlayRing");
    ASSERT_NE(ringSprite, nullptr);
    const Canvas& c = ringSprite->canvas;
    const Vec2 m = c.centre();
    int gaps = 0, solid = 0;
    for (int i = 0; i < 360; ++i) {
        const Vec2 p = polar(m, 112.0f, radians(static_cast<float>(i)));
        const float a = c.at(static_cast<int>(p.x), static_cast<int>(p.y)).a;
        if (a < 0.4f) ++gaps;  // clear, or only the ring's faint edge
        if (a > 0.9f) ++solid;
    }
    EXPECT_GT(gaps, 36);
    EXPECT_GT(solid, 120);
}

TEST_F(GeneratedSprites, PaintingAgainOnOneThreadGivesTheSameBytes) {
    SpriteSet set;
    addAllSprites(set);
    ASSERT_EQ(set.jobs().size(), painted_->size());
    for (size_t i = 0; i < set.jobs().size(); ++i) {
        const Sprite again = set.jobs()[i].paint();
        EXPECT_EQ(again.canvas.toRgba8(), (*painted_)[i].sprite->canvas.toRgba8()) << set.jobs()[i].path;
    }
}

}  // namespace
}  // namespace assetgen
