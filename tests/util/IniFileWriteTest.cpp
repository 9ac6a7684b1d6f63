// Writing changed values into a settings file on disk: a new file in a private folder, a
// file's own mode kept, a linked file written where it lies with the link left in place, what
// cannot be read left byte for byte, and no temporary file left behind.
#include "support/FileBytes.h"
#include "support/TempDirectory.h"
#include "support/Unprivileged.h"
#include "util/IniFileWrite.h"
#include "util/LayeredIni.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <set>

namespace qel {
namespace {

using test::bytesOf;

// Gives the bare names of the entries directly in `folder`, subfolders not entered. A set makes
// comparisons independent of the order the directory is listed in, and one extra entry, such as a
// temporary file left behind, makes them fail. A folder that does not exist throws.
std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// What a folder holds after a write was tried there: the lock file stays beside the settings file,
// also when that file could not be read.
const std::set<std::string> kSettingsAndLock{"settings.ini", "settings.ini.lock"};

// The permission bits of `path` itself: lstat does not follow a link, and the mask drops the file
// type bits. When lstat fails, the expectation is recorded and the zeroed struct gives 0.
mode_t modeOf(const std::filesystem::path& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Sets the process's umask for a test's span, as a player's shell would have it.
class ScopedUmask {
public:
    // umask() sets the new mask and returns the old one, so one call both saves and changes it.
    // The mask belongs to the whole process, not to a thread.
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    // A copy would put the old mask back at its own end, while the original's span still runs.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

TEST(IniFileWrite, MakesANewFileInPrivateFoldersAndKeepsAnOldFilesMode)
{
    // A fixed mask makes the expected modes independent of the shell that runs the tests: 0666
    // without the bits of 022 is 0644.
    const ScopedUmask umask(022);
    const test::TempDirectory temp;
    const std::filesystem::path config = temp.path() / "config";
    const std::filesystem::path path = config / "qel" / "settings.ini";
    // Neither `config` nor `config/qel` exists yet, so the write has to make both before the lock
    // and the file.
    const IniFileWrite created = writeIniChanges(path, {{"sound", "volume", "0.5"}});
    EXPECT_EQ(created.result, IniFileWrite::Result::written);
    EXPECT_EQ(bytesOf(path), "[sound]\nvolume = 0.5\n");
    EXPECT_EQ(modeOf(path), 0644u);  // 0666 less the umask
    // A plain 0777 less this umask would give 0755; both new folders must be closed to others
    // instead.
    EXPECT_EQ(modeOf(config), 0700u);
    EXPECT_EQ(modeOf(config / "qel"), 0700u);
    EXPECT_EQ(namesIn(config / "qel"), kSettingsAndLock);

    // Modes the umask would change, or that a fixed mode would widen.
    for (const mode_t mode : {0600u, 0666u, 0640u}) {
        // chmod ignores the umask, so 0666 really is set here, a mode that a newly created file
        // could not get under 022.
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        // The value is the mode in decimal (0600 gives 384, 0666 gives 438, 0640 gives 416), so
        // each pass changes the text. A repeated value would come back as unchanged and replace
        // nothing.
        const IniFileWrite write = writeIniChanges(path, {{"sound", "volume", std::to_string(mode)}});
        EXPECT_EQ(write.result, IniFileWrite::Result::written) << std::oct << mode;
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        EXPECT_EQ(bytesOf(path), "[sound]\nvolume = " + std::to_string(mode) + "\n");
        EXPECT_EQ(namesIn(config / "qel"), kSettingsAndLock) << std::oct << mode;
    }
}

TEST(IniFileWrite, WritesALinkedFileWhereItLiesAndKeepsTheLink)
{
    // The player keeps the file with their dotfiles and links it in, relatively.
    const test::TempDirectory temp;
    const std::filesystem::path dotfiles = temp.path() / "dotfiles";
    const std::filesystem::path folder = temp.path() / "config" / "qel";
    const std::filesystem::path link = folder / "settings.ini";
    // A relative link is resolved from the folder holding it: from config/qel, two steps up lead
    // to the temporary folder, then down to dotfiles/qel.ini.
    const std::filesystem::path linkText = "../../dotfiles/qel.ini";
    temp.writeFile("dotfiles/qel.ini", "[window]\nwidth = 800 ; mine\n");
    ASSERT_EQ(chmod((dotfiles / "qel.ini").c_str(), 0600), 0);
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(linkText, link);

    const IniFileWrite write = writeIniChanges(link, {{"window", "width", "1024"}});
    EXPECT_EQ(write.result, IniFileWrite::Result::written);
    // A rename onto the link's own path would put a plain file in its place and leave the dotfile
    // with the old width.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), linkText);
    EXPECT_EQ(bytesOf(dotfiles / "qel.ini"), "[window]\nwidth = 1024 ; mine\n");
    EXPECT_EQ(modeOf(dotfiles / "qel.ini"), 0600u);
    // The lock goes beside the link, not beside the file it points to, so the dotfiles folder
    // gains nothing.
    EXPECT_EQ(namesIn(dotfiles), std::set<std::string>{"qel.ini"});
    EXPECT_EQ(namesIn(folder), kSettingsAndLock);
}

TEST(IniFileWrite, LeavesWhatItCannotReadAsItWas)
{
    // Ten bytes over the limit: the heading's line takes 9 and the last newline 1, around a
    // comment of exactly kMaxIniFileBytes. Only the size stands in the way of reading it.
    const std::string large = "[window]\n" + std::string(kMaxIniFileBytes, ';') + "\n";
    // Each is made as settings.ini in the folder given.
    struct Case {
        const char* what;
        std::function<void(const test::TempDirectory&)> make;
        std::filesystem::file_type type;
    };
    // The pipe has no writer, so an ordinary blocking open for reading would wait forever: this
    // case also shows that the write returns. An ASSERT inside a lambda leaves only that lambda,
    // not the test.
    const Case cases[] = {
        {"a folder", [](const test::TempDirectory& temp) { std::filesystem::create_directory(temp.path() / "settings.ini"); },
         std::filesystem::file_type::directory},
        {"a pipe", [](const test::TempDirectory& temp) { ASSERT_EQ(mkfifo((temp.path() / "settings.ini").c_str(), 0644), 0); },
         std::filesystem::file_type::fifo},
        {"larger than any settings file", [&large](const test::TempDirectory& temp) { temp.writeFile("settings.ini", large); },
         std::filesystem::file_type::regular},
    };
    for (const Case& c : cases) {
        const test::TempDirectory temp;
        const std::filesystem::path path = temp.path() / "settings.ini";
        c.make(temp);
        const IniFileWrite write = writeIniChanges(path, {{"window", "width", "1024"}});
        EXPECT_EQ(write.result, IniFileWrite::Result::unreadable) << c.what;
        EXPECT_EQ(iniWriteProblem(write), path.string() + " cannot be read") << c.what;
        // symlink_status shows what stands at the path itself, so a regular file put in place of
        // the folder or the pipe is noticed.
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), c.type) << c.what;
        EXPECT_EQ(namesIn(temp.path()), kSettingsAndLock) << c.what;
        // Only the regular file has bytes to compare; reading the pipe here would block.
        if (c.type == std::filesystem::file_type::regular) {
            EXPECT_EQ(bytesOf(path), large) << c.what;
        }
    }
}

TEST(IniFileWrite, LeavesAFileThePlayerMayNotReadAsItWas)
{
    // Write-only (0200): writing it whole would lose everything else in it.
    const test::TempDirectory temp;
    // Replaces the folder's permissions: others may pass through to `qel` but not list what lies
    // beside it.
    std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    const std::filesystem::path folder = temp.path() / "qel";
    const std::filesystem::path path = folder / "settings.ini";
    const std::string before = "[window]\nwidth = 800\n";
    temp.writeFile("qel/settings.ini", before);
    test::handOver(folder);
    test::handOver(path);
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);

