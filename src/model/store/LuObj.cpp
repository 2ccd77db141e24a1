#include "model/store/LuObj.h"

#include "model/archive/LuArchive.h"
#include "toolbox/Cast.h"
#include "toolbox/Geometry.h"
#include "toolbox/StrConv.h"
#include "toolbox/WxFormat.h"

#include <cassert>
#include <cmath>
#include <cstring>

using lulib::cast::nearest_cast;

std::shared_ptr<ILuObj> CLuObj::SmartThis()
{
    return weak_from_this().lock();
}

std::shared_ptr<CLuObj> CLuObj::SetSelf(const std::shared_ptr<CLuObj>& self)
{
    // The shared pointer that owns the object already told enable_shared_from_this.
    assert(self.get() == this);
    return self;
}

void CLuObj::CopyMapsTo(CLuObj* target) const
{
    assert(target);
    if (!target || target == this)
        return;
    target->m_bytes = m_bytes;
    target->m_ints = m_ints;
    if (m_lists) {
        CopyPointList(&target->Points());
        CopyBezierPoints(&target->Beziers());
    } else if (target->m_lists) {
        target->m_lists->points.clear();
        target->m_lists->beziers.clear();
    }
}

void CLuObj::CopyMapsTo(const std::shared_ptr<CLuObj>& target) const
{
    CopyMapsTo(target.get());
}

void CLuObj::GetTags(std::set<int>* ids) const
{
    *ids = Tags();
}

void CLuObj::GetUITags(std::set<int>* ids) const
{
    GetTags(ids);
}

void CLuObj::CopyPorpertyFrom(const CTagBase& tag, const std::shared_ptr<CLuObj>& source)
{
    assert(source);
    if (!source || !IsDeclared(tag.Id()))
        return;
    switch (tag.GetValueType()) {
    case NPropId::vt_Text:
        if (const auto it = source->m_bytes.find(tag.Id()); it != source->m_bytes.end())
            m_bytes[tag.Id()] = it->second;
        break;
    case NPropId::vt_Double:
    case NPropId::vt_Int:
        if (const auto it = source->m_ints.find(tag.Id()); it != source->m_ints.end())
            m_ints[tag.Id()] = it->second;
        break;
    default:
        break;
    }
}

// Binary values.

void CLuObj::Set(const CTagBin& tag, const void* bytes, int length)
{
    if (!bytes || length < 0 || !IsDeclared(tag.Id()))
        return;
    m_bytes[tag.Id()].set(bytes, length);
}

void CLuObj::Set(const CTagBin& tag, const binary_t* value)
{
    if (!value || !IsDeclared(tag.Id()))
        return;
    m_bytes[tag.Id()] = *value;
}

void CLuObj::Take(const CTagBin& tag, binary_t&& value)
{
    if (IsDeclared(tag.Id()))
        m_bytes[tag.Id()] = std::move(value);
}

const CLuObjTypes::binary_t* CLuObj::Get(const CTagBin& tag) const
{
    if (!IsDeclared(tag.Id()))
        return nullptr;
    const auto it = m_bytes.find(tag.Id());
    return it == m_bytes.end() ? nullptr : &it->second;
}

// Texts: UTF-8 and four zero bytes; an empty or unconvertible text is an empty entry.

