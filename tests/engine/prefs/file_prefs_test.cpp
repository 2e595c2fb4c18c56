/*
 * Exercises the preference store against real files, mostly by writing through one store and
 * reading through a second one opened on the same folder. Opening decides how a file is treated: a
 * sound one is read, a damaged one is moved aside with its intact entries rescued, and one out of
 * reach is left alone while values live in memory. Setting a value saves the whole file through a
 * temporary file and a rename, so several tests also compare the folder's list of names to show
 * that nothing stray is left behind.
 */
#include "engine/prefs/file_prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/prefs/atomic_file.h"
#include "engine/prefs/data_dir_lock.h"
#include "support/temp_folder.h"

namespace {

using engine::FilePreferenceStore;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// An element nested `depth` deep, as another writer (or an attacker) could leave in the file.
std::string NestedElement(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<set name=\"s\">";
    // The innermost element is left without content, which matters to the tag count in the nested
    // entry test: a writer can give it one self-closing tag.
    for (int i = 0; i < depth; ++i) text += "</set>";
    return text;
}

TEST(FilePreferenceStore, ValuesSurviveReopeningTheFolder) {
    TempFolder dir;
    {
        FilePreferenceStore store(dir.path());
        EXPECT_FALSE(store.HasKey("Tessaro"));
        store.SetString("Tessaro", "first");
        store.SetString("Other", "x");
        store.SetString("Tessaro", "second");
        store.SetString("Gone", "y");
        store.DeleteKey("Gone");
    }
    FilePreferenceStore reopened(dir.path());
    EXPECT_EQ(reopened.GetString("Tessaro"), "second");
    EXPECT_EQ(reopened.GetString("Other"), "x");
    EXPECT_FALSE(reopened.HasKey("Gone"));
    EXPECT_EQ(reopened.GetString("Gone", "fallback"), "fallback");
    // One name in the list means that none of the saves above left its temporary file behind.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.xml"});
}

TEST(FilePreferenceStore, FileHasTheAndroidPreferenceForm) {
    TempFolder dir;
    FilePreferenceStore store(dir.path());
    store.SetString("b", "x & <y>");
    store.SetString("a", "plain");
    // The store is still open here, so the file has to be written by the time SetString returns.
    // The entries stand in key order, a before b, although b was set first; a fixed order keeps
    // the file the same for the same contents.
    EXPECT_EQ(ReadFile(dir / "prefs.xml"),
              "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
              "<map>\n"
              "    <string name=\"a\">plain</string>\n"
              "    <string name=\"b\">x &amp; &lt;y&gt;</string>\n"
              "</map>\n");
}

TEST(FilePreferenceStore, OddCharactersRoundTrip) {
    // An XML reader turns a raw carriage return into a newline and may drop blank text, so these
    // values survive only if the writer escapes what the reader would change. The control case
    // holds characters that XML 1.0 does not allow at all. Its literal is split after \x07 because
    // the e of "escape" is a hex digit and would otherwise be taken into the escape.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"quotes", "say \"hi\" and 'bye'"},
        {"markup", "<DataGame>&amp; </DataGame> ]]> <!-- -->"},
        {"newlines", "line one\nline two\n"},
        {"crlf", "windows\r\nline\rcarriage"},
        {"tab and spaces", "  \tpadded\t  "},
        {"whitespace only", " \n "},
        {"empty", ""},
        {"utf8", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x80\x84"},
        {"key with \"odd\" <chars> & \xC3\xA9", "value"},
        {"control", std::string("bell\x07" "escape\x1b")},
        {"record", "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<DataGame xmlns:xsi=\"x\">\n  <IsMusic>true</IsMusic>\n</DataGame>"},
    };
    TempFolder dir;
    {
        FilePreferenceStore store(dir.path());
        for (const auto& [key, value] : cases) store.SetString(key, value);
    }
    FilePreferenceStore reopened(dir.path());
    for (const auto& [key, value] : cases) {
        // HasKey is asked as well as the value, since an empty string alone might not tell a
        // stored key from an absent one.
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        EXPECT_EQ(reopened.GetString(key), value) << key;
    }
    // An equal count shows that no two odd keys fell together and that no entry was split into
    // extra ones.
    EXPECT_EQ(reopened.All().size(), cases.size());
}

TEST(FilePreferenceStore, ValueWithNulCharacterIsRefusedNotTruncated) {
    TempFolder dir;
    FilePreferenceStore store(dir.path());
    store.SetString("k", "kept");
    // The length 3 is given because a string built from the bare literal would end at the NUL and
    // hold just "a". The refusal must leave the earlier value both in memory and on disk, hence
    // the two checks below.
    store.SetString("k", std::string("a\0b", 3));
    EXPECT_EQ(store.GetString("k"), "kept");
    EXPECT_EQ(FilePreferenceStore(dir.path()).GetString("k"), "kept");
}

// The writer got as far as its temporary file (complete or torn) and the process died before
// the rename: the old value must be what the next run sees, and the leftover must go.
TEST(FilePreferenceStore, CrashBeforeRenameKeepsTheOldValue) {
    for (bool torn : {false, true}) {
        SCOPED_TRACE(torn ? "torn temporary file" : "complete temporary file");
        TempFolder dir;
        const auto file = dir / "prefs.xml";
        {
            FilePreferenceStore store(dir.path());
            store.SetString("Tessaro", "old");
        }
        const std::string before = ReadFile(file);
        engine::PrefsXmlContent next;
        next.strings["Tessaro"] = "new";
        std::string text = engine::WritePrefsXml(next);
        // Half the text breaks off inside the document, as when the process dies in the middle of
        // writing.
        if (torn) text.resize(text.size() / 2);
        std::string error;
        // WriteTempFile does the first half of a save and returns the new file's path, or an empty
        // one on failure. Not renaming it afterwards plays the part of the crash.
        auto temp = engine::WriteTempFile(file, text, error);
        ASSERT_FALSE(temp.empty()) << error;
        EXPECT_EQ(ReadFile(file), before);

        // The next run takes the folder as its writer, which removes the leftover.
        const auto lock = engine::DataDirLock::Acquire(dir.path());
        EXPECT_EQ(lock.leftoversRemoved(), 1);
        FilePreferenceStore reopened(dir.path());
        EXPECT_EQ(reopened.GetString("Tessaro"), "old");
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"prefs.xml", engine::DataDirLock::FILE_NAME}));
        // A save after the cleanup has to work as usual, with the lock still held by this same
        // process.
        reopened.SetString("Tessaro", "after");
        EXPECT_EQ(FilePreferenceStore(dir.path()).GetString("Tessaro"), "after");
    }
}

