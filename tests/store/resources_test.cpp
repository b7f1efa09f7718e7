/*
 * Checks how resource names become files under an ordered list of root directories. A name is
 * first refused if its form or its resolved target could lead outside the roots; otherwise it is
 * tried as given and then with the extensions of its kind, with the override root before the
 * built-in one. Failures return an empty result and log the name, so tests examine both the result
 * and the log.
 */
#include "host/store/resources.hpp"

#include "host/core/log.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using host::ResourceKind;
using namespace std::string_literals;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest()
    {
        writeFile(builtIn() / "XMLs/Profil.xml", "built-in level catalogue");
        writeFile(outside() / "secret.txt", "outside the roots");
        // The override root comes first and is not created here, so most tests also show that an
        // absent root does no harm.
        resources.setRoots({overrides(), builtIn()});
    }

    fs::path builtIn() const { return dir / "assets"; }
    fs::path overrides() const { return dir / "mods"; }
    fs::path outside() const { return dir / "elsewhere"; }

    TempDir dir;
    host::LogCapture log;
    host::Resources resources;
};

} // namespace

TEST_F(ResourcesTest, NamesThatCouldLeaveTheRootsAreRefused)
{
    fs::create_directories(builtIn() / "XMLs");
    // The links lie inside a root but point out of it, so their names look harmless and only the
    // resolved target gives them away.
    fs::create_symlink(outside(), builtIn() / "XMLs/linkedDir");
    fs::create_symlink(outside() / "secret.txt", builtIn() / "XMLs/linkedFile.txt");
    const struct {
        // A std::string, because one name has a NUL in the middle and a C string would end there.
        std::string name;
        const char* why;
    } cases[] = {
        {(outside() / "secret.txt").string(), "absolute path"},
        {"/etc/passwd", "absolute path"},
        {"../elsewhere/secret", "\"..\""},
        {"XMLs/../../elsewhere/secret", "\"..\""},
        {"XMLs/..", "\"..\""},
        {"XMLs\\Profil", "backslash"},
        {"XMLs/Profil\0.xml"s, "NUL"},
        {"", "empty"},
        {"XMLs/linkedDir/secret", "outside the asset roots"},
        {"XMLs/linkedFile", "outside the asset roots"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so the count below proves one line per refusal, with no extra "not
        // found" after it.
        log.clear();
        EXPECT_FALSE(resources.readText(c.name));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.containsError("resource refused"));
        EXPECT_TRUE(log.containsError(c.why));
    }
    // Only the last case's line is left in the log by now.
    EXPECT_TRUE(log.containsError("XMLs/linkedFile")) << "the refusal names the resource";
}

TEST_F(ResourcesTest, ExtensionsAreTriedAfterTheNameAsGiven)
{
    writeFile(builtIn() / "notes.txt", "text file");
    writeFile(builtIn() / "both", "without extension");
    writeFile(builtIn() / "both.xml", "with extension");
    writeFile(builtIn() / "piskelLevelsPNG/Level03.png", "png");
    writeFile(builtIn() / "sound.wav", "wav");
    writeFile(builtIn() / "sound.ogg", "ogg");
    writeFile(builtIn() / "Video1.mp4", "mp4");
    // "both" finds the file without an extension before both.xml is tried, and "sound" prefers ogg
    // to wav. The kind limits the extensions, so an xml file is no image; a video needs its full
    // name. A directory such as "XMLs" is not a resource, while a leading "./" is accepted.
    const struct {
        const char* name;
        ResourceKind kind;
        const char* found; // nullptr: not found
    } cases[] = {
        {"XMLs/Profil", ResourceKind::Text, "XMLs/Profil.xml"},
        {"XMLs/Profil.xml", ResourceKind::Text, "XMLs/Profil.xml"},
        {"notes", ResourceKind::Text, "notes.txt"},
        {"both", ResourceKind::Text, "both"},
        {"piskelLevelsPNG/Level03", ResourceKind::Image, "piskelLevelsPNG/Level03.png"},
        {"XMLs/Profil", ResourceKind::Image, nullptr},
        {"sound", ResourceKind::Audio, "sound.ogg"},
        {"Video1", ResourceKind::Video, nullptr},
        {"Video1.mp4", ResourceKind::Video, "Video1.mp4"},
        {"XMLs", ResourceKind::Text, nullptr},
        {"./XMLs/Profil", ResourceKind::Text, "XMLs/Profil.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = resources.resolve(c.name, c.kind);
        if (c.found) {
            ASSERT_TRUE(path);
            // The resolved path has its links removed, so the expected one is made canonical too;
            // the temporary directory may itself lie behind a link.
            EXPECT_EQ(*path, fs::canonical(builtIn() / c.found));
        } else {
            EXPECT_FALSE(path);
        }
    }
}

TEST_F(ResourcesTest, OverrideRootIsSearchedFirst)
{
    writeFile(overrides() / "XMLs/Profil.xml", "modded level catalogue");
    writeFile(builtIn() / "XMLs/ProfilShip.xml", "built-in ship catalogue");
    EXPECT_EQ(resources.readText("XMLs/Profil"), "modded level catalogue");
    // This name is missing from the override root, so the search goes on to the built-in one.
    EXPECT_EQ(resources.readText("XMLs/ProfilShip"), "built-in ship catalogue");

    // The new list replaces the old one, and the text read before must not be remembered.
    resources.setRoots({builtIn()});
    EXPECT_EQ(resources.readText("XMLs/Profil"), "built-in level catalogue");
}

TEST_F(ResourcesTest, SymlinksThatStayInsideARootAreFollowed)
{
    fs::create_directories(overrides() / "XMLs");
    // This link leaves its own root but ends in the other one, which is still allowed: the target
    // has to lie within some root, not the same one.
    fs::create_symlink(builtIn() / "XMLs/Profil.xml", overrides() / "XMLs/Profil_newFR.xml");
    fs::create_symlink(builtIn() / "XMLs", builtIn() / "Catalogues");
    EXPECT_EQ(resources.readText("XMLs/Profil_newFR"), "built-in level catalogue");
    EXPECT_EQ(resources.readText("Catalogues/Profil"), "built-in level catalogue");
    // Following such links is normal and logs nothing.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, MissingResourceIsLoggedAndEmpty)
{
    EXPECT_FALSE(resources.readText("XMLs/Profil_newIT"));
    EXPECT_FALSE(resources.readBytes("piskelLevelsPNG/Level99", ResourceKind::Image));
    EXPECT_TRUE(log.containsError("resource not found: \"XMLs/Profil_newIT\""));
    EXPECT_TRUE(log.containsError("resource not found: \"piskelLevelsPNG/Level99\""));

    // Without roots a valid name is simply not found.
    host::Resources noRoots;
    EXPECT_FALSE(noRoots.readText("XMLs/Profil"));
}

TEST_F(ResourcesTest, BytesComeBackExactly)
{
    // The s suffix keeps the bytes after the NULs, 11 in total. The line ends and the 0xff would
    // reveal a read in text mode or one that stops at a NUL.
    const std::string bytes = "\x89PNG\r\n\x1a\n\0\0\xff"s;
    writeFile(builtIn() / "BackgroundsPNG/far.png", bytes);
    const auto read = resources.readBytes("BackgroundsPNG/far", ResourceKind::Image);
    ASSERT_TRUE(read);
    // Must hold before the loop, which indexes the result by the expected size.
    ASSERT_EQ(read->size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ((*read)[i], std::byte(bytes[i])) << i;
}
