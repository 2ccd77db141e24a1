// The base object of the 3D engine: flag bits added and removed, and copies that take the flags
// but not the name.

#include "render3d/LU3DObject.h"
#include "render3d/LU3DWorld.h"

#include <gtest/gtest.h>

TEST(LU3DObject, FlagsAddAndRemoveBits)
{
    wxLU3DObject o;
    EXPECT_EQ(o.GetFlag(), 0u);
    o.AddFlag(0x100);
    o.AddFlag(0x02000000);
    EXPECT_EQ(o.GetFlag(), 0x02000100u);
    o.RemoveFlag(0x100 | 0x400);
    EXPECT_EQ(o.GetFlag(), 0x02000000u);
    o.SetFlag(0xFFFFFFFF);
    EXPECT_EQ(o.GetFlag(), 0xFFFFFFFFu);
}

// A name belongs to one object: copies start without one, assignment keeps the target's.
TEST(LU3DObject, CopiesTakeTheFlagsButNotTheName)
{
    wxLU3DObject source;
    source.SetFlag(0x600);
    source.SetName(L"camera");
    EXPECT_EQ(source.GetName(), "camera");

    const wxLU3DObject copied(source);
    EXPECT_EQ(copied.GetFlag(), 0x600u);
    EXPECT_TRUE(copied.GetName().empty());
    EXPECT_TRUE(source.Copy()->GetName().empty());
    EXPECT_EQ(source.Copy()->GetFlag(), 0x600u);

    wxLU3DObject assigned;
    assigned.SetName(wxString("kept"));
    assigned = source;
    EXPECT_EQ(assigned.GetFlag(), 0x600u);
    EXPECT_EQ(assigned.GetName(), "kept");

    assigned.SetName(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(assigned.GetName().empty());

    wxLU3DWorld world;
    world.SetFlag(5);
    const wxLU3DObject& asObject = world;
    const std::unique_ptr<wxLU3DObject> worldCopy = asObject.Copy();
    EXPECT_NE(dynamic_cast<wxLU3DWorld*>(worldCopy.get()), nullptr);
    EXPECT_EQ(worldCopy->GetFlag(), 5u);
}
