// Reading assets/settings.ini: defaults, inih's parsing rules, a missing file, and the
// player's own file over the shipped one (a key given twice, what is no settings file).
#include "app/GameWindow.h"
#include "game/Settings.h"
#include "support/TempDirectory.h"
#include "util/LayeredIni.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace qel {
namespace {

using test::TempDirectory;

// Puts settings text into a temporary directory, loads it through loadSettings and compares the
// resulting Settings field by field. The tests are mostly tables of cases, and every case starts
// from a new directory and a new Settings, so no value carries over from one to the next. Two
// forms of loadSettings are used: one path with a true or false answer, and a shipped path plus a
// user path, answered by a SettingsLoad that also tells whether the user's file was usable. Tests
// of a single file go through loadFrom; the layered ones write both files themselves.
Settings loadFrom(const TempDirectory& dir, const std::string& contents)
{
    dir.writeFile("settings.ini", contents);
    Settings settings;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so do
    // not compile in a function that returns Settings. A failed load is reported here, and the
    // caller still goes on to compare its fields.
    EXPECT_TRUE(loadSettings((dir.path() / "settings.ini").string(), settings));
    return settings;
}

TEST(Settings, EmptyFileGivesEveryDefault)
{
    TempDirectory dir;
    // An empty file counts as a successful load, since loadFrom expects true; only the values are
    // left at their defaults.
    Settings settings = loadFrom(dir, "");
    EXPECT_EQ(settings.width, 800);
    EXPECT_EQ(settings.height, 800);
    EXPECT_EQ(settings.title, "Qel");
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_TRUE(settings.resizable);
    EXPECT_EQ(settings.targetRefreshRate, 60);
    EXPECT_TRUE(settings.vsync);
    EXPECT_EQ(settings.platform, "auto");
    EXPECT_FLOAT_EQ(settings.nearPlane, 0.1f);
    EXPECT_FLOAT_EQ(settings.farPlane, 100.0f);
    EXPECT_FLOAT_EQ(settings.brightnessMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(settings.soundVolume, 0.8f);
    EXPECT_FLOAT_EQ(settings.mouseSensitivity, 1.0f);
    EXPECT_FALSE(settings.invertMouseY);
    EXPECT_EQ(settings.playerName, "");
    EXPECT_TRUE(settings.ghost);
    EXPECT_EQ(settings.hudSize, 100);
    EXPECT_FALSE(settings.gamepad.swapSticks);
    EXPECT_FALSE(settings.gamepad.invertTurnY);
    EXPECT_FLOAT_EQ(settings.gamepad.deadZone, 0.15f);
    // The expected keys come from the action table itself, not from literals, so an action added
    // to kActions is checked here without a change to this test.
    for (Action action : kActions) {
        EXPECT_EQ(settings.keys.keysOf(action), actionInfo(action).defaults) << actionInfo(action).settingsName;
    }
}

TEST(Settings, MissingFileIsAFailure)
{
    TempDirectory dir;
    Settings settings;
    // The new directory holds no settings.ini, so the load must answer false. What the settings
    // hold after that is left open here.
    EXPECT_FALSE(loadSettings((dir.path() / "settings.ini").string(), settings));
}

TEST(Settings, IntegersTakeAnyBaseAndTheirLeadingDigits)
{
    struct Case {
        const char* text;
        int width;
    };
    // The prefix picks the base: 0x400 is 4 * 256 = 1024, and 010 is octal, so 8. Reading stops at
    // the first character that is no digit, which makes 12abc 12, while abc has no digits at all
    // and leaves the default 800. A negative number is passed through as it is: loading does not
    // check the sign of a width.
    const Case cases[] = {{"0x400", 1024}, {"abc", 800}, {"12abc", 12}, {"010", 8}, {"-5", -5}};
    for (const Case& c : cases) {
        TempDirectory dir;
        EXPECT_EQ(loadFrom(dir, std::string("[window]\nwidth = ") + c.text + "\n").width, c.width)
            << c.text;
    }
}

TEST(Settings, ValuesNoWindowOrProjectionCanUseKeepTheirDefaults)
{
    struct Case {
        const char* text;
        int width;
        int height;
        float nearPlane;
        float farPlane;
        float brightness;
    };
    // Height -2147483649 is one below int's minimum and would wrap to 2147483647, while int's
    // maximum itself is accepted in decimal and in hex. The planes are also judged as a pair: near
    // = -1 with far = 50 puts both back to 0.1 and 100, although 50 alone would do, and near = 200
    // falls back because it lies beyond the default far of 100. A far of 1e300 does not fit a
    // float and is dropped by itself, so near = 2 stands against the default 100.
    const Case cases[] = {
        // Sizes beyond int's range would wrap round into some other size.
        {"[window]\nwidth = 4294968096\nheight = -2147483649\n", 800, 800, 0.1f, 100.0f, 1.0f},
        {"[window]\nwidth = 2147483647\nheight = 0x7fffffff\n", 2147483647, 2147483647, 0.1f, 100.0f, 1.0f},
        {"[camera]\nnear = 0\n", 800, 800, 0.1f, 100.0f, 1.0f},
        {"[camera]\nnear = -1\nfar = 50\n", 800, 800, 0.1f, 100.0f, 1.0f},
        {"[camera]\nnear = 5\nfar = 5\n", 800, 800, 0.1f, 100.0f, 1.0f},
        {"[camera]\nnear = 200\n", 800, 800, 0.1f, 100.0f, 1.0f},
        {"[camera]\nnear = nan\nfar = inf\n", 800, 800, 0.1f, 100.0f, 1.0f},
        {"[camera]\nnear = 2\nfar = 1e300\n", 800, 800, 2.0f, 100.0f, 1.0f},
        {"[camera]\nnear = 2\nfar = 500\n[light]\nbrightnessmultiplier = nan\n", 800, 800, 2.0f, 500.0f, 1.0f},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        const Settings settings = loadFrom(dir, c.text);
        EXPECT_EQ(settings.width, c.width) << c.text;
        EXPECT_EQ(settings.height, c.height) << c.text;
        // NaN compares unequal to everything, so a nan that slipped through into a plane or the
        // brightness would fail these checks.
        EXPECT_FLOAT_EQ(settings.nearPlane, c.nearPlane) << c.text;
        EXPECT_FLOAT_EQ(settings.farPlane, c.farPlane) << c.text;
        EXPECT_FLOAT_EQ(settings.brightnessMultiplier, c.brightness) << c.text;
    }
}

TEST(Settings, MouseSensitivityIsClampedToItsRangeAndInvertTakesABoolean)
{
    struct Case {
        const char* text;
        float sensitivity;
        bool invert;
    };
    // Numbers outside 0.1 to 10 are moved to the nearer end: 0.01 and -3 give 0.1, and 50 gives
    // 10. Text that is no number, and nan, which has no nearer end, give the default 1 instead.
    // The word sideways is no boolean, so the inversion stays off while the sensitivity beside it
    // is still read.
    const Case cases[] = {
        {"mouseSensitivity = 2\ninvertMouseY = true\n", 2.0f, true},
        {"MOUSESENSITIVITY = 0.5\n", 0.5f, false},
        {"mouseSensitivity = 0.01\n", 0.1f, false},
        {"mouseSensitivity = 50\ninvertMouseY = sideways\n", 10.0f, false},
        {"mouseSensitivity = -3\n", 0.1f, false},
        {"mouseSensitivity = fast\n", 1.0f, false},
        {"mouseSensitivity = nan\n", 1.0f, false},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        const Settings settings = loadFrom(dir, std::string("[input]\n") + c.text);
        EXPECT_FLOAT_EQ(settings.mouseSensitivity, c.sensitivity) << c.text;
        EXPECT_EQ(settings.invertMouseY, c.invert) << c.text;
    }
}

TEST(Settings, KeysAreReadByNameAndABadNameKeepsTheDefaultsWithOneWarning)
{
    const int W = GLFW_KEY_W;
    struct Case {
        const char* text;
        // An action holds two keys, and kNoKey fills the places that are not used, so the expected
        // pairs have to spell it out.
        ActionKeys forward;
        ActionKeys pause;
        // All that the load prints, compared whole: an empty text means no warning at all, and a
        // second warning would fail the case too.
        const char* printed;
    };
    // An empty value is a valid way to leave an action without keys and prints nothing. One bad
    // name rejects the whole list: Up, Jump keeps W and does not take Up. Kept defaults can still
    // be lost to another action: with forward = Wq and pause = W, forward first keeps W, then
    // pause takes it and forward ends with none. An unknown action such as jump is passed over
    // silently.
    const Case cases[] = {
        {"forward = W, Up\n", {W, GLFW_KEY_UP}, {GLFW_KEY_SPACE, kNoKey}, ""},
        {"FORWARD = up\nPause = left shift\n", {GLFW_KEY_UP, kNoKey}, {GLFW_KEY_LEFT_SHIFT, kNoKey}, ""},
        {"forward =\n", {kNoKey, kNoKey}, {GLFW_KEY_SPACE, kNoKey}, ""},
        // A key given to another action is taken from the one that had it.
        {"pause = W\n", {kNoKey, kNoKey}, {W, kNoKey}, ""},
        {"forward = Wq\npause = W\n", {kNoKey, kNoKey}, {W, kNoKey},
         "WARNING: unknown key name \"Wq\" for forward in the settings; keeping its default keys\n"},
        {"forward = Up, Jump\n", {W, kNoKey}, {GLFW_KEY_SPACE, kNoKey},
         "WARNING: unknown key name \"Jump\" for forward in the settings; keeping its default keys\n"},
        {"pause = Escape\n", {W, kNoKey}, {GLFW_KEY_SPACE, kNoKey},
         "WARNING: fixed key \"Escape\" for pause in the settings; keeping its default keys\n"},
        {"forward = W, Up, S\n", {W, kNoKey}, {GLFW_KEY_SPACE, kNoKey},
         "WARNING: more than 2 keys for forward in the settings; keeping its default keys\n"},
        {"jump = J\n", {W, kNoKey}, {GLFW_KEY_SPACE, kNoKey}, ""},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        testing::internal::CaptureStdout();
        const Settings settings = loadFrom(dir, std::string("[keys]\n") + c.text);
        // The capture works on the file descriptor, beneath stdio, so text still in stdout's
        // buffer has to be flushed to be part of what is read back.
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.text;
        EXPECT_EQ(settings.keys.keysOf(Action::Forward), c.forward) << c.text;
        EXPECT_EQ(settings.keys.keysOf(Action::Pause), c.pause) << c.text;
    }

    // The player's file over the shipped one: its value for an action stands whole.
    TempDirectory dir;
    // The shipped forward has two keys and the player's one. Merging key by key would leave Up in
    // the second place, but the expected text is Keypad 8 alone, while back, which the player's
    // file does not name, keeps the shipped S.
    dir.writeFile("shipped.ini", "[keys]\nforward = W, Up\nback = S\n");
    dir.writeFile("mine.ini", "[keys]\nforward = Keypad 8\n");
    Settings settings;
    ASSERT_EQ(loadSettings({(dir.path() / "shipped.ini").string(), dir.path() / "mine.ini"}, settings),
              SettingsLoad::loaded);
    EXPECT_EQ(settings.keys.settingsText(Action::Forward), "Keypad 8");
    EXPECT_EQ(settings.keys.settingsText(Action::Back), "S");
}

TEST(Settings, GamepadOptionsAndTheHudSizeKeepToWhatIsOffered)
{
    struct Case {
        const char* text;
        bool swap;
        bool invert;
        float deadZone;
        int hudSize;
    };
    // The dead zone is held between 0.05 and 0.5, and nan gives the default 0.15. The HUD size
    // goes to the nearest size offered: 113 is 12 from 125 and 13 from 100, so it becomes 125,
    // while 110 becomes 100. Sizes beyond the ends give 75 or 150, and a word gives the default
    // 100.
    const Case cases[] = {
        {"[gamepad]\nswapSticks = yes\ninvertTurnY = on\ndeadZone = 0.3\n", true, true, 0.3f, 100},
        {"[gamepad]\ndeadZone = 0.01\n[window]\nhudSize = 150\n", false, false, 0.05f, 150},
        {"[gamepad]\ndeadZone = 0.9\n[window]\nhudSize = 75\n", false, false, 0.5f, 75},
        {"[gamepad]\ndeadZone = nan\nswapSticks = maybe\n[window]\nhudSize = 110\n", false, false, 0.15f, 100},
        {"[window]\nhudSize = 113\n", false, false, 0.15f, 125},
        {"[window]\nhudSize = 10\n", false, false, 0.15f, 75},
        {"[window]\nhudSize = 100000\n", false, false, 0.15f, 150},
        {"[window]\nhudSize = big\n", false, false, 0.15f, 100},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        const Settings settings = loadFrom(dir, c.text);
        EXPECT_EQ(settings.gamepad.swapSticks, c.swap) << c.text;
        EXPECT_EQ(settings.gamepad.invertTurnY, c.invert) << c.text;
        EXPECT_FLOAT_EQ(settings.gamepad.deadZone, c.deadZone) << c.text;
        EXPECT_EQ(settings.hudSize, c.hudSize) << c.text;
    }
}

TEST(Settings, BooleansAcceptTheUsualWordsInAnyCase)
{
    struct Case {
        const char* text;
        bool fullscreen;
        bool vsync;  // a word that is none of them keeps the default, which is true here
    };
    // Each word is given to both keys because their defaults differ: fullscreen is off and vsync
    // on by default. A word that is understood sets both alike, and maybe leaves them apart, so a
    // word read as false can be told from a word ignored.
    const Case cases[] = {{"Yes", true, true}, {"1", true, true}, {"ON", true, true}, {"true", true, true},
                          {"no", false, false}, {"0", false, false}, {"maybe", false, true}};
    for (const Case& c : cases) {
        TempDirectory dir;
        const Settings settings =
            loadFrom(dir, std::string("[window]\nfullscreen = ") + c.text + "\nvsync = " + c.text + "\n");
        EXPECT_EQ(settings.fullscreen, c.fullscreen) << c.text;
        EXPECT_EQ(settings.vsync, c.vsync) << c.text;
        // The swap interval follows from vsync alone in these cases: 1 waits for one screen
        // refresh at each buffer swap, 0 does not wait.
        EXPECT_EQ(swapInterval(settings), c.vsync ? 1 : 0) << c.text;
    }
}

TEST(Settings, MalformedLinesKeepTheWellFormedOnes)
{
    TempDirectory dir;
    // The broken line has neither = nor :, so inih counts it as an error but reads on. The height
    // stands right after it, which shows that the section is still known to be window, and
    // loadFrom expects the load to succeed all the same.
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

// A settings file of exactly `size` bytes: `text`, then empty lines.
std::string paddedTo(std::size_t size, const std::string& text)
{
    // The text must not be longer than size: the subtraction is unsigned and would wrap round to a
    // huge count.
    return text + std::string(size - text.size(), '\n');
}

TEST(Settings, TheUsersFileOverridesTheShippedValuesItSetsWell)
{
    // The height is left out on purpose. An expected 800 is then the built-in default, while width
    // 1024 comes from this file, so the table tells all three layers apart.
    const char* const shipped = "[window]\nwidth = 1024\ntitle = Shipped\nfullscreen = yes\n[sound]\nvolume = 0.5\n";
    const std::string mine = "[window]\ntitle = Mine\n";
    // What is at the user's path: a file holding the case's contents, or something else.
    enum class User { file, absent, folder, noPermission, fifo, linkToDevZero };
    struct Case {
        const char* what;
        User user;
        // Used only for the kinds file and noPermission; the others write no contents.
        std::string contents;
        int width;
        int height;
        const char* title;
        bool fullscreen;
        float volume;
        // An absent user file, or one with malformed lines or unusable values, still counts as
        // loaded. The answer userUnreadable is for something that is there but cannot be read as a
        // settings file.
        SettingsLoad load;
    };
    // The width 4294968096 is 2^32 + 800, so wrapping would show as 800 in place of the shipped
    // 1024. Repeated sections add up: 640 comes from the first window section and the title from
    // the second. The size limit is inclusive, and one byte more drops the whole file, even though
    // its title stands at the very start. An indented key right after a section header is a key of
    // its own, as there is no value above it in that section to go on with.
    const Case cases[] = {
        {"no user file", User::absent, "", 1024, 800, "Shipped", true, 0.5f, SettingsLoad::loaded},
        {"an empty one", User::file, "", 1024, 800, "Shipped", true, 0.5f, SettingsLoad::loaded},
        {"one key", User::file, mine, 1024, 800, "Mine", true, 0.5f, SettingsLoad::loaded},
        {"names in any case", User::file, "[Window]\nTITLE = Mine\n", 1024, 800, "Mine", true, 0.5f,
         SettingsLoad::loaded},
        {"every kind of value", User::file, "[window]\nwidth = 0x200\nfullscreen = off\n[sound]\nvolume = 0.25\n",
         512, 800, "Shipped", false, 0.25f, SettingsLoad::loaded},
        {"a key the shipped file leaves out", User::file, "[window]\nheight = 300\n", 1024, 300, "Shipped", true, 0.5f,
         SettingsLoad::loaded},
        {"values that do not parse", User::file, "[window]\nwidth = abc\nfullscreen = maybe\n[sound]\nvolume = nan\n",
         1024, 800, "Shipped", true, 0.5f, SettingsLoad::loaded},
        {"a size beyond int", User::file, "[window]\nwidth = 4294968096\n", 1024, 800, "Shipped", true, 0.5f,
         SettingsLoad::loaded},
        {"malformed lines", User::file, "this line is broken\n" + mine, 1024, 800, "Mine", true, 0.5f,
         SettingsLoad::loaded},
        {"the same key in another section", User::file, "[camera]\ntitle = Mine\n", 1024, 800, "Shipped", true, 0.5f,
         SettingsLoad::loaded},
        // A key given twice: the later value, as in git's and systemd's files.
        {"a text given twice", User::file, "[window]\ntitle = First\ntitle = Second\n", 1024, 800, "Second", true,
         0.5f, SettingsLoad::loaded},
        {"an integer given twice", User::file, "[window]\nwidth = 640\nwidth = 700\n", 700, 800, "Shipped", true,
         0.5f, SettingsLoad::loaded},
        {"a real given twice", User::file, "[sound]\nvolume = 0.3\nvolume = 0.2\n", 1024, 800, "Shipped", true, 0.2f,
         SettingsLoad::loaded},
        {"a boolean given twice", User::file, "[window]\nfullscreen = on\nfullscreen = off\n", 1024, 800, "Shipped",
         false, 0.5f, SettingsLoad::loaded},
        {"a section given twice", User::file,
         "[window]\ntitle = First\nwidth = 640\n[sound]\nvolume = 0.3\n[window]\ntitle = Second\n", 640, 800,
         "Second", true, 0.3f, SettingsLoad::loaded},
        {"a section given twice, its key indented", User::file, "[window]\ntitle = First\n[window]\n  title = Second\n",
         1024, 800, "Second", true, 0.5f, SettingsLoad::loaded},
        // An indented line goes on with the value above it: one value over two lines.
        {"a title over two lines", User::file, "[window]\ntitle = First\n  Second\n", 1024, 800, "First\nSecond", true,
         0.5f, SettingsLoad::loaded},
        {"a file of the largest size read", User::file, paddedTo(kMaxIniFileBytes, mine), 1024, 800, "Mine", true, 0.5f,
         SettingsLoad::loaded},
        // Anything else is named and passed over, without waiting on it or reading it all.
        {"a file over the largest size", User::file, paddedTo(kMaxIniFileBytes + 1, mine), 1024, 800, "Shipped", true,
         0.5f, SettingsLoad::userUnreadable},
        {"a folder", User::folder, "", 1024, 800, "Shipped", true, 0.5f, SettingsLoad::userUnreadable},
        {"a file it may not read", User::noPermission, mine, 1024, 800, "Shipped", true, 0.5f,
         SettingsLoad::userUnreadable},
        {"a FIFO", User::fifo, "", 1024, 800, "Shipped", true, 0.5f, SettingsLoad::userUnreadable},
        {"a link to /dev/zero", User::linkToDevZero, "", 1024, 800, "Shipped", true, 0.5f,
         SettingsLoad::userUnreadable},
    };
    for (const Case& c : cases) {
        if (c.user == User::noPermission && geteuid() == 0) {
            continue;  // root reads any file
        }
        TempDirectory dir;
        dir.writeFile("shipped.ini", shipped);
        const std::filesystem::path user = dir.path() / "config" / "settings.ini";
        // The folder is made in every case, since mkfifo and create_symlink do not create parents.
        // The absent case therefore means a missing file in a folder that exists.
        std::filesystem::create_directories(user.parent_path());
        switch (c.user) {
        case User::file:
        case User::noPermission:
            dir.writeFile("config/settings.ini", c.contents);
            break;
        case User::folder:
            std::filesystem::create_directories(user);
            break;
        case User::fifo:
            // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang
            // the test here instead of failing it.
            ASSERT_EQ(mkfifo(user.c_str(), 0600), 0);
            break;
        case User::linkToDevZero:
            // Reading /dev/zero never reaches an end, so a loader that read until end of file
            // would not return.
            std::filesystem::create_symlink("/dev/zero", user);
            break;
        case User::absent:
            break;
        }
        // The permissions go last, because the file has to be written while it is still writable.
        if (c.user == User::noPermission) {
            chmod(user.c_str(), 0);
        }
        Settings settings;
        // The fields below are compared whatever the outcome: after userUnreadable the shipped
        // values must still be in place.
        EXPECT_EQ(loadSettings({(dir.path() / "shipped.ini").string(), user}, settings), c.load) << c.what;
        EXPECT_EQ(settings.width, c.width) << c.what;
        EXPECT_EQ(settings.height, c.height) << c.what;
        EXPECT_EQ(settings.title, c.title) << c.what;
        EXPECT_EQ(settings.fullscreen, c.fullscreen) << c.what;
        EXPECT_FLOAT_EQ(settings.soundVolume, c.volume) << c.what;
    }
}

TEST(Settings, WithoutTheShippedFileTheUsersIsNotEnough)
{
    TempDirectory dir;
    dir.writeFile("settings.ini", "[window]\ntitle = Mine\n");
    Settings settings;
    // The first path is the shipped file, the second the user's. The user's file is well formed
    // here, so the missing first one alone decides the answer.
    EXPECT_EQ(loadSettings({(dir.path() / "missing.ini").string(), dir.path() / "settings.ini"}, settings),
              SettingsLoad::shippedMissing);
}

}  // namespace
}  // namespace qel