TEST(FilePreferenceStore, CommittedWriteReplacesTheFileWhole) {
    TempFolder dir;
    const auto file = dir / "prefs.xml";
    // Neither text is XML: the atomic write replaces bytes and does not care what they mean.
    WriteFile(file, "old contents");
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, "new contents", error)) << error;
    EXPECT_EQ(ReadFile(file), "new contents");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.xml"});
}

TEST(FilePreferenceStore, UnreadableFileIsMovedAsideAndKept) {
    // None of these holds a complete string entry under a map root, so nothing can be rescued and
    // the store starts empty. The binary case passes its length, 4 + 7 = 11 bytes, because its
    // first byte is a NUL that would otherwise end the string at once.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not XML", "this is not xml at all"},
        {"truncated", "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n    <string name=\"Tes"},
        {"other root", "<?xml version='1.0'?>\n<settings><string name=\"a\">b</string></settings>"},
        {"empty file", ""},
        {"binary", std::string("\x00\xff\xfe\x01garbage", 11)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TempFolder dir;
        WriteFile(dir / "prefs.xml", text);
        {
            FilePreferenceStore store(dir.path());
            EXPECT_TRUE(store.writable());
            EXPECT_TRUE(store.All().empty());
            auto names = dir.Names();
            // Opening alone moves the file aside, and no new prefs.xml appears until the first
            // save.
            ASSERT_EQ(names.size(), 1u);
            // rfind with start position 0 can match only at the front, so this tests for a prefix;
            // the rest of the name is left open.
            EXPECT_EQ(names[0].rfind("prefs.xml.unreadable-", 0), 0u) << names[0];
            EXPECT_EQ(ReadFile(dir / names[0]), text);
            store.SetString("Tessaro", "fresh");
        }
        auto names = dir.Names();
        ASSERT_EQ(names.size(), 2u);
        // Taking the copy as names[1] counts on Names() listing prefs.xml first.
        EXPECT_EQ(ReadFile(dir / names[1]), text);  // the kept copy is untouched by later saves
        EXPECT_EQ(FilePreferenceStore(dir.path()).GetString("Tessaro"), "fresh");
    }
}

