// The lists of script units, deform units and variables that items, pages, the document root
// and library symbols own: index rules, copies, archiving behind the version gates, and the
// three element classes themselves.

#include "model/units/LuDeformUnit.h"
#include "model/units/LuScriptUnit.h"
#include "model/owners/LuVariable.h"

#include "ArchiveBytes.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"

#include <gtest/gtest.h>

using namespace NPropId;
using quillo_test::CBytes;
using quillo_test::CTopObj;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::WriteArchive;

namespace {

// An owner of all three lists; with lists false it has no containers at all.
class COwner : public lulib::inherit<CLuObj, ILuScriptUnitOwner, ILuDeformUnitOwner, ILuVariableOwner> {
public:
    // With lists false the three pointers stay null, so the getters below return null and every
    // list call has to cope with that.
    explicit COwner(bool lists = true)
    {
        if (lists) {
            m_scripts = std::make_shared<LuScriptUnitVector>();
            m_deforms = std::make_shared<LuDeformUnitVector>();
            m_variables = std::make_shared<LuVariableVector>();
        }
    }
    // The object is handed its own shared pointer only after make_shared has returned, because
    // inside the constructor no shared pointer to it exists yet.
    static std::shared_ptr<COwner> New(bool lists = true)
    {
        auto owner = std::make_shared<COwner>(lists);
        owner->SetSelf(owner);
        return owner;
    }

    // The tests archive only the lists and not the owner itself, so this id is not written to any
    // of the byte strings compared here.
    int GetTypeId() const override { return 0; }
    // The lists flag is not carried over: an owner made this way has all three containers, even
    // when it comes from a bare one.
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    const std::set<int>& Tags() const override { return NDeclaredTags::None(); }
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

    // The raw pointer stays owned by the member and is null for a bare owner. Being non-const, it
    // lets callers change the list even through a const owner.
    LuScriptUnitVector* GetScriptUnitVector() const override { return m_scripts.get(); }
    LuDeformUnitVector* GetDeformUnitVector() const override { return m_deforms.get(); }
    LuVariableVector* GetVariableVector() const override { return m_variables.get(); }

private:
    std::shared_ptr<LuScriptUnitVector> m_scripts;
    std::shared_ptr<LuDeformUnitVector> m_deforms;
    std::shared_ptr<LuVariableVector> m_variables;
};

// Each list through its owner interface, so that one set of tests covers all three.
struct SScriptList {
    using Element = CLuScriptUnit;
    // Archives up to and including this version have no script list; the first with one is
    // 0x63300. The version test below reads one archive on each side of that step.
    static constexpr int kLastVersionWithout = 0x632FF;
    static int Count(const COwner& o) { return o.GetScriptUnitCount(); }
    static std::shared_ptr<Element> At(const COwner& o, int i) { return o.GetScriptUnitAt(i); }
    static void Insert(COwner& o, int i, const std::shared_ptr<Element>& e) { o.InsertScriptUnitAt(i, e); }
    static void Remove(COwner& o, int i) { o.RemoveScriptUnitAt(i); }
    static void RemoveAll(COwner& o) { o.RemoveAllScriptUnits(); }
    static void CopyTo(const COwner& o, const std::shared_ptr<CLuObj>& to) { o.CopyScriptUnitsTo(to); }
    static void Serialize(COwner& o, CLuArchive& ar) { o.SerializeScriptUnits(ar); }
    // Something to tell elements apart by, where the class stores anything.
    static void Mark(Element& e, int n) { e.Set(ip_ScriptParamI, n); }
    // Reads back the number Mark stored, so a copy can be matched with its source although the two
    // are different objects.
    static int MarkOf(const Element& e) { return e.Get(ip_ScriptParamI); }
};

// With nothing to mark, each MarkOf comparison for this list is 0 against 0. Order and identity
// then rest on the pointer comparisons and the counts.
struct SDeformList {
    using Element = CLuDeformUnit;
    // This gate lies later than the other two: an archive of version 0x64000, for example, has
    // script units and variables but no deform units yet.
    static constexpr int kLastVersionWithout = 0x64BFF;
    static int Count(const COwner& o) { return o.GetDeformUnitCount(); }
    static std::shared_ptr<Element> At(const COwner& o, int i) { return o.GetDeformUnitAt(i); }
    static void Insert(COwner& o, int i, const std::shared_ptr<Element>& e) { o.InsertDeformUnitAt(i, e); }
    static void Remove(COwner& o, int i) { o.RemoveDeformUnitAt(i); }
    static void RemoveAll(COwner& o) { o.RemoveAllDeformUnits(); }
    static void CopyTo(const COwner& o, const std::shared_ptr<CLuObj>& to) { o.CopyDeformUnitsTo(to); }
    static void Serialize(COwner& o, CLuArchive& ar) { o.SerializeDeformUnits(ar); }
    static void Mark(Element&, int) {}  // a deform unit stores nothing
    static int MarkOf(const Element&) { return 0; }
};

struct SVariableList {
    using Element = CLuVariable;
    static constexpr int kLastVersionWithout = 0x632FF;
    static int Count(const COwner& o) { return o.GetVariableCount(); }
    static std::shared_ptr<Element> At(const COwner& o, int i) { return o.GetVariableAt(i); }
    static void Insert(COwner& o, int i, const std::shared_ptr<Element>& e) { o.InsertVariableAt(i, e); }
    static void Remove(COwner& o, int i) { o.RemoveVariableAt(i); }
    static void RemoveAll(COwner& o) { o.RemoveAllVariables(); }
    static void CopyTo(const COwner& o, const std::shared_ptr<CLuObj>& to) { o.CopyVariablesTo(to); }
    static void Serialize(COwner& o, CLuArchive& ar) { o.SerializeVariables(ar); }
    static void Mark(Element& e, int n) { e.Set(ip_VariableId, n); }
    static int MarkOf(const Element& e) { return e.Get(ip_VariableId); }
};

// L is one of the three list structs above. The tests reach the owner's list calls only through
// it, so a further list needs just another such struct and an entry in Lists.
template <class L>
class LuOwnedList : public testing::Test {
protected:
    using Element = typename L::Element;

