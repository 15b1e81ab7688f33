// What makes a file a program or a shortcut on this system, from its first bytes, mode and name.
#include "search/SystemKinds.h"
#include "support/ElfBuilder.h"
#include <QByteArray>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Only an ELF executable or shared object, or a "#!" script with an execute bit, is a program;
// the byte order of the ELF header is the file's own.
TEST(SystemKindsTest, ProgramHeads) {
    QByteArray bigShared = ElfBuilder::sharedObject({});
    bigShared[5] = 2;  // ELFDATA2MSB: e_type 3 written high byte first
    bigShared[16] = 0;
    bigShared[17] = 3;
    QByteArray relocatable = ElfBuilder::sharedObject({});
    relocatable[16] = 1;
    QByteArray core = ElfBuilder::sharedObject({});
    core[16] = 4;
    struct Case {
        const char* what;
        QByteArray head;
        unsigned int mode;
        bool program;
    };
    const Case cases[] = {
        {"executable", ElfBuilder::executable({}), 0755, true},
        {"shared object without an execute bit", ElfBuilder::sharedObject({}), 0644, true},
        {"big-endian shared object", bigShared, 0644, true},
        {"object file", relocatable, 0755, false},
        {"core dump", core, 0600, false},
        {"script", "#!/bin/sh\n", 0700, true},
        {"script run by its group only", "#!/bin/sh\n", 0610, true},
        {"script without an execute bit", "#!/bin/sh\n", 0644, false},
        {"data with an execute bit", "\xff\xd8\xff\xe0 picture", 0755, false},
        {"cut-off ELF header", ElfBuilder::executable({}).left(17), 0755, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemKinds::isProgramHead(c.head, c.mode), c.program) << c.what;
    EXPECT_TRUE(SystemKinds::mayBeProgram("libz.so", 0644));
    EXPECT_TRUE(SystemKinds::mayBeProgram("libz.so.1.2", 0644));
    EXPECT_TRUE(SystemKinds::mayBeProgram("tool", 0701));
    EXPECT_FALSE(SystemKinds::mayBeProgram("solar.txt", 0644));
    EXPECT_FALSE(SystemKinds::mayBeProgram("libz.sox", 0644));
}

TEST(SystemKindsTest, DesktopEntriesByName) {
    EXPECT_TRUE(SystemKinds::isDesktopEntry("firefox.desktop"));
    EXPECT_TRUE(SystemKinds::isDesktopEntry("Old.DESKTOP"));
    EXPECT_FALSE(SystemKinds::isDesktopEntry(".desktop"));
    EXPECT_FALSE(SystemKinds::isDesktopEntry("a.desktop~"));
    EXPECT_FALSE(SystemKinds::isDesktopEntry("desktop"));
}
