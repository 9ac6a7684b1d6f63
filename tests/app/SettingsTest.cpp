// Reading assets/settings.ini: defaults, inih's parsing rules, a missing file.
#include "app/Settings.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using test::TempDirectory;

Settings loadFrom(const TempDirectory& dir, const std::string& contents)
{
    dir.writeFile("settings.ini", contents);
    Settings settings;
    EXPECT_TRUE(loadSettings((dir.path() / "settings.ini").string(), settings));
    return settings;
}

TEST(Settings, EmptyFileGivesEveryDefault)
{
    TempDirectory dir;
    Settings settings = loadFrom(dir, "");
    EXPECT_EQ(settings.width, 800);
    EXPECT_EQ(settings.height, 800);
    EXPECT_EQ(settings.title, "Qel");
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_EQ(settings.targetRefreshRate, 60);
    EXPECT_FLOAT_EQ(settings.nearPlane, 0.1f);
    EXPECT_FLOAT_EQ(settings.farPlane, 100.0f);
    EXPECT_FLOAT_EQ(settings.brightnessMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(settings.soundVolume, 0.8f);
}

TEST(Settings, MissingFileIsAFailure)
{
    TempDirectory dir;
    Settings settings;
    EXPECT_FALSE(loadSettings((dir.path() / "settings.ini").string(), settings));
}

TEST(Settings, IntegersTakeAnyBaseAndTheirLeadingDigits)
{
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {{"0x400", 1024}, {"abc", 800}, {"12abc", 12}, {"010", 8}, {"-5", -5}};
    for (const Case& c : cases) {
        TempDirectory dir;
        EXPECT_EQ(loadFrom(dir, std::string("[window]\nwidth = ") + c.text + "\n").width, c.width)
            << c.text;
    }
}

TEST(Settings, BooleansAcceptTheUsualWordsInAnyCase)
{
    struct Case {
        const char* text;
        bool fullscreen;
    };
    const Case cases[] = {{"Yes", true}, {"1", true}, {"ON", true}, {"true", true},
                          {"no", false}, {"0", false}, {"maybe", false}};
    for (const Case& c : cases) {
        TempDirectory dir;
        EXPECT_EQ(loadFrom(dir, std::string("[window]\nfullscreen = ") + c.text + "\n").fullscreen,
                  c.fullscreen)
            << c.text;
    }
}

TEST(Settings, MalformedLinesKeepTheWellFormedOnes)
{
    TempDirectory dir;
    Settings settings = loadFrom(dir,
                                 "[window]\ntitle = Meteors\nthis line is broken\nheight = 600\n"
                                 "[camera]\nfar = 250.5\n[light]\nbrightnessmultiplier = 2\n"
                                 "[sound]\nvolume = 0.25\n");
    EXPECT_EQ(settings.title, "Meteors");
    EXPECT_EQ(settings.height, 600);
    EXPECT_FLOAT_EQ(settings.farPlane, 250.5f);
    EXPECT_FLOAT_EQ(settings.brightnessMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(settings.soundVolume, 0.25f);
    EXPECT_EQ(settings.width, 800);
}

}  // namespace
}  // namespace qel