namespace {

// Whether every character of the text is one that UTF-8 holds. The toolkit's converter takes
// surrogates (U+D800 to U+DFFF, alone or paired) and codes beyond the last code point to and
// from byte sequences that are not UTF-8, and asserts on some of the latter.
bool HasUtf8Form(const wxString& text)
{
    for (const wxUniChar c : text) {
        const auto code = c.GetValue();
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

}  // namespace

void CLuObj::Set(const TTag<wxString>& tag, const wxString& text)
{
    if (!IsDeclared(tag.Id()))
        return;
    binary_t& entry = m_bytes[tag.Id()];
    if (!HasUtf8Form(text)) {
        entry = binary_t();
        return;
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const size_t length = utf8.length();
    if (length == 0 || length > size_t(0x7FFFFFF0)) {
        entry = binary_t();
        return;
    }
    entry.set(nullptr, static_cast<int>(length) + 4);
    std::memcpy(entry.data(), utf8.data(), length);
}

void CLuObj::Set(const TTag<wxString>& tag, const wchar_t* text)
{
    Set(tag, text ? wxString(text) : wxString());
}

wxString CLuObj::Get(const TTag<wxString>& tag) const
{
    if (IsDeclared(tag.Id())) {
        if (const auto it = m_bytes.find(tag.Id()); it != m_bytes.end()) {
            const binary_t& entry = it->second;
            if (entry.empty())
                return wxString();
            // Up to the first zero byte, and never past the block (a damaged file may have none).
            const auto* begin = reinterpret_cast<const char*>(entry.data());
            const void* zero = std::memchr(begin, 0, static_cast<size_t>(entry.size()));
            const size_t length = zero ? static_cast<const char*>(zero) - begin : static_cast<size_t>(entry.size());
            // Bytes that are not UTF-8 read as the empty text, those the converter lets through
            // (an encoded surrogate, a code beyond the last) as well as those it refuses.
            wxString text = wxString::FromUTF8(begin, length);
            return HasUtf8Form(text) ? text : wxString();
        }
    }
    return tag.DefaultValue();
}

// Doubles: clamped, then 16.16 fixed point.

int CLuObj::ToFixed(double value)
{
    const double scaled = value * 65536;
    const int n = nearest_cast<int>(scaled);
    // A fraction of 1/65536 or 65535/65536 is rounding noise of a whole number: drop it.
    const int fraction = ((n % 65536) + 65536) % 65536;
    if (fraction == 1)
        return nearest_cast<int>(scaled - 1);
    if (fraction == 65535)
        return nearest_cast<int>(scaled + 1);
    return n;
}

double CLuObj::ToHundredths(double coordinate)
{
    const double h = std::floor(std::fabs(coordinate) * 100 + 0.5);
    return coordinate < 0 ? -h : h;
}

void CLuObj::Set(const TTag<double>& tag, double value)
{
    if (!IsDeclared(tag.Id()))
        return;
    value = tag.NearestLegalValue(value);
    // A NaN has no fixed-point form (it would read back as -32768): keep the old value.
    if (std::isnan(value))
        return;
    m_ints[tag.Id()] = ToFixed(value);
}

double CLuObj::Get(const TTag<double>& tag) const
{
    if (IsDeclared(tag.Id())) {
        if (const auto it = m_ints.find(tag.Id()); it != m_ints.end())
            return FromFixed(it->second);
    }
    return tag.DefaultValue();
}

bool CLuObj::IsStored(const TTag<double>& tag) const
{
    return m_ints.count(tag.Id()) != 0;
}

void CLuObj::DeleteValue(const TTag<double>& tag)
{
    m_ints.erase(tag.Id());
}

// Ints and bools.

void CLuObj::Set(const TTag<int>& tag, int value)
{
    if (!IsDeclared(tag.Id()))
        return;
    m_ints[tag.Id()] = tag.NearestLegalValue(value);
}

int CLuObj::Get(const TTag<int>& tag) const
{
    if (IsDeclared(tag.Id())) {
        if (const auto it = m_ints.find(tag.Id()); it != m_ints.end())
            return it->second;
    }
    return tag.DefaultValue();
}

bool CLuObj::IsStored(const TTag<int>& tag) const
{
    return m_ints.count(tag.Id()) != 0;
}

void CLuObj::DeleteValue(const TTag<int>& tag)
{
    m_ints.erase(tag.Id());
}

void CLuObj::Set(const TTag<bool>& tag, bool value)
{
    if (!IsDeclared(tag.Id()))
        return;
    m_ints[tag.Id()] = value ? 1 : 0;
}

bool CLuObj::Get(const TTag<bool>& tag) const
{
    if (IsDeclared(tag.Id())) {
        if (const auto it = m_ints.find(tag.Id()); it != m_ints.end())
            return it->second != 0;
    }
    return tag.DefaultValue();
}

// Values as text. Every write goes through the typed Set, so classes that redirect an id see
// it, undeclared ids are ignored and ranges apply.

void CLuObj::SetByString(const CTagBase& tag, const wxString& text)
{
    switch (tag.GetValueType()) {
    case NPropId::vt_Text:
        if (auto* t = dynamic_cast<const TTag<wxString>*>(&tag))
            Set(*t, text);
        break;
    case NPropId::vt_Double:
        if (auto* t = dynamic_cast<const TTag<double>*>(&tag))
            Set(*t, luwx::StrToDouble(text));
        break;
    case NPropId::vt_Int:
        if (auto* t = dynamic_cast<const TTag<int>*>(&tag))
            Set(*t, luwx::StrToInt(text));
        break;
    case NPropId::vt_Bool:
        if (auto* t = dynamic_cast<const TTag<bool>*>(&tag))
            Set(*t, NPropId::lexcast<bool, wxString>(text));
        break;
    default:
        break;
    }
}

wxString CLuObj::GetAsString(const CTagBase& tag) const
{
    switch (tag.GetValueType()) {
    case NPropId::vt_Text:
        if (auto* t = dynamic_cast<const TTag<wxString>*>(&tag))
            return Get(*t);
        break;
    case NPropId::vt_Double:
        if (auto* t = dynamic_cast<const TTag<double>*>(&tag))
            return NPropId::lexcast_double_to_string(Get(*t));
        break;
    case NPropId::vt_Int:
        if (auto* t = dynamic_cast<const TTag<int>*>(&tag))
            return lulib::wx_format("%1%", Get(*t));
        break;
    case NPropId::vt_Bool:
        if (auto* t = dynamic_cast<const TTag<bool>*>(&tag))
            return Get(*t) ? "1" : "0";
        break;
    default:
        break;
    }
    return wxString();
}

namespace {

// One of the store's lists: written from the object's list (an empty one when it has none);
// read into a list of its own that takes the object's list's place when either holds
// something, so that objects without points make no lists.
template <class List, class Place>
void SerializeList(CLuArchive& ar, List* held, Place place)
{
    List list;
    if (ar.IsSaving()) {
        // clang-format off
        ar & (held ? *held : list);
        // clang-format on
        return;
    }
    // clang-format off
    ar & list;
    // clang-format on
    if (!list.empty() || held)
        place().swap(list);
}

}  // namespace

// The store's body: the byte map, the integer map, then the point list (in files after
// 0x9417F) and the Bézier list (in files after 0xA5DFF).
void CLuObj::Serialize(CLuArchive& ar)
{
    // clang-format off
    ar & m_bytes & m_ints;
    // clang-format on
    if (ar.GetVersion() > 0x0009417F)
        SerializeList(ar, m_lists ? &m_lists->points : nullptr, [this]() -> point_list_t& { return Points(); });
    if (ar.GetVersion() > 0x000A5DFF)
        SerializeList(ar, m_lists ? &m_lists->beziers : nullptr, [this]() -> bezier_list_t& { return Beziers(); });
}

CLuObjTypes::point_list_t& CLuObj::Points()
{
    if (!m_lists)
        m_lists = std::make_unique<SLists>();
    return m_lists->points;
}

CLuObjTypes::bezier_list_t& CLuObj::Beziers()
{
    if (!m_lists)
        m_lists = std::make_unique<SLists>();
    return m_lists->beziers;
}

// The point and Bézier lists, whose positions count from 1.

namespace {

// The element at a position, or end() when out of range.
template <class List>
auto AtPosition(List& list, int position)
{
    if (position < 1 || static_cast<size_t>(position) > list.size())
        return list.end();
    return list.begin() + (position - 1);
}

template <class List>
void EraseAt(List& list, int position)
{
    const auto at = AtPosition(list, position);
    if (at != list.end())
        list.erase(at);
}

template <class List>
typename List::value_type ElementAt(const List& list, int position)
{
    const auto at = AtPosition(list, position);
    return at == list.end() ? nullptr : *at;
}

// Replaces the target's content with new copies of the elements.
template <class List>
void CopyElements(const List& from, List* to)
{
    assert(to);
    if (!to)
        return;
    using Element = typename List::value_type::element_type;
    List copy;
    copy.reserve(from.size());
    for (const auto& e : from)
        copy.push_back(std::make_shared<Element>(*e));
    to->swap(copy);  // also right when the target is the source
}

}  // namespace

void CLuObj::SetPointInList(double x, double y, bool flag)
{
    Points().push_back(std::make_shared<ListPoint>(ToHundredths(x), ToHundredths(y), flag));
}

void CLuObj::InsertPointInList(double x, double y, int position, bool flag)
{
    if (!m_lists)
        return;
    const auto at = AtPosition(m_lists->points, position);
    if (at == m_lists->points.end())
        return;
    m_lists->points.insert(at, std::make_shared<ListPoint>(ToHundredths(x), ToHundredths(y), flag));
}

void CLuObj::ErasePointInList(int position)
{
    if (m_lists)
        EraseAt(m_lists->points, position);
}

std::shared_ptr<ListPoint> CLuObj::GetOnePointFromList(int position) const
{
    return m_lists ? ElementAt(m_lists->points, position) : nullptr;
}

CLuObjTypes::point_list_t* CLuObj::GetPointFromList()
{
    return !m_lists || m_lists->points.empty() ? nullptr : &m_lists->points;
}

void CLuObj::ClearPointInList()
{
    if (m_lists)
        m_lists->points.clear();
}

void CLuObj::CopyPointList(point_list_t* list) const
{
    if (m_lists)
        CopyElements(m_lists->points, list);
    else if (list)
        list->clear();
}

void CLuObj::ConvertListPoint(const luwx::geom::CPointF& point, ListPoint* target, bool flag)
{
    target->x = ToHundredths(point.x);
    target->y = ToHundredths(point.y);
    target->flag = flag;
}

namespace {

std::shared_ptr<BezierPoint> MakeNode(const luwx::geom::CPointF& p1, bool flag1, const luwx::geom::CPointF& p2,
                                      bool flag2, const luwx::geom::CPointF& p3, bool flag3, int code)
{
    auto node = std::make_shared<BezierPoint>();
    CLuObj::ConvertListPoint(p1, &node->p1, flag1);
    CLuObj::ConvertListPoint(p2, &node->p2, flag2);
    CLuObj::ConvertListPoint(p3, &node->p3, flag3);
    node->code = code;
    return node;
}

}  // namespace

void CLuObj::SetBezierPoints(const luwx::geom::CPointF& p1, bool flag1, const luwx::geom::CPointF& p2, bool flag2,
                             const luwx::geom::CPointF& p3, bool flag3, int code)
{
    Beziers().push_back(MakeNode(p1, flag1, p2, flag2, p3, flag3, code));
}

void CLuObj::InsertBezierPoint(const luwx::geom::CPointF& p1, bool flag1, const luwx::geom::CPointF& p2, bool flag2,
                               const luwx::geom::CPointF& p3, bool flag3, int position, int code)
{
    // Unlike the point list, one past the last node appends.
    const size_t count = m_lists ? m_lists->beziers.size() : 0;
    if (position < 1 || static_cast<size_t>(position) > count + 1)
        return;
    Beziers().insert(Beziers().begin() + (position - 1), MakeNode(p1, flag1, p2, flag2, p3, flag3, code));
}

void CLuObj::EraseBezierPoint(int position)
{
    if (m_lists)
        EraseAt(m_lists->beziers, position);
}

std::shared_ptr<BezierPoint> CLuObj::GetOneBezierPoint(int position) const
{
    return m_lists ? ElementAt(m_lists->beziers, position) : nullptr;
}

CLuObjTypes::bezier_list_t* CLuObj::GetBezierPoints()
{
    return !m_lists || m_lists->beziers.empty() ? nullptr : &m_lists->beziers;
}

void CLuObj::ClearBezierPoints()
{
    if (m_lists)
        m_lists->beziers.clear();
}

void CLuObj::CopyBezierPoints(bezier_list_t* list) const
{
    if (m_lists)
        CopyElements(m_lists->beziers, list);
    else if (list)
        list->clear();
}

// Copies.

void ILuCreateCopy::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    self()->CopyMapsTo(target);
}

std::shared_ptr<CLuObj> ILuCreateCopy::CreateCopy()
{
    std::shared_ptr<CLuObj> copy = self()->VNew();
    CreateCopyCore(copy);
    return copy;
}

std::shared_ptr<LuObjVector> LuCreateCopyV(const std::shared_ptr<LuObjVector>& objects)
{
    assert(objects);
    auto copies = std::make_shared<LuObjVector>();
    if (!objects)
        return copies;
    copies->reserve(objects->size());
    for (const auto& obj : *objects)
        copies->push_back(obj ? LuCreateCopy(obj) : nullptr);
    return copies;
}
