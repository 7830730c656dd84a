#include "common/Folder.h"
#include "common/Testing.h"
#include "support/ConfigMgmt.h"

namespace {

TEST(ConfigFile, SurvivesAFullDisk)
{
    const Folder folder;
    folder.write("conf", "A=1\n");
    std::filesystem::create_symlink("/dev/full", folder.path("conf.new"));

    ASSERT_FALSE(ConfigMgmt(folder.utf8("conf")).Save());
    EXPECT_EQ(folder.text("conf"), "A=1\n");
    EXPECT_FALSE(folder.has("conf.new"));
}

} // namespace
