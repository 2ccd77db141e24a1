#include "commands/ChangeProperties.h"

#include "model/store/LuObj.h"
#include "toolbox/StrConv.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

using NPropId::TTag;

namespace NLuCommand {

namespace {

// Calls f with the property's typed tag, trying bool, double, int and text in that order;
// false, without calling f, for an id without a tag and for a binary property.
template <class F>
bool WithTypedTag(int id, F&& f)
{
    const NPropId::CTagBase* tag = NPropId::TagFromId(id);
    if (const auto* t = dynamic_cast<const TTag<bool>*>(tag))
        return f(*t);
    if (const auto* t = dynamic_cast<const TTag<double>*>(tag))
        return f(*t);
    if (const auto* t = dynamic_cast<const TTag<int>*>(tag))
        return f(*t);
    if (const auto* t = dynamic_cast<const TTag<wxString>*>(tag))
        return f(*t);
    return false;
}

template <class T>
T FromText(const wxString& text)
{
    if constexpr (std::is_same_v<T, bool>)
        return NPropId::lexcast<bool, wxString>(text);
    else if constexpr (std::is_same_v<T, double>)
        return luwx::StrToDouble(text);
    else if constexpr (std::is_same_v<T, int>)
        return luwx::StrToInt(text);
    else
        return text;
}

bool Takes(const ILuObj& object, int id)
{
    const auto* store = dynamic_cast<const CLuObj*>(&object);
    return store && store->IsDeclared(id);
}

template <class T>
CChangeProperties::TSaved<T> Save(const ILuObj& object, const TTag<T>& tag)
{
    const auto* store = dynamic_cast<const CLuObj*>(&object);
    return {object.Get(tag), store && store->HasStoredValue(tag.Id())};
}

// Sets the saved value back through the object's own setter, and forgets it again when it
// was not stored, so that the object holds what it held. A class that reads an unstored
// value from elsewhere (an older form of the same setting) keeps the value set instead.
template <class T>
void Restore(ILuObj& object, const TTag<T>& tag, const CChangeProperties::TSaved<T>& saved)
{
    object.Set(tag, saved.value);
    auto* store = dynamic_cast<CLuObj*>(&object);
    if (saved.stored || !store)
        return;
    store->ForgetValue(tag.Id());
    if (!(object.Get(tag) == saved.value))
        object.Set(tag, saved.value);
}

// The line takes the length and its size scales by new length / old length. The length is
// already within its range; the sizes are brought into theirs by their setters.
void SetLineLength(ILuObj& line, double length)
{
    const double factor = length / line.Get(NPropId::ip_StrLineLength);
    line.Set(NPropId::ip_SizeF_X, line.Get(NPropId::ip_SizeF_X) * factor);
    line.Set(NPropId::ip_SizeF_Y, line.Get(NPropId::ip_SizeF_Y) * factor);
    line.Set(NPropId::ip_StrLineLength, length);
}

}  // namespace

CChangeProperties::CChangeProperties(CQuilloDocument* document, std::shared_ptr<ILuObj> objToSelect,
                                     std::shared_ptr<LuObjSet> targets, int propertyId, const wxString& value,
                                     bool selectAtFirstDo)
    : CCommandBase(document, kCmdId),
      m_targets(targets ? std::move(targets) : std::make_shared<LuObjSet>()),
      m_propertyId(propertyId),
      m_objToSelect(std::move(objToSelect)),
      m_value(value),
      m_selectionDone(selectAtFirstDo)
{
}

bool CChangeProperties::IsAlmostSame(double a, double b)
{
    const double larger = std::max(std::fabs(a), std::fabs(b));
    return larger == 0 || std::fabs(a / larger - b / larger) < 1e-5;
}

bool CChangeProperties::IsLineLength() const
{
    return m_propertyId == NPropId::ip_StrLineLength.Id();
}

bool CChangeProperties::SomethingToDo() const
{
    return WithTypedTag(m_propertyId, [this](const auto& tag) {
        using T = std::decay_t<decltype(tag.DefaultValue())>;
        T value = FromText<T>(m_value);
        if constexpr (std::is_same_v<T, double>) {
            if (IsLineLength()) {
                if (value <= 0)
                    return false;
                value = tag.NearestLegalValue(value);
            }
        }
        return std::any_of(m_targets->begin(), m_targets->end(),
                           [&](const auto& target) { return !IsAlmostSame(target->Get(tag), value); });
    });
}

template <class T>
bool CChangeProperties::Apply(const TTag<T>& tag)
{
    T value = FromText<T>(m_value);
    bool lineLength = false;
    if constexpr (std::is_same_v<T, double>) {
        lineLength = IsLineLength();
        if (lineLength)
            value = value > 0 ? tag.NearestLegalValue(value) : 0;
    }
    auto& saved = Saved<T>();
    saved.clear();
    m_savedSizes.clear();
    for (const auto& target : *m_targets) {
        saved.push_back(Save(*target, tag));
        if (lineLength)
            m_savedSizes.emplace_back(Save(*target, NPropId::ip_SizeF_X), Save(*target, NPropId::ip_SizeF_Y));
        if (IsAlmostSame(saved.back().value, value))
            continue;
        if constexpr (std::is_same_v<T, double>) {
            if (lineLength) {
                if (value > 0 && Takes(*target, tag.Id()))
                    SetLineLength(*target, value);
                continue;
            }
        }
        target->Set(tag, value);
    }
    return true;
}

template <class T>
bool CChangeProperties::Revert(const TTag<T>& tag)
{
    const auto& saved = Saved<T>();
    if (saved.size() != m_targets->size())
        return false;
    size_t i = 0;
    for (const auto& target : *m_targets) {
        if (IsLineLength()) {
            Restore(*target, NPropId::ip_SizeF_X, m_savedSizes[i].first);
            Restore(*target, NPropId::ip_SizeF_Y, m_savedSizes[i].second);
        }
        Restore(*target, tag, saved[i]);
        ++i;
    }
    return true;
}

bool CChangeProperties::DoCore()
{
    return WithTypedTag(m_propertyId, [this](const auto& tag) { return Apply(tag); });
}

bool CChangeProperties::UndoCore()
{
    return WithTypedTag(m_propertyId, [this](const auto& tag) { return Revert(tag); });
}

std::shared_ptr<ILuObj> CChangeProperties::ObjToSelect(bool done)
{
    if (!m_selectionDone && done) {
        m_selectionDone = true;
        return nullptr;
    }
    return m_targets->size() == 1 ? *m_targets->begin() : m_objToSelect;
}

bool CChangeProperties::ShouldPropertyPaneRebuild(bool) const
{
    return m_propertyId == NPropId::ip_AutomaticLifeTime.Id();
}

bool CChangeProperties::MayShowMoreLetters() const
{
    using namespace NPropId;
    for (const int look : {ip_LetterCharCode.Id(), ip_LetterFontName.Id(), ip_LetterFontStyle.Id(),
                           ip_LetterFontHeight.Id(), ip_ForeColor.Id(), ip_Alpha.Id()})
        if (m_propertyId == look)
            return true;
    return false;
}

}  // namespace NLuCommand
