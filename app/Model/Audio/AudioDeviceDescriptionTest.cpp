// Copyright Orvo Studio authors.
#include "Model/Audio/AudioDeviceDescription.h"

#include <gtest/gtest.h>

namespace Orvo {
namespace {

AudioDeviceDescription Device(
    const char* name, const char* uniqueId, bool input, const char* groupId = "")
{
    return AudioDeviceDescription(media::AudioDeviceDescription(name, uniqueId, groupId), input);
}

TEST(AudioDeviceDescriptionTest, TheUserSeesDefaultEntriesByTheirRoleAndTheDeviceBehind)
{
    struct Case
    {
        const char* name;
        const char* uniqueId;
        bool input;
        const char* shown;
    };
    const Case cases[] = {
        { "USB Mic", "usb-1", true, "USB Mic" },
        { " - USB Mic", "default", true, "Default Input Device ( USB Mic )" },
        { " - Speakers", "default", false, "Default Output Device ( Speakers )" },
        { " - Headset", "communications", true, "Default Input Communications Device ( Headset )" },
        { " - Headset", "communications", false,
            "Default Output Communications Device ( Headset )" },
        // An empty unique id is the default device too.
        { "", "", false, "Default Output Device (  )" },
        // Only a leading " - " goes, and only once.
        { "Speakers", "default", false, "Default Output Device ( Speakers )" },
        { " -  - Speakers", "default", false, "Default Output Device (  - Speakers )" },
        // Ids that merely contain the words are ordinary devices.
        { " - Mic", "not-default", true, " - Mic" },
        { "Mic", "communications-2", true, "Mic" },
        // A name with argument markers stays as it is.
        { " - Mic %1 %2", "default", true, "Default Input Device ( Mic %1 %2 )" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Device(c.name, c.uniqueId, c.input).deviceName().toStdString(), c.shown);
    }
}

TEST(AudioDeviceDescriptionTest, EquivalenceIgnoresNamesButNotDirection)
{
    const AudioDeviceDescription mic = Device("Mic", "usb-1", true, "group-a");
    const AudioDeviceDescription renamed = Device("Mic (2)", "usb-1", true, "group-b");
    const AudioDeviceDescription output = Device("Mic", "usb-1", false, "group-a");

    EXPECT_TRUE(mic.isEquivalentConfiguration(renamed));
    EXPECT_FALSE(mic == renamed);
    EXPECT_FALSE(mic.isEquivalentConfiguration(output));
    EXPECT_FALSE(mic == output);
    EXPECT_TRUE(mic == Device("Mic", "usb-1", true, "group-a"));
    // The platform's own flags take no part in either comparison.
    const AudioDeviceDescription flagged(
        media::AudioDeviceDescription("Mic", "usb-1", "group-a", true, true), true);
    EXPECT_TRUE(mic == flagged);
}

TEST(AudioDeviceDescriptionTest, DefaultsAndTheTestDevice)
{
    const AudioDeviceDescription empty;
    EXPECT_TRUE(empty.isInputDevice());
    EXPECT_TRUE(empty.isDefaultDevice());
    EXPECT_FALSE(empty.isCommunicationsDevice());

    const AudioDeviceDescription test = AudioDeviceDescription::GetTestInputDeviceDescription();
    EXPECT_EQ(test.uniqueId(), "OrvoStudioTestDevice");
    EXPECT_TRUE(test.isInputDevice());
    EXPECT_FALSE(test.isDefaultDevice());
    EXPECT_EQ(test.deviceName(), "OrvoStudioTestDevice");
}

} // namespace
} // namespace Orvo
