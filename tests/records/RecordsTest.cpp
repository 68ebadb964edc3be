// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The readers of what tools write, held to what the tools wrote. recorded/
// holds, for each Debian release, what record_tool_output recorded there,
// and Wine 8's export of a key made for it.

#include "PackageReports.h"
#include "RegistryExport.h"
#include "Text.h"
#include "WaylandRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks the parsers that other tests rely on, one group of tests per kind of text. Suites run on
// RecordedRelease read saved tool output from the release's folder under this path, so one parser
// must cope with the wording of both releases. ProtocolLine, the changelog and the metainfo tests
// use short texts written inline, where the expected result can be seen beside the input. The
// registry test compares a whole saved export with a map written out by hand. No tool runs here,
// and the tests share only these constant paths and names.
const fs::path Recorded = SHORTEST_PATH_RECORDED;

// The releases whose tools the tests read, each recorded apart, as their
// libwayland (1.21, 1.23) and devscripts (2.23, 2.25) write differently.
const std::vector<std::string> Releases = {"debian-12", "debian-13"};

// The parameter is an entry of Releases and doubles as a folder name, so a new release needs both
// an entry there and a folder of recordings.
class RecordedRelease : public testing::TestWithParam<std::string> {
protected:
    // For "debian-12" and "wtype.log" this reads debian-12/wtype.log under Recorded.
    std::string Read(const std::string& Name) const { return FileContents(Recorded / GetParam() / Name); }
};