TEST(FilePreferenceStore, SecondUnreadableFileDoesNotReplaceTheFirstCopy) {
    TempFolder dir;
    WriteFile(dir / "prefs.xml", "garbage one");
    { FilePreferenceStore store(dir.path()); }
    // The second copy is made right after the first, so its name has to differ even when both are
    // moved aside within a moment.
    WriteFile(dir / "prefs.xml", "garbage two");
    { FilePreferenceStore store(dir.path()); }
    auto names = dir.Names();
    ASSERT_EQ(names.size(), 2u);
    std::vector<std::string> kept = {ReadFile(dir / names[0]), ReadFile(dir / names[1])};
    // Which copy got which name is not part of the promise, so the contents are sorted before they
    // are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"garbage one", "garbage two"}));
}

// Indenting grows a nested entry with the square of its depth: the deepest one the store reads
// costs a bounded amount once and is then written back the same at every save.
TEST(FilePreferenceStore, NestedOtherEntryStaysTheSameAcrossSaves) {
    TempFolder dir;
    WriteFile(dir / "prefs.xml", "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>" +
                                     NestedElement(14) + "<string name=\"Tessaro\">a</string></map>\n");
    std::string first;
    for (int save = 0; save < 3; ++save) {
        FilePreferenceStore store(dir.path());
        // The value alternates: save 0 reads a and writes b, save 1 reads b and writes a, save 2
        // reads a and writes b. Saves 0 and 2 therefore hold the same values, and their texts can
        // be compared byte for byte.
        EXPECT_EQ(store.GetString("Tessaro"), save == 0 ? "a" : save % 2 ? "b" : "a");
        store.SetString("Tessaro", save % 2 ? "a" : "b");
        const std::string text = ReadFile(dir / "prefs.xml");
        // One bracket for the declaration, 2 for the map, 14 opening and 13 closing tags for the
        // nest, whose innermost element closes itself, and 2 for the string: 32 in all.
        EXPECT_EQ(std::count(text.begin(), text.end(), '<'), 1 + 2 + (14 + 13) + 2) << text;  // nothing dropped
        EXPECT_LT(text.size(), 2048u) << text;
        if (save == 0) {
            first = text;
        } else if (save == 2) {
            // If the indentation read back were kept as content and indented again, this text
            // would be longer than the first.
            EXPECT_EQ(text, first);
        }
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.xml"});
}

TEST(FilePreferenceStore, ReadsFilesOfOtherWritersAndKeepsTheirOtherEntries) {
    TempFolder dir;
    // The file differs from the store's own form in several ways at once: a byte order mark, CRLF
    // line ends, tabs, and a numeric reference, where 233 is é and must come back as the UTF-8
    // bytes C3 A9.
    WriteFile(dir / "prefs.xml",
              "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\r\n"
              "<map>\r\n"
              "\t<int name=\"launches\" value=\"3\" />\r\n"
              "\t<string name=\"Tessaro\">a &quot;b&quot; &#233;</string>\r\n"
              "\t<boolean name=\"flag\" value=\"true\" />\r\n"
              "</map>\r\n");
    {
        FilePreferenceStore store(dir.path());
        EXPECT_EQ(store.GetString("Tessaro"), "a \"b\" \xC3\xA9");
        EXPECT_FALSE(store.HasKey("launches"));  // not a string entry
        store.SetString("new", "v");
    }
    const std::string text = ReadFile(dir / "prefs.xml");
    // Entries of other types cannot be seen through the store, yet a save rewrites the whole file,
    // so they have to be carried through it or they would be lost.
    EXPECT_NE(text.find("<int name=\"launches\" value=\"3\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<boolean name=\"flag\" value=\"true\" />"), std::string::npos) << text;
    EXPECT_EQ(FilePreferenceStore(dir.path()).GetString("Tessaro"), "a \"b\" \xC3\xA9");
}

}  // namespace