    // Tests call this as this->Marked, because the fixture is a base class that depends on
    // TypeParam and its members are not found by plain name.
    static std::shared_ptr<Element> Marked(int n)
    {
        auto e = Element::New();
        L::Mark(*e, n);
        return e;
    }
};

using Lists = testing::Types<SScriptList, SDeformList, SVariableList>;
// Each TYPED_TEST below runs once per struct in Lists, so a failure in one list is reported apart
// from the others.
TYPED_TEST_SUITE(LuOwnedList, Lists);

}  // namespace

TYPED_TEST(LuOwnedList, InsertGetAndRemoveKeepToTheIndices)
{
    using L = TypeParam;
    auto owner = COwner::New();
    const auto a = this->Marked(1), b = this->Marked(2), c = this->Marked(3);
    L::Insert(*owner, 0, b);
    L::Insert(*owner, 1, c);                 // the count appends
    L::Insert(*owner, 0, a);                 // before the first
    // The list is a, b, c by now, so index 3 would still append and 4 is the first index refused.
    // The insert is dropped rather than moved to the end.
    L::Insert(*owner, 4, this->Marked(9));   // past the count: nothing
    L::Insert(*owner, -1, this->Marked(9));  // nothing
    L::Insert(*owner, 0, nullptr);           // a list holds no empty pointer
    ASSERT_EQ(L::Count(*owner), 3);
    EXPECT_EQ(L::At(*owner, 0), a);
    EXPECT_EQ(L::At(*owner, 1), b);
    EXPECT_EQ(L::At(*owner, 2), c);
    EXPECT_EQ(L::At(*owner, 3), nullptr);
    EXPECT_EQ(L::At(*owner, -1), nullptr);

    L::Remove(*owner, 3);
    L::Remove(*owner, -1);
    EXPECT_EQ(L::Count(*owner), 3);
    // Removing b from the middle moves c down from index 2 to 1, which the check after the count
    // confirms. The two calls before it were out of range and changed nothing.
    L::Remove(*owner, 1);
    ASSERT_EQ(L::Count(*owner), 2);
    EXPECT_EQ(L::At(*owner, 1), c);
    L::RemoveAll(*owner);
    EXPECT_EQ(L::Count(*owner), 0);
}

