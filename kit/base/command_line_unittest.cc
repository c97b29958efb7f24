// Copyright Orvo Studio authors.
#include "base/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace base {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, ParsesSwitchFormsValuesAndArguments) {
  const struct {
    const char* name;
    Args argv;
    std::map<std::string, std::string, std::less<>> switches;
    Args args;
  } cases[] = {
      {"bare program", {"prog"}, {}, {}},
      {"double dash", {"prog", "--flag"}, {{"flag", ""}}, {}},
      {"single dash", {"prog", "-flag"}, {{"flag", ""}}, {}},
      {"value", {"prog", "--data-path=/tmp/x"}, {{"data-path", "/tmp/x"}}, {}},
      {"single dash value", {"prog", "-v=2"}, {{"v", "2"}}, {}},
      {"empty value", {"prog", "--name="}, {{"name", ""}}, {}},
      {"value with equals", {"prog", "--kv=a=b=c"}, {{"kv", "a=b=c"}}, {}},
      {"value with spaces", {"prog", "--title=two words"}, {{"title", "two words"}}, {}},
      {"case kept", {"prog", "--Mixed=1", "--mixed=2"}, {{"Mixed", "1"}, {"mixed", "2"}}, {}},
      {"last duplicate wins", {"prog", "--x=1", "--x=2", "--x"}, {{"x", ""}}, {}},
      {"interleaved", {"prog", "a", "--s", "b", "-t=1", "c"}, {{"s", ""}, {"t", "1"}},
       {"a", "b", "c"}},
      {"terminator", {"prog", "--s", "--", "--not-a-switch", "-x", "--"}, {{"s", ""}},
       {"--not-a-switch", "-x", "--"}},
      {"lone dashes", {"prog", "-", "x"}, {}, {"-", "x"}},
      {"nameless switch is an argument", {"prog", "--=v"}, {}, {"--=v"}},
      {"argument with spaces", {"prog", "file name.txt"}, {}, {"file name.txt"}},
  };
  for (const auto& c : cases) {
    const CommandLine cl(c.argv);
    EXPECT_EQ(cl.GetProgram().value(), "prog") << c.name;
    EXPECT_EQ(cl.GetSwitches(), c.switches) << c.name;
    EXPECT_EQ(cl.GetArgs(), c.args) << c.name;
    for (const auto& [name, value] : c.switches) {
      EXPECT_TRUE(cl.HasSwitch(name)) << c.name;
      EXPECT_EQ(cl.GetSwitchValueNative(name), value) << c.name;
    }
  }
}

TEST(CommandLineTest, ArgvListsSwitchesBeforeArguments) {
  const CommandLine cl(Args{"prog", "in.mp4", "--v=1", "-q", "--", "--x"});
  EXPECT_EQ(cl.argv(), (Args{"prog", "--v=1", "-q", "in.mp4", "--", "--x"}));
  EXPECT_EQ(cl.GetCommandLineString(), "prog --v=1 -q in.mp4 -- --x");
  EXPECT_EQ(cl.GetArgumentsString(), "in.mp4 -- --x");

  // Parsing argv() again gives the same line.
  const CommandLine reparsed(cl.argv());
  EXPECT_EQ(reparsed.GetSwitches(), cl.GetSwitches());
  EXPECT_EQ(reparsed.GetArgs(), cl.GetArgs());
}

TEST(CommandLineTest, AppendedSwitchesStayBeforeArgumentsAndLiteralArgumentsStayArguments) {
  CommandLine cl(FilePath("/usr/bin/tool"));
  cl.AppendArg("--looks-like-a-switch");
  cl.AppendSwitch("plain");
  cl.AppendSwitchASCII("key", "a value");
  cl.AppendSwitchPath("out", FilePath("/tmp/out dir"));
  cl.AppendSwitchNative("-single", "1");
  EXPECT_EQ(cl.argv(), (Args{"/usr/bin/tool", "--plain", "--key=a value", "--out=/tmp/out dir",
                             "-single=1", "--looks-like-a-switch"}));
  EXPECT_EQ(cl.GetSwitchValueASCII("key"), "a value");
  EXPECT_EQ(cl.GetSwitchValuePath("out"), FilePath("/tmp/out dir"));
  EXPECT_EQ(cl.GetSwitchValueASCII("single"), "1");
  EXPECT_EQ(cl.GetArgs(), Args{"--looks-like-a-switch"});
  EXPECT_FALSE(cl.HasSwitch("looks-like-a-switch"));
}

