// Where screenshots go: the Pictures folder user-dirs.dirs names (read as xdg-user-dir reads it),
// ~/Pictures, or the game's data folder, from HOME, XDG_CONFIG_HOME and XDG_DATA_HOME.
#include "util/ScreenshotFolder.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qel {
namespace {

using test::TempDirectory;

// Quotes keep an empty variable ("") apart from an unset one in failure messages. The null check
// has to come first, since a std::string cannot be built from a null pointer.
std::string shown(const char* value)
{
    return value ? std::string("\"") + value + "\"" : "(unset)";
}

TEST(ScreenshotFolder, UserDirsFileFollowsTheConfigurationFolder)
{
    struct Case {
        const char* xdgConfigHome;  // nullptr: unset
        const char* home;
        const char* expected;  // nullptr: no file to read
    };
    // XDG_CONFIG_HOME counts only when it is an absolute path: unset, empty and the relative "cfg"
    // all fall back to .config under HOME. HOME must be absolute too, so "cfg" with "home/p"
    // leaves no file to read.
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/user-dirs.dirs"},
        {"/cfg", nullptr, "/cfg/user-dirs.dirs"},
        {nullptr, "/home/p", "/home/p/.config/user-dirs.dirs"},
        {"", "/home/p", "/home/p/.config/user-dirs.dirs"},
        {"cfg", "/home/p", "/home/p/.config/user-dirs.dirs"},
        {nullptr, nullptr, nullptr},
        {"cfg", "home/p", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::filesystem::path> file = userDirsFilePath(c.xdgConfigHome, c.home);
        const std::string what = shown(c.xdgConfigHome) + ", " + shown(c.home);
        if (c.expected == nullptr) {
            EXPECT_FALSE(file.has_value()) << what;
        } else {
            // Comparing the optional itself, not its value, makes an empty result a plain failure
            // instead of an invalid access.
            EXPECT_EQ(file, std::filesystem::path(c.expected)) << what;
        }
    }
}

TEST(ScreenshotFolder, ReadsThePicturesLineAsXdgUserDirDoes)
{
    struct Case {
        const char* userDirs;
        const char* home;
        const char* expected;  // nullptr: no usable line
    };
    // The value must be quoted and start with "/" or with $HOME as a whole word, so $HOMEDIR is
    // refused. A backslash makes the next character literal: \$c in the file is read as $c, while
    // the bare $USER makes the line unusable. HOME matters only to lines that use it, which is why
    // "/srv/shots" works with HOME unset, and its trailing slash is not doubled: "/home/p/" gives
    // "/home/p/Bilder".
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p", "/home/p/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/home/p/", "/home/p/Bilder"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p", "/home/p"},
        {"XDG_PICTURES_DIR=\"/srv/shots\"\n", nullptr, "/srv/shots"},
        // The file xdg-user-dirs-update writes: a comment, the other folders, Windows line ends.
        {"# This file is written by xdg-user-dirs-update\n"
         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\n"
         "  XDG_PICTURES_DIR=\"$HOME/My Pictures\"  # kept\r\n"
         "XDG_VIDEOS_DIR=\"$HOME/Videos\"\r\n",
         "/home/p", "/home/p/My Pictures"},
        {"XDG_PICTURES_DIR=\"/a \\\"b\\\" \\$c\"\n", nullptr, "/a \"b\" $c"},
        // The last usable line wins; a broken one after it does not undo it.
        {"XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"\n", nullptr, "/second"},
        {"XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"second\"\n", nullptr, "/first"},
        // Lines that do not parse are passed over.
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", "/home/p", nullptr},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", "/home/p", nullptr},
        {"XDG_PICTURES_DIR=\"\"\n", "/home/p", nullptr},
        {"XDG_PICTURES_DIR=\"$XDG_DATA_HOME/pictures\"\n", "/home/p", nullptr},
        {"XDG_PICTURES_DIR=\"$HOMEDIR/pictures\"\n", "/home/p", nullptr},
        {"XDG_PICTURES_DIR=\"/srv/$USER\"\n", "/home/p", nullptr},
        {"XDG_PICTURES_DIR=/srv/shots\n", "/home/p", nullptr},
        {"XDG_PICTURES_DIR=\"/srv/shots\" rest\n", "/home/p", nullptr},
        {"XDG_PICTURES_DIR = \"/srv/shots\"\n", "/home/p", nullptr},
        {"# XDG_PICTURES_DIR=\"/srv/shots\"\n", "/home/p", nullptr},
        {"XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "/home/p", nullptr},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", nullptr, nullptr},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "home/p", nullptr},
        {"", "/home/p", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::filesystem::path> folder = picturesFolderFromUserDirs(c.userDirs, c.home);
        const std::string what = std::string(c.userDirs) + " with HOME " + shown(c.home);
        if (c.expected == nullptr) {
            // The fallback value only serves the message: it prints the folder that was found when
            // none was expected.
            EXPECT_FALSE(folder.has_value()) << what << " gave " << folder.value_or("");
        } else {
            EXPECT_EQ(folder, std::filesystem::path(c.expected)) << what;
        }
    }
}