TYPED_TEST(LuOwnedList, CopiesAreAppendedInOrderToAnotherOwner)
{
    using L = TypeParam;
    auto owner = COwner::New();
    L::Insert(*owner, 0, this->Marked(1));
    L::Insert(*owner, 1, this->Marked(2));
    auto target = COwner::New();
    const auto kept = this->Marked(7);
    L::Insert(*target, 0, kept);

    // The target goes from 7 to 7, 1, 2, so the copy of source element i sits at i + 1.
    L::CopyTo(*owner, target);
    ASSERT_EQ(L::Count(*target), 3);
    EXPECT_EQ(L::At(*target, 0), kept);  // the target's list is not cleared
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto copy = L::At(*target, i + 1);
        // The copy has to be a new object. If the pointer were shared, a change made through one
        // owner would show up in the other.
        EXPECT_NE(copy, L::At(*owner, i));
        EXPECT_EQ(L::MarkOf(*copy), L::MarkOf(*L::At(*owner, i)));
        EXPECT_NE(std::dynamic_pointer_cast<typename L::Element>(copy), nullptr);
    }

    // Onto itself: each element once more.
    L::CopyTo(*owner, owner);
    // Source and target are the same list here, so copying must stop at the elements present at
    // the start. The marks go from 1, 2 to 1, 2, 1, 2, which is why index 3 matches index 1.
    ASSERT_EQ(L::Count(*owner), 4);
    EXPECT_EQ(L::MarkOf(*L::At(*owner, 3)), L::MarkOf(*L::At(*owner, 1)));

    // Onto an object that owns no such list, or one without a container: nothing.
    L::CopyTo(*owner, CLuVariable::New());
    auto bare = COwner::New(false);
    L::CopyTo(*owner, bare);
    EXPECT_EQ(L::Count(*bare), 0);
}

TYPED_TEST(LuOwnedList, OwnerWithoutAContainerCountsNothingAndTakesNothing)
{
    using L = TypeParam;
    auto bare = COwner::New(false);
    // None of these three calls has a result to check. They pass by returning normally with a null
    // container, and the count and lookup after them show an empty list.
    L::Insert(*bare, 0, this->Marked(1));
    L::Remove(*bare, 0);
    L::RemoveAll(*bare);
    EXPECT_EQ(L::Count(*bare), 0);
    EXPECT_EQ(L::At(*bare, 0), nullptr);

    // It writes an empty list, and drops the elements it reads.
    CTopObj writer([&](CLuArchive& ar) { L::Serialize(*bare, ar); });
    // The count of 0 is written even without a container, so that a reader finds the field it
    // expects and stays in step with what follows.
    EXPECT_EQ(WriteArchive(writer), CBytes().Int(CLuArchive::kCurrentVersion).Int(0).Str());

    auto full = COwner::New();
    L::Insert(*full, 0, this->Marked(1));
    CTopObj fullWriter([&](CLuArchive& ar) { L::Serialize(*full, ar); });
    const std::string bytes = WriteArchive(fullWriter);
    // Starts at a value other than 0, so that the 0 checked below must have been set by the read.
    size_t rest = 99;
    CTopObj reader([&](CLuArchive& ar) { L::Serialize(*bare, ar); });
    ASSERT_EQ(ReadFailure(bytes, reader, &rest), kNoFailure);
    // No bytes left over means the element was read in full although the bare owner had nowhere to
    // put it. Skipping it unread would leave the archive out of step.
    EXPECT_EQ(rest, 0u);
    EXPECT_EQ(L::Count(*bare), 0);
}

// The list as the last version without it and the first with it: count 1, a new object of
// the element's class with an empty store (of that version: byte and integer maps only).
TYPED_TEST(LuOwnedList, ReadOnlyFromTheVersionThatHasIt)
{
    using L = TypeParam;
    // Runs the last version without the list and the first with it, for script units 0x632FF and
    // 0x63300. A gate that is off by one fails in one of the two passes.
    for (const int version : {L::kLastVersionWithout, L::kLastVersionWithout + 1}) {
        SCOPED_TRACE(testing::Message() << std::hex << version);
        const bool present = version > L::kLastVersionWithout;
        CBytes bytes;
        bytes.Int(version);
        // In the older version nothing stands between the version number and the sentinel, so a
        // read that ignored the gate would take the sentinel for the list's count.
        if (present)
            bytes.Int(1).Int(0x1000).Int(L::Element::TypeId).Int(0).Int(0);
        // Follows the list directly. If the list read too many or too few bytes, the number read
        // back would not be this one or the read would fail.
        bytes.Int(0x5EA1);

        auto owner = COwner::New();
        const auto old = this->Marked(4);
        // The element put in beforehand tells the two outcomes apart. An absent list leaves it in
        // place, while a list that is read replaces it instead of being appended, so the count is
        // 1 both times.
        L::Insert(*owner, 0, old);
        int sentinel = 0;
        CTopObj top([&](CLuArchive& ar) {
            L::Serialize(*owner, ar);
            ar >> sentinel;
        });
        ASSERT_EQ(ReadFailure(bytes, top), kNoFailure);
        EXPECT_EQ(sentinel, 0x5EA1);
        ASSERT_EQ(L::Count(*owner), 1);
        EXPECT_EQ(L::At(*owner, 0) == old, !present);
    }
}

