/*
 * Checks the texts the shell trades in: command lines become bracketed channel commands, those
 * commands are parsed back, recipients become a mailto address, and ReplaceAll rewrites a string
 * in place. These tests run over plain values and need no window. The last test uses the ShellTest
 * fixture and its running application, because it follows a channel command through the main
 * frame's queue until a document opens.
 */
#include "tests/shell/ShellFixture.h"

#include "app/shell/KTCommandLineInfo.h"
#include "app/shell/KTShellAccess.h"
#include "framework/VNMainFrame.h"
#include "platform/afx/DocManager.h"
#include "platform/base/TextEncoding.h"
#include "platform/shell/InstanceChannel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <unistd.h>

namespace {

// Each argument goes to ParseParam in order, and a flag loses just its first character: "/p"
// arrives as "p" and "--print" as "-print", so the class has to know both forms. The last
// parameter is true for the final argument alone. With no arguments ParseParam is not called, and
// the info keeps the state its constructor gave it.
CKTCommandLineInfo Parse(std::vector<CString> arguments) {
    CKTCommandLineInfo info;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const bool flag = CCommandLineInfo::IsFlag(arguments[i]);
        info.ParseParam(flag ? arguments[i].GetString() + 1 : arguments[i].GetString(), flag,
                        i + 1 == arguments.size());
    }
    return info;
}

// Builds the expected path from the working folder at run time, so the cases hold wherever the
// tests are started.
CString InWorkingFolder(const wchar_t* name) {
    char folder[4096];
    return CString(getcwd(folder, sizeof(folder))) + L"/" + name;
}

TEST(CommandLineTest, FileCommandsBecomeChannelTextsWithAbsolutePaths) {
    struct Case {
        std::vector<CString> arguments;
        CCommandLineInfo::ShellCommand command;
        CString text;
    };
    // Nothing here creates this file, so making the path absolute must not depend on the file
    // being there.
    const CString plan = InWorkingFolder(L"rel/plan.pmk");
    // In the print-to case the output file is made absolute like the document, while the empty
    // third value stays as "" so the fourth keeps its position. The last case shows the quoting
    // rule: a quote inside a path is doubled.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, L""},
        {{L"rel/plan.pmk"}, CCommandLineInfo::FileOpen, L"[open(\"" + plan + L"\")]"},
        {{L"--print", L"rel/plan.pmk"}, CCommandLineInfo::FilePrint, L"[print(\"" + plan + L"\")]"},
        {{L"/p", L"rel/plan.pmk"}, CCommandLineInfo::FilePrint, L"[print(\"" + plan + L"\")]"},
        {{L"--print-to", L"rel/plan.pmk", L"PDF", L"", L"out.pdf"},
         CCommandLineInfo::FilePrintTo,
         L"[printto(\"" + plan + L"\",\"PDF\",\"\",\"" + InWorkingFolder(L"out.pdf") + L"\")]"},
        {{L"/tmp/a \"b\".pmk"}, CCommandLineInfo::FileOpen, L"[open(\"/tmp/a \"\"b\"\".pmk\")]"},
    };
    for (const Case& c : cases) {
        const CKTCommandLineInfo info = Parse(c.arguments);
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.text.GetString();
        EXPECT_STREQ(info.MakeShellCommand().GetString(), c.text.GetString());
    }
}

TEST(CommandLineTest, ChannelTextsReadBackWithTheirQuotes) {
    struct Case {
        const wchar_t* text;
        bool valid;
        const wchar_t* verb;
        std::vector<CString> values;
    };
    // A doubled quote reads back as one quote, and a comma inside quotes does not split, so
    // "/o,ut.pdf" stays the fourth value. The three refused texts lack a closing quote, any
    // quotes, and the brackets.
    const Case cases[] = {
        {L"[open(\"/tmp/a \"\"b\"\".pmk\")]", true, L"open", {L"/tmp/a \"b\".pmk"}},
        {L"[printto(\"/p.pmk\",\"PDF\",\"\",\"/o,ut.pdf\")]",
         true,
         L"printto",
         {L"/p.pmk", L"PDF", L"", L"/o,ut.pdf"}},
        {L"[open(\"/unclosed)]", false, L"", {}},
        {L"[open(/bare)]", false, L"", {}},
        {L"open(\"/p\")", false, L"", {}},
    };
    for (const Case& c : cases) {
        CString verb;
        std::vector<CString> values;
        EXPECT_EQ(CKTCommandLineInfo::ParseShellCommand(c.text, verb, values), c.valid) << c.text;
        // The channel's own test has to agree with the parser on each text, or a command could be
        // accepted by one and refused by the other.
        EXPECT_EQ(platform::shell::InstanceChannel::IsCommand(c.text), c.valid) << c.text;
        if (c.valid) {
            EXPECT_STREQ(verb.GetString(), c.verb);
            EXPECT_EQ(values, c.values) << c.text;
        }
    }
}