TEST(CommandLineTest, NonAsciiValuesAreOnlyAvailableNatively) {
  const CommandLine cl(Args{"prog", "--name=caf\xc3\xa9"});
  EXPECT_EQ(cl.GetSwitchValueASCII("name"), "");
  EXPECT_EQ(cl.GetSwitchValueNative("name"), "caf\xc3\xa9");
  EXPECT_EQ(cl.GetSwitchValueNative("absent"), "");
}

TEST(CommandLineTest, RemoveSwitchDropsEveryOccurrence) {
  CommandLine cl(Args{"prog", "--a=1", "-b", "--a=2", "--c", "arg"});
  cl.RemoveSwitch("a");
  EXPECT_FALSE(cl.HasSwitch("a"));
  EXPECT_EQ(cl.argv(), (Args{"prog", "-b", "--c", "arg"}));
  cl.RemoveSwitch("b");
  cl.RemoveSwitch("not-there");
  EXPECT_EQ(cl.argv(), (Args{"prog", "--c", "arg"}));
  cl.AppendSwitch("d");
  EXPECT_EQ(cl.argv(), (Args{"prog", "--c", "--d", "arg"}));
}

TEST(CommandLineTest, CopySwitchesFromCopiesOnlyTheListedOnesThatExist) {
  const CommandLine source(Args{"prog", "--v=2", "--data-path=/d", "--secret=s"});
  CommandLine target(CommandLine::NO_PROGRAM);
  const char* const kSwitches[] = {"v", "data-path", "missing"};
  target.CopySwitchesFrom(source, kSwitches);
  EXPECT_EQ(target.argv(), (Args{"", "--v=2", "--data-path=/d"}));
  EXPECT_FALSE(target.HasSwitch("secret"));
}

TEST(CommandLineTest, PrependWrapperSplitsOnWhitespaceOnly) {
  CommandLine cl(Args{"prog", "--s", "arg"});
  cl.PrependWrapper("  valgrind   --tool=memcheck  ");
  EXPECT_EQ(cl.argv(), (Args{"valgrind", "--tool=memcheck", "prog", "--s", "arg"}));
  EXPECT_EQ(cl.GetArgs(), Args{"arg"});
  cl.PrependWrapper("");
  EXPECT_EQ(cl.argv().size(), 5u);
  // Quotes and shell syntax are not interpreted.
  CommandLine quoted(Args{"prog"});
  quoted.PrependWrapper("sh -c 'rm x'");
  EXPECT_EQ(quoted.argv(), (Args{"sh", "-c", "'rm", "x'", "prog"}));
}

TEST(CommandLineTest, AppendArgumentsParsesTheOtherLine) {
  CommandLine cl(Args{"prog", "--a", "x"});
  const CommandLine other(Args{"other", "--b=1", "y", "--", "--z"});
  cl.AppendArguments(other, /*include_program=*/false);
  EXPECT_EQ(cl.argv(), (Args{"prog", "--a", "--b=1", "x", "y", "--", "--z"}));
  EXPECT_EQ(cl.GetArgs(), (Args{"x", "y", "--z"}));
}

TEST(CommandLineTest, TheProcessLineIsSetOnceUntilReset) {
  const char* const argv1[] = {"first", "--one"};
  const char* const argv2[] = {"second", "--two"};
  if (CommandLine::InitializedForCurrentProcess()) CommandLine::Reset();
  ASSERT_TRUE(CommandLine::Init(2, argv1));
  EXPECT_FALSE(CommandLine::Init(2, argv2));
  EXPECT_TRUE(CommandLine::ForCurrentProcess()->HasSwitch("one"));
  CommandLine::Reset();
  EXPECT_FALSE(CommandLine::InitializedForCurrentProcess());
  ASSERT_TRUE(CommandLine::Init(2, argv2));
  EXPECT_EQ(CommandLine::ForCurrentProcess()->GetProgram().value(), "second");
  CommandLine::Reset();
}

TEST(CommandLineDeathTest, ForCurrentProcessBeforeInitIsABug) {
  if (CommandLine::InitializedForCurrentProcess()) CommandLine::Reset();
  EXPECT_DEATH(CommandLine::ForCurrentProcess(), "before Init");
}

}  // namespace
}  // namespace base