    // Root reads a file whatever its mode, so the write must run as a user whom 0200 binds. The
    // lambda returns its verdict as a bool and prints the problem to stderr, where a failing run
    // can be understood.
    const test::UnprivilegedRun run = test::runUnprivileged([&path] {
        const IniFileWrite write = writeIniChanges(path, {{"window", "width", "1024"}});
        std::fprintf(stderr, "%s\n", iniWriteProblem(write).c_str());
        return write.result == IniFileWrite::Result::unreadable;
    });
    if (run == test::UnprivilegedRun::notPossible) {
        GTEST_SKIP() << "cannot run as a user the file permissions bind";
    }
    EXPECT_EQ(run, test::UnprivilegedRun::passed);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(modeOf(path), 0200u);
}

TEST(IniFileWrite, NamesWhatCannotBeWritten)
{
    const test::TempDirectory temp;
    temp.writeFile("plain-file", "");
    // A folder that cannot be made: a file stands where it should.
    const std::filesystem::path underFile = temp.path() / "plain-file" / "settings.ini";
    // The problem names the path that stopped the write, here the plain file where a folder is
    // needed, not the settings file asked for.
    const IniFileWrite noFolder = writeIniChanges(underFile, {{"window", "width", "1024"}});
    EXPECT_EQ(noFolder.result, IniFileWrite::Result::cannotWrite);
    EXPECT_EQ(iniWriteProblem(noFolder), (temp.path() / "plain-file").string() + " cannot be written");

    // A lock file that cannot be opened: a folder stands there.
    temp.writeFile("qel/settings.ini", "[window]\nwidth = 800\n");
    std::filesystem::create_directory(temp.path() / "qel" / "settings.ini.lock");
    // Without the lock nothing is written, though the settings file itself could be read and
    // changed.
    const IniFileWrite noLock = writeIniChanges(temp.path() / "qel" / "settings.ini", {{"window", "width", "1024"}});
    EXPECT_EQ(noLock.result, IniFileWrite::Result::cannotWrite);
    EXPECT_EQ(noLock.failedPath, temp.path() / "qel" / "settings.ini.lock");
    EXPECT_EQ(bytesOf(temp.path() / "qel" / "settings.ini"), "[window]\nwidth = 800\n");
}

TEST(IniFileWrite, WritesNothingWhenNothingChanges)
{
    const test::TempDirectory temp;
    const std::filesystem::path path = temp.path() / "settings.ini";
    temp.writeFile("settings.ini", "[window]\nwidth = 800\n");
    // The inode tells whether the file was replaced: a new file renamed over it has another inode
    // even when its bytes are the same, which comparing the text would miss.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    const IniFileWrite same = writeIniChanges(path, {{"window", "width", "800"}});
    EXPECT_EQ(same.result, IniFileWrite::Result::unchanged);
    // The leading space would not read back, so the only change is refused and no edit remains.
    // The result is then `unchanged`, not a failure, and the reason is found only in `refused`.
    const IniFileWrite refused = writeIniChanges(path, {{"window", "title", " padded"}});
    EXPECT_EQ(refused.result, IniFileWrite::Result::unchanged);
    ASSERT_EQ(refused.refused.size(), 1u);
    EXPECT_EQ(refused.refused[0].reason, IniChangeRefusal::badValue);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // never replaced

    // Nor is a file made for changes that were all refused.
    const std::filesystem::path absent = temp.path() / "other" / "settings.ini";
    EXPECT_EQ(writeIniChanges(absent, {{"window", "title", "a\nb"}}).result, IniFileWrite::Result::unchanged);
    EXPECT_FALSE(std::filesystem::exists(absent));
}

}  // namespace
}  // namespace qel