TYPED_TEST(LuOwnedList, ElementsOfAnotherClassFailTheRead)
{
    using L = TypeParam;
    // One object of the list's own class, then a null object (type id 13679).
    const auto bytes = CBytes()
                           .Int(CLuArchive::kCurrentVersion)
                           .Int(2)
                           .Int(0x1000)
                           .Int(L::Element::TypeId)
                           .EmptyStore()
                           .Int(0x1001)
                           .Int(13679)
                           .EmptyStore();
    auto owner = COwner::New();
    CTopObj top([&](CLuArchive& ar) { L::Serialize(*owner, ar); });
    // The first object is valid, so the failure comes from the second. An entry of the wrong class
    // stops the read with an error instead of being skipped or stored as an empty pointer.
    EXPECT_EQ(ReadFailure(bytes, top), CLuArchive::fa_WrongClass);
}

TEST(LuOwnedElements, StoredClassesAndTheirIds)
{
    struct Case {
        int typeId;
        // Held as a pointer because the test compares addresses: Tags() must return the shared set
        // itself, not an equal one.
        const std::set<int>* tags;
    };
    // The ids are spelled out instead of taken from the classes, so a changed class constant fails
    // here. Archives store these numbers, and a changed one would no longer match existing data.
    const Case cases[] = {
        {0x4660, &NDeclaredTags::ScriptUnit()},
        {0x3820, &NDeclaredTags::Variable()},
        {0x6BF3, &NDeclaredTags::None()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeId);
        const auto obj = CreateNewLuObj(c.typeId);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetTypeId(), c.typeId);
        EXPECT_EQ(&obj->Tags(), c.tags);
        // VNew is called through the base pointer and still has to make an object of the same
        // class.
        EXPECT_EQ(obj->VNew()->GetTypeId(), c.typeId);
    }
}

TEST(LuOwnedElements, VariableValuesAndTheirRange)
{
    auto variable = CLuVariable::New();
    EXPECT_EQ(variable->Get(ip_VariableName), "");
    EXPECT_EQ(variable->Get(ip_VariableDefaultValue), 0.0);
    EXPECT_EQ(variable->Get(ip_VariableId), 0);

    struct Case {
        double set, reads;
    };
    // Values outside -32768 to 32767 are held at the nearer limit, so 40000 reads as 32767, while
    // fractions inside the range are kept. The last case leaves 12.25 in the variable, which the
    // copy check at the end relies on.
    for (const Case c : {Case{40000, 32767}, Case{-1.5, -1.5}, Case{-40000, -32768}, Case{12.25, 12.25}}) {
        variable->Set(ip_VariableDefaultValue, c.set);
        EXPECT_EQ(variable->Get(ip_VariableDefaultValue), c.reads) << c.set;
    }

    variable->Set(ip_VariableName, "score");
    variable->Set(ip_VariableId, 3);
    const auto copy = LuCreateCopy(variable);
    EXPECT_EQ(copy->Get(ip_VariableName), "score");
    EXPECT_EQ(copy->Get(ip_VariableId), 3);
    EXPECT_EQ(copy->Get(ip_VariableDefaultValue), 12.25);
}

TEST(LuOwnedElements, DeformUnitStoresNothing)
{
    auto unit = CLuDeformUnit::New();
    unit->Set(ip_DeformType, 3);
    unit->Set(ip_Title, "bend");
    // Setting is silently ignored, so reading gives the type's default, 0 or an empty string, and
    // not the 3 and "bend" set above.
    EXPECT_EQ(unit->Get(ip_DeformType), 0);
    EXPECT_EQ(unit->Get(ip_Title), "");
    // Looks at the stores directly, as Get alone could not tell a value that was dropped from one
    // that is stored but not returned.
    EXPECT_TRUE(unit->GetIntMap().empty());
    EXPECT_TRUE(unit->GetByteMap().empty());
}