namespace {

// Runs `body` as a user who may not read what root made (the tests may run as root, who may
// read anything); returns its exit status.
int AsOtherUser(const std::function<int()>& body) {
    // The user is changed in a child process because giving up all three ids cannot be undone.
    // Failed expectations in the child would not reach the parent's test result, so `body` reports
    // through its exit status.
    const pid_t child = ::fork();
    if (child == 0) {
        // 100 and 101 lie apart from the codes `body` uses: 100 means that the user could not be
        // changed, 101 that the child did not exit normally. _exit ends the child without running
        // the exit handlers it inherited from the test program.
        if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

}  // namespace

// A file the game may not read, or that is no file at all, is not a damaged one: it stays where
// it is, untouched, the run plays on in memory, and saving never writes over it.
TEST(FilePreferenceStore, FileOutOfReachStaysWhereItIsAndIsNeverWritten) {
    const std::string record = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
                               "    <string name=\"Tessaro\">progress</string>\n</map>\n";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Each of these can be made at the path but is no regular file. Opening a FIFO for reading
    // waits for a writer, and /dev/zero has no end, so a store that simply opened and read the
    // path would hang here.
    const std::vector<Case> cases = {
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); }},
        {"a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.make(dir / "prefs.xml");
        FilePreferenceStore store(dir.path());
        EXPECT_FALSE(store.writable());
        EXPECT_TRUE(store.All().empty());
        store.SetString("Tessaro", "fresh");
        EXPECT_FALSE(store.lastWriteSucceeded());
        EXPECT_EQ(store.GetString("Tessaro"), "fresh");  // the run goes on in memory
        // The single name shows that the thing was not moved aside and that the failed save left
        // no temporary file.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.xml"});
    }

    // No permission to read the file, or to look into the folder at all.
    for (bool wholeFolder : {false, true}) {
        SCOPED_TRACE(wholeFolder ? "folder unreadable" : "file unreadable");
        TempFolder dir;
        WriteFile(dir / "prefs.xml", record);
        std::filesystem::permissions(dir / "prefs.xml", std::filesystem::perms::none);
        // With all rights on the folder the other user could rename or replace the file even
        // without being able to read it, so there it is the store's own restraint that keeps the
        // file in place.
        std::filesystem::permissions(dir.path(), wholeFolder ? std::filesystem::perms::none
                                                             : std::filesystem::perms::all);
        const int status = AsOtherUser([&] {
            FilePreferenceStore store(dir.path());
            // Status 1 means that the store took the file as usable or showed entries from it, 2
            // that it reported a successful save.
            if (store.writable() || !store.All().empty()) return 1;
            store.SetString("Tessaro", "fresh");
            return store.lastWriteSucceeded() ? 2 : 0;
        });
        EXPECT_EQ(status, 0);
        // The folder must be opened up again before its names can be listed.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.xml"});
        EXPECT_EQ(ReadFile(dir / "prefs.xml"), record);
    }
}

TEST(FilePreferenceStore, DamagedFileGivesBackItsIntactEntries) {
    const std::string head = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
    const std::string record = "    <string name=\"Tessaro\">&lt;DataGame&gt;7&lt;/DataGame&gt;</string>\n";
    // The record is whole in each case and the damage lies around it. In the second case the
    // broken entry `a` must be dropped, not guessed at. In the last one the padding alone is
    // MAX_FILE_BYTES long, so the file is over the limit whatever else it holds.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut after the record", head + record + "    <string name=\"Tessaro.unread"},
        {"garbage before the record", head + "    <string name=\"a\">x</strin\x01\x02g>\n" + record + "</map>\n"},
        {"end tag lost", head + record},
        {"an element nested 3,000 deep", head + record + NestedElement(3000) + "\n</map>\n"},
        {"larger than the store reads", head + record + "    <int name=\"pad\" value=\"" +
                                             std::string(FilePreferenceStore::MAX_FILE_BYTES, '0') + "\" />\n</map>\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TempFolder dir;
        WriteFile(dir / "prefs.xml", text);
        {
            FilePreferenceStore store(dir.path());
            EXPECT_TRUE(store.writable());
            // Comparing the whole map shows that no half-read entry came along, and that the
            // rescued value had its escapes decoded as in a normal read.
            EXPECT_EQ(store.All(), (std::map<std::string, std::string>{{"Tessaro", "<DataGame>7</DataGame>"}}));
            auto names = dir.Names();
            ASSERT_EQ(names.size(), 1u);
            EXPECT_EQ(ReadFile(dir / names[0]), text);  // the damaged file is kept aside as it was
            store.SetString("Other", "y");
        }
        // Until the save of "Other" the rescued entry is in memory and in the copy set aside, so
        // that save has to write it into the new file too.
        EXPECT_EQ(FilePreferenceStore(dir.path()).GetString("Tessaro"), "<DataGame>7</DataGame>");
    }
}