// One line of each form, and lines that are no message.
struct TLineCase {
    const char* Name;
    std::string Line;
    // What IsProtocolRecord should say, held apart from whether ProtocolMessage can read the line.
    bool Record;
    bool Request;
    // Null marks a line that should give no message; the test then stops before it looks at
    // Request, Object, Message or Arguments.
    const char* Interface;
    const char* Object;
    const char* Message;
    QStringList Arguments;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TLineCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const TLineCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ProtocolLine : public testing::TestWithParam<TLineCase> {};

TEST_P(ProtocolLine, IsReadAsTheMessageItHolds)
{
    const TLineCase& line = GetParam();
    EXPECT_EQ(IsProtocolRecord(line.Line), line.Record);
    const std::optional<TProtocolMessage> message = ProtocolMessage(line.Line);
    // An assertion that ends the test on a mismatch, so that below this point a message is present
    // exactly when the case names an interface.
    ASSERT_EQ(message.has_value(), line.Interface != nullptr);
    if (!message)
        return;
    EXPECT_EQ(message->Request, line.Request);
    EXPECT_EQ(message->Interface, QString::fromLatin1(line.Interface));
    EXPECT_EQ(message->Object, QString::fromLatin1(line.Object));
    EXPECT_EQ(message->Name, QString::fromLatin1(line.Message));
    // Arguments are compared as text, in order: "996, 673, array[4]" gives three, with no space
    // kept and the array's size left as it was written.
    EXPECT_EQ(message->Arguments, line.Arguments);
}

// The forms differ in what stands between the stamp and the interface, a queue's name in braces or
// nothing, and in the mark before the object's number, @ or #. Neither may show in the result. An
// arrow makes the line a request.
INSTANTIATE_TEST_SUITE_P(Forms, ProtocolLine, testing::Values(
    TLineCase{"EventOf121", "[ 215562.442] xdg_toplevel@23.configure(996, 673, array[4])", true, false,
              "xdg_toplevel", "23", "configure", {"996", "673", "array[4]"}},
    TLineCase{"RequestOf121", "[ 215562.567]  -> xdg_surface@22.ack_configure(25)", true, true,
              "xdg_surface", "22", "ack_configure", {"25"}},
    TLineCase{"RequestOf123", "[1234.567] {Default Queue}  -> xdg_surface#12.ack_configure(5)", true, true,
              "xdg_surface", "12", "ack_configure", {"5"}},
    TLineCase{"EventOf123", "[1234.567] {Default Queue} wl_keyboard#3.key(11, 0, 1, 1)", true, false,
              "wl_keyboard", "3", "key", {"11", "0", "1", "1"}},
    TLineCase{"ProgramsOwnLine", "QStandardPaths: XDG_RUNTIME_DIR not set", false, false, nullptr, nullptr, nullptr,
              {}},
    TLineCase{"BracketedButNoStamp", "[warning] something", false, false, nullptr, nullptr, nullptr, {}}),
    [](const testing::TestParamInfo<TLineCase>& Info) { return std::string(Info.param.Name); });

TEST_P(RecordedRelease, EveryLineOfAQtWindowsRecordIsAMessage)
{
    const std::vector<std::string> lines = Lines(Read("qt-window.log"));
    // The loop below would pass on an empty recording without checking a line.
    ASSERT_GT(lines.size(), 100u);
    for (const std::string& line : lines) {
        EXPECT_TRUE(IsProtocolRecord(line)) << line;
        EXPECT_TRUE(ProtocolMessage(line).has_value()) << line;
    }
}

TEST_P(RecordedRelease, TheWindowAnsweredSwaysOfferWithTheSizeItTook)
{
    // The window took the 400 x 300 it asked for, then sway's offer.
    const std::string record = Read("qt-window.log");
    const std::vector<std::string> offer = Lines(Read("qt-window-offered.txt"));
    ASSERT_EQ(offer.size(), 1u);
    const std::size_t by = offer[0].find('x');
    // For "1000x700" the x is at 4, so the width is read from the first four characters and the
    // height from position 5 on.
    const QSize offered(std::stoi(offer[0].substr(0, by)), std::stoi(offer[0].substr(by + 1)));
    EXPECT_EQ(AnsweredSize(record, offered), offered);
    EXPECT_EQ(AnsweredSize(record, QSize(400, 300)), QSize(400, 300));
    // One pixel off a size that was offered, so a nearest match would fail here.
    EXPECT_EQ(AnsweredSize(record, QSize(401, 300)), std::nullopt) << "a size never offered";
}

TEST_P(RecordedRelease, TheKeyboardsEventsHoldEveryKeyTyped)
{
    // Tab, c under ctrl, A and b: each pressed and released.
    std::size_t keys = 0;
    // KeyboardEvents narrows the record to the keyboard's lines. Events other than key may be
    // among them: they must still be readable, but add nothing to the count.
    for (const std::string& line : Lines(KeyboardEvents(Read("qt-window.log")))) {
        const std::optional<TProtocolMessage> message = ProtocolMessage(line);
        ASSERT_TRUE(message) << line;
        EXPECT_EQ(message->Interface, u"wl_keyboard") << line;
        keys += message->Name == u"key";
    }
    // Four keys, two events each. Ctrl and the shift behind the capital A add none; were ctrl sent
    // as a key too, the count would be 10.
    EXPECT_EQ(keys, 8u);
}

// The typing record_tool_output had wtype make: ctrl+c, then "Ab".
TTyping RecordedTyping()
{
    // The delay, key and text must stay equal to the arguments record_tool_output gives wtype, as
    // TypedIn is asked about the recording made with those.
    TTyping typing(std::chrono::milliseconds(1));
    typing.AddKey("ctrl+c");
    typing.AddText("Ab");
    return typing;
}

TEST(Typing, GivesWtypeItsArgumentsModifiersAroundTheKey)
{
    EXPECT_EQ(RecordedTyping().Arguments(),
              (std::vector<std::string>{"-d", "1", "-M", "ctrl", "-k", "c", "-m", "ctrl", "Ab"}));
    TTyping tab(std::chrono::milliseconds(40));
    tab.AddKey("shift+Tab");
    EXPECT_EQ(tab.Arguments(), (std::vector<std::string>{"-d", "40", "-M", "shift", "-k", "Tab", "-m", "shift"}));
    TTyping option(std::chrono::milliseconds(40));
    // Text that wtype would take for an option is refused when it is added, not when the arguments
    // are built.
    EXPECT_THROW(option.AddText("-k"), std::invalid_argument);
}

TEST_P(RecordedRelease, WtypesRecordShowsTheTypingDoneOnlyOnceItIs)
{
    const std::string record = Read("wtype.log");
    EXPECT_TRUE(RecordedTyping().TypedIn(record));

    TTyping more = RecordedTyping();
    // The record holds nothing for this last Tab, so a reader that only looked for some finished
    // typing would wrongly say yes.
    more.AddKey("Tab");
    EXPECT_FALSE(more.TypedIn(record)) << "a typing of one key more";

    // Up to the last request: its answer has not come yet.
    const std::vector<std::string> lines = Lines(record);
    // Searched from the end. Both parts are needed: the interface leaves out the wl_keyboard
    // events, and the bracket after "key" leaves out keymap requests.
    const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& Line) {
        return Line.find("zwp_virtual_keyboard_v1") != std::string::npos && Line.find(".key(") != std::string::npos;
    });
    // Without a match, base() would be the beginning and the text below empty, which would prove
    // nothing about an unanswered request. With one, base() is the line after it, so the loop
    // copies the request itself and stops before its answer.
    ASSERT_NE(last, lines.rend());
    std::string unanswered;
    for (auto line = lines.begin(); line != last.base(); ++line)
        unanswered += *line + "\n";
    EXPECT_FALSE(RecordedTyping().TypedIn(unanswered));
}