TEST(ScreenshotFolder, PicturesFolderThenHomePicturesThenDataFolder)
{
    struct Case {
        const char* what;
        ScreenshotPlaces places;
        const char* expected;  // nullptr: nowhere to save
    };
    const std::string named = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // A relative value is unusable, so this text must lead to the same folder as having no
    // user-dirs.dirs at all.
    const std::string broken = "XDG_PICTURES_DIR=\"Bilder\"\n";
    // The values in each ScreenshotPlaces are HOME, XDG_DATA_HOME, the text of user-dirs.dirs, and
    // whether ~/Pictures exists. That last flag decides only about the ~/Pictures fallback: a
    // folder named by user-dirs.dirs is used even when it is false. Without HOME, "$HOME/Bilder"
    // cannot be expanded, so the result moves on to "/data/qel/screenshots" although the flag is
    // true.
    const Case cases[] = {
        {"user-dirs.dirs names it", {"/home/p", nullptr, named, true}, "/home/p/Bilder/Qel"},
        {"named even where no folder is yet", {"/home/p", "/data", named, false}, "/home/p/Bilder/Qel"},
        {"user-dirs.dirs absent", {"/home/p", nullptr, std::nullopt, true}, "/home/p/Pictures/Qel"},
        {"user-dirs.dirs broken", {"/home/p", nullptr, broken, true}, "/home/p/Pictures/Qel"},
        {"no Pictures folder", {"/home/p", nullptr, std::nullopt, false}, "/home/p/.local/share/qel/screenshots"},
        {"broken, no Pictures folder", {"/home/p", "/data", broken, false}, "/data/qel/screenshots"},
        {"empty XDG_DATA_HOME", {"/home/p", "", std::nullopt, false}, "/home/p/.local/share/qel/screenshots"},
        {"relative XDG_DATA_HOME", {"/home/p", "data", std::nullopt, false}, "/home/p/.local/share/qel/screenshots"},
        {"no HOME, absolute Pictures", {nullptr, nullptr, "XDG_PICTURES_DIR=\"/srv/shots\"", false}, "/srv/shots/Qel"},
        {"no HOME, $HOME Pictures", {nullptr, "/data", named, true}, "/data/qel/screenshots"},
        {"no HOME, no XDG_DATA_HOME", {nullptr, nullptr, named, true}, nullptr},
        {"relative HOME", {"home/p", "data", std::nullopt, true}, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::filesystem::path> folder = screenshotFolder(c.places);
        if (c.expected == nullptr) {
            EXPECT_FALSE(folder.has_value()) << c.what << " gave " << folder.value_or("");
        } else {
            EXPECT_EQ(folder, std::filesystem::path(c.expected)) << c.what;
        }
    }
}

// Sets an environment variable until the object goes, then puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name)
    {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid after the setenv below.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        // An unset variable has to become unset again and not empty, as code reading the
        // environment can tell the two apart.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after a later object had set it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the test below passes string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ScreenshotFolder, ThisProcessReadsItsEnvironmentAndFiles)
{
    TempDirectory home;
    // Declared after the folder, so the variables are put back before the folder they point into
    // is removed.
    const ScopedVariable homeVariable("HOME", home.path().string());
    const ScopedVariable config("XDG_CONFIG_HOME", (home.path() / "cfg").string());
    // An empty value is treated as unset, which sends the data folder to .local/share under the
    // temporary HOME and keeps the real environment's value out of the test.
    const ScopedVariable data("XDG_DATA_HOME", "");

    // The three expectations build on each other: with neither Pictures nor user-dirs.dirs the
    // data folder is left, then creating Pictures wins over it, then the file naming Bilder wins
    // over Pictures though Bilder does not exist. Each call must therefore look at the disk
    // afresh.
    EXPECT_EQ(screenshotFolder(), home.path() / ".local/share/qel/screenshots");
    std::filesystem::create_directory(home.path() / "Pictures");
    EXPECT_EQ(screenshotFolder(), home.path() / "Pictures/Qel");
    home.writeFile("cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(screenshotFolder(), home.path() / "Bilder/Qel");
}

}  // namespace
}  // namespace qel
