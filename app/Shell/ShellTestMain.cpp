// Copyright Orvo Studio authors.
// GoogleTest main of the shell's tests. Each test makes its own application
// object over its own task environment, as the start-up runner does; without
// a display of the caller's choosing Qt runs offscreen. Unless the command
// line names one, the run gets a data folder of its own, and a home folder
// of its own, so that the preference, session and archive files the tests
// write never touch the user's.

#include <cstdlib>

#include <gtest/gtest.h>

#include "base/at_exit.h"
#include "base/command_line.h"
#include "base/files/scoped_temp_dir.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    base::AtExitManager atExit;
    base::CommandLine::Init(argc, argv);
    base::ScopedTempDir dataDir;
    base::CommandLine* commandLine = base::CommandLine::ForCurrentProcess();
    if (!commandLine->HasSwitch("data-path") && dataDir.CreateUniqueTempDir()) {
        commandLine->AppendSwitchPath("data-path", dataDir.GetPath().Append("data"));
        setenv("HOME", dataDir.GetPath().Append("home").value().c_str(), /*overwrite=*/1);
    }
    // Death tests re-execute the binary, so that Qt's threads of earlier
    // tests cannot hold locks in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    return RUN_ALL_TESTS();
}