TEST_P(RecordedRelease, HardeningCheckReportsEachProtection)
{
    const std::map<std::string, std::string> verdicts = HardeningVerdicts(Read("hardening-check.txt"));
    // A protection absent from the report is compared as "missing", so the failure names it
    // instead of at() throwing.
    for (const char* protection : {"Position Independent Executable", "Stack protected", "Read-only relocations",
                                   "Immediate binding"})
        EXPECT_EQ(verdicts.count(protection) ? verdicts.at(protection) : "missing", "yes") << protection;
    EXPECT_TRUE(verdicts.at("Stack clash protection").starts_with("unknown"));
    EXPECT_TRUE(verdicts.at("Control flow integrity").starts_with("no"));
    // Only devscripts 2.25 names 64-bit ARM's branch protection.
    EXPECT_EQ(verdicts.contains("Branch Protection"), GetParam() == "debian-13");
    // The report opens with the program's name and a colon, much like a verdict's line, and the
    // parser must tell them apart.
    EXPECT_FALSE(verdicts.contains("shortest-path")) << "the heading is no verdict";
}

INSTANTIATE_TEST_SUITE_P(Releases, RecordedRelease, testing::ValuesIn(Releases),
                         [](const testing::TestParamInfo<std::string>& Info) {
                             std::string name = Info.param;
                             // GoogleTest allows only letters, digits and underscores in a test's
                             // name, so "debian-13" becomes "debian_13".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(Changelog, TheNewestEntryIsTheFirstWithItsVersionAndDate)
{
    const std::string changelog = "shortest-path (1.1.0) unstable; urgency=medium\n"
                                  "\n"
                                  "  * Second.\n"
                                  "\n"
                                  " -- A Maintainer <a@example.invalid>  Tue, 05 Jan 2027 10:00:00 +0000\n"
                                  "\n"
                                  "shortest-path (1.0.0) unstable; urgency=medium\n"
                                  "\n"
                                  "  * First.\n"
                                  "\n"
                                  " -- A Maintainer <a@example.invalid>  Tue, 15 Dec 2026 10:00:00 +0000\n";
    const TRelease newest = NewestChangelogEntry(changelog);
    EXPECT_EQ(newest.Version, "1.1.0");
    // The entry's "Tue, 05 Jan 2027" comes back as year, month and day, the form metainfo uses, so
    // the two dates can be compared as strings.
    EXPECT_EQ(newest.Date, "2027-01-05");
    // An empty changelog gives an empty version and does not throw.
    EXPECT_EQ(NewestChangelogEntry("").Version, "");
}

TEST(Metainfo, TheNewestReleaseIsTheFirstListed)
{
    const TRelease newest = NewestMetainfoRelease(
        "<component><releases><release version=\"1.1.0\" date=\"2027-01-05\"/>"
        "<release version=\"1.0.0\" date=\"2026-12-15\"/></releases></component>");
    EXPECT_EQ(newest.Version, "1.1.0");
    EXPECT_EQ(newest.Date, "2027-01-05");
}

TEST(RegistryExport, ReadsWine8sExportOfEveryKindOfValue)
{
    // Made with Wine 8's reg tool: a default value, strings with quotes and
    // a backslash, a number, and expandable strings, one of them folded over
    // many lines, in a key and its subkey.
    const TRegistry registry = ParseExport(FileContents(Recorded / "wine-8" / "registry-export.reg"));
    // Keys map to their values by name, with "@" for the default. Strings come back unescaped and
    // unfolded, while a number keeps its "dword:" text. The whole map is compared, so a key or
    // value too many fails as well.
    const TRegistry expected = {
        {"HKEY_CURRENT_USER\\Software\\ShortestPathRecord",
         {{"@", "Поиск кратчайшего пути"},
          {"DisplayVersion", "1.0.0"},
          {"InstallLocation", "%LOCALAPPDATA%\\Programs\\shortest-path\\"},
          {"NoModify", "dword:00000001"},
          {"Quoted", "a \"quoted\" word and a back\\slash"}}},
        {"HKEY_CURRENT_USER\\Software\\ShortestPathRecord\\Sub",
         {{"Long", "C:\\a\\rather\\long\\path\\that\\the\\reg\\tool\\folds\\over\\several\\lines\\because\\it\\is"
                   "\\longer\\than\\eighty\\characters\\to\\see\\it\\folded"}}},
    };
    EXPECT_EQ(registry, expected);
}

} // namespace