TEST(MailToTest, AddressesReadBackThroughAMailtoParser) {
    // What a mail program reads from the address: percent-decoded UTF-8, split at commas.
    const auto parse = [](const CString& address) {
        std::string text = platform::WideToUtf8(address.GetString());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(text.rfind("mailto:", 0), 0u);
        text = text.substr(7);
        for (const char c : text)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                        std::strchr("-._~!$'()*+,;:@%", c) != nullptr)
                << "unencoded " << c;
        std::vector<std::string> recipients(1);
        // Splitting happens on the raw text, before decoding: a plain comma starts a new
        // recipient, while "%2C" becomes a comma inside the current one. After an escape, i moves
        // on by two here and by one in the loop header, past all three characters.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ',') {
                recipients.emplace_back();
            } else if (text[i] == '%') {
                recipients.back() +=
                    static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                recipients.back() += text[i];
            }
        }
        return recipients;
    };
    const std::vector<std::pair<CString, CString>> recipients = {
        {L"Ann Lee", L"ann@example.org"},
        {L"R&D? 100% \"core\"", L"rd@example.org"},
        {L"Jürgen Ünal", L"j@example.org"},
        {L"Smith, John", L"js@example.org"},
    };
    // From the second recipient on, a leading space is expected: the separator is a comma followed
    // by an encoded space. Non-ASCII letters come back as their UTF-8 bytes, two for each umlaut
    // here.
    const std::vector<std::string> expected = {
        "Ann Lee<ann@example.org>", " R&D? 100% \"core\"<rd@example.org>",
        " J\xC3\xBCrgen \xC3\x9Cnal<j@example.org>", " Smith, John<js@example.org>"};
    const std::vector<std::string> read = parse(CKTApplication::MakeMailTo(recipients));
    // The comma inside a name is encoded: four recipients, no more.
    EXPECT_EQ(read, expected);
    EXPECT_STREQ(CKTApplication::MakeMailTo({}).GetString(), L"mailto:");
}

TEST(ReplaceAllTest, ReplacementsAreNotSearchedAgain) {
    struct Case {
        const wchar_t* text;
        const wchar_t* search;
        const wchar_t* replacement;
        const wchar_t* result;
    };
    // In the first case the replacement contains the search text, so searching it again would
    // never end. An empty search text changes nothing. In "aaa" the first two letters become "a"
    // and the third is left over, giving "aa"; a second look at the result would shrink it to "a".
    const Case cases[] = {
        {L"a&b&", L"&", L"&amp;", L"a&amp;b&amp;"},
        {L"a b  c", L" ", L"%20", L"a%20b%20%20c"},
        {L"abc", L"", L"x", L"abc"},
        {L"aaa", L"aa", L"a", L"aa"},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        ReplaceAll(text, c.search, c.replacement);
        EXPECT_STREQ(text.GetString(), c.result) << c.text;
    }
}

using QueueTest = ShellTest;

TEST_F(QueueTest, ACommandDuringAModalDialogRunsWhenItCloses) {
    const std::filesystem::path file = Folder() / "queued.pmk";
    {
        CKTDocument* document = NewWorkspace();
        ASSERT_TRUE(document->OnSaveDocument(CString(file.wstring().c_str())));
        // With no document left open, the one found active at the end can only come from the
        // queued command.
        app.m_pDocManager->CloseAllDocuments(FALSE);
    }
    auto& frame = dynamic_cast<CVNMainFrame&>(*app.m_pMainWnd);
    CVNDDECommandQueue& queue = frame.GetDDEQueue();
    const CString command = L"[open(\"" + CString(file.wstring().c_str()) + L"\")]";
    // A modal dialog disables its owner, so disabling the main window puts the queue in the same
    // position without a dialog.
    app.m_pMainWnd->EnableWindow(FALSE);
    // The command is accepted although it has only been queued.
    EXPECT_TRUE(frame.OnDDEExecute(command));
    EXPECT_EQ(queue.GetQueue().size(), 1u);
    // RunQueued returns how many commands it ran. Zero must also leave the command in the queue,
    // since the call after enabling the window expects to run it.
    EXPECT_EQ(queue.RunQueued(), 0) << "the dialog is still up";
    EXPECT_EQ(GetActiveKTDocument(), nullptr);
    app.m_pMainWnd->EnableWindow(TRUE);
    EXPECT_EQ(queue.RunQueued(), 1);
    RunPending();
    ASSERT_NE(GetActiveKTDocument(), nullptr);
    EXPECT_EQ(GetActiveKTDocument()->GetPathName(), CString(file.wstring().c_str()));
    EXPECT_TRUE(queue.GetQueue().empty());
}

} // namespace
