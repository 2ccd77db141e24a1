#include "commands/DeleteTLItem.h"

#include "commands/GenericCommands.h"
#include "model/items/LuGeometryItem.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuSfxUnit.h"

namespace NLuCommand {

namespace {

enum EKind { kMotion = 0, kAlpha = 1, kEffect = 2 };

// Takes the object at the entry's index out of its parent, buried.
template <class Owner, class Getter, class Remover>
void TRemoveSomething(const CDeleteTLItem::SUnit& entry, Getter getter, Remover remover)
{
    auto* owner = dynamic_cast<Owner*>(entry.parent.get());
    if (!owner)
        return;
    if (const auto object = std::invoke(getter, *owner, entry.index))
        static_cast<ILuObj&>(*object).Bury();
    std::invoke(remover, *owner, entry.index);
}

// Puts the object back at the entry's index, revived.
template <class Owner, class Object, class Inserter>
void TAddSomething(const std::shared_ptr<Object>& object, const CDeleteTLItem::SUnit& entry, Inserter inserter)
{
    auto* owner = dynamic_cast<Owner*>(entry.parent.get());
    if (!owner || !object)
        return;
    std::invoke(inserter, *owner, entry.index, object);
    static_cast<ILuObj&>(*object).Revive();
}

template <class T>
std::shared_ptr<T> As(const std::shared_ptr<CLuObj>& object)
{
    return std::dynamic_pointer_cast<T>(object);
}

}  // namespace

CDeleteTLItem::CDeleteTLItem(CQuilloDocument* document, const std::shared_ptr<ILuItemOwner>& owner,
                             const RowPathSet& paths)
    : CCommandBase(document, kCmdId), m_owner(AsLuObj(owner))
{
    const auto parent = std::dynamic_pointer_cast<CLuObj>(m_owner);
    if (!owner || !parent)
        return;
    for (const auto& path : paths) {
        if (path.size() == 1) {
            if (auto item = owner->GetItemAt(path[0]))
                m_units.push_back(SUnit{parent, std::move(item), path[0]});
            continue;
        }
        if (path.size() != 3 || paths.count(RowPath{path[0]}))
            continue;
        const auto item = owner->GetItemAt(path[0]);
        std::shared_ptr<CLuObj> unit;
        if (path[1] == kMotion) {
            if (const auto geometry = std::dynamic_pointer_cast<CLuGeometryItem>(item))
                unit = geometry->GetMoveUnitAt(path[2]);
        } else if (path[1] == kAlpha) {
            if (const auto withAlpha = std::dynamic_pointer_cast<CLuGeometryItemWithAlpha>(item))
                unit = withAlpha->GetAlphaUnitAt(path[2]);
        } else if (path[1] == kEffect) {
            if (const auto geometry = std::dynamic_pointer_cast<CLuGeometryItem>(item))
                unit = geometry->GetSfxUnitAt(path[2]);
        }
        if (unit)
            m_units.push_back(SUnit{item, std::move(unit), path[2]});
    }
}

bool CDeleteTLItem::DoCore()
{
    for (auto it = m_units.rbegin(); it != m_units.rend(); ++it) {
        const SUnit& entry = *it;
        if (As<CLuItem>(entry.object)) {
            TRemoveSomething<ILuItemOwner>(entry, &ILuItemOwner::GetItemAt, &ILuItemOwner::RemoveItemAt);
            InvalidateImageIcon(m_owner);
        } else if (As<CLuMoveUnit>(entry.object)) {
            TRemoveSomething<ILuMoveUnitOwner>(entry, &ILuMoveUnitOwner::GetMoveUnitAt,
                                               &ILuMoveUnitOwner::RemoveMoveUnitAt);
            InvalidateImageIcon(m_owner);
        } else if (As<CLuAlphaUnit>(entry.object)) {
            TRemoveSomething<ILuAlphaUnitOwner>(entry, &ILuAlphaUnitOwner::GetAlphaUnitAt,
                                                &ILuAlphaUnitOwner::RemoveAlphaUnitAt);
        } else if (As<CLuSfxUnit>(entry.object)) {
            TRemoveSomething<ILuSfxUnitOwner>(entry, &ILuSfxUnitOwner::GetSfxUnitAt, &ILuSfxUnitOwner::RemoveSfxUnitAt);
        }
    }
    return true;
}

bool CDeleteTLItem::UndoCore()
{
    for (const SUnit& entry : m_units) {
        if (const auto item = As<CLuItem>(entry.object)) {
            TAddSomething<ILuItemOwner>(item, entry, &ILuItemOwner::InsertItemAt);
            InvalidateImageIcon(m_owner);
        } else if (const auto motion = As<CLuMoveUnit>(entry.object)) {
            TAddSomething<ILuMoveUnitOwner>(motion, entry, &ILuMoveUnitOwner::InsertMoveUnitAt);
            InvalidateImageIcon(m_owner);
        } else if (const auto alpha = As<CLuAlphaUnit>(entry.object)) {
            TAddSomething<ILuAlphaUnitOwner>(alpha, entry, &ILuAlphaUnitOwner::InsertAlphaUnitAt);
        } else if (const auto effect = As<CLuSfxUnit>(entry.object)) {
            TAddSomething<ILuSfxUnitOwner>(effect, entry, &ILuSfxUnitOwner::InsertSfxUnitAt);
        }
    }
    return true;
}

}  // namespace NLuCommand
