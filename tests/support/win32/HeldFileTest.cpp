#include "SupportCore/win32/Api.h"
#include "common/Folder.h"
#include "common/Testing.h"
#include "support/ConfigMgmt.h"

namespace {

TEST(ConfigFile, IsPutBackWhenTheLastRenameFails)
{
    const Folder folder;
    folder.write("conf", "A=1\n");
    ConfigMgmt store(folder.utf8("conf"));
    store.setValue("A", "2");

    // As a virus scanner would hold it: it can be written, but not renamed.
    const os::Handle held(CreateFileW(folder.wide("conf.new").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, CREATE_NEW, 0, nullptr));
    EXPECT_FALSE(store.Save());
    EXPECT_THAT(folder.text("conf.new"), HasSubstr("2"));
    EXPECT_EQ(folder.text("conf"), "A=1\n");
}

} // namespace
