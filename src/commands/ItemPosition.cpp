#include "commands/ItemPosition.h"

#include "model/store/PropId.h"
#include "resources/CommandIds.h"

#include <limits>
#include <set>
#include <tuple>
#include <vector>

namespace NLuCommand {

namespace {

using luwx::geom::CPointF;
using luwx::geom::CRectF;

// The four edge aligners share the fold of one edge into a target and the move onto it.
class CPosChanger_Edge : public CPosChangerBase {
public:
    CPointF NewPos(const std::shared_ptr<ILuGeometry>& geometry) override
    {
        if (!m_target)
            return geometry->GetPos();
        return NewPosCore(*geometry);
    }

protected:
    // Keeps the edge when it is the first or lies strictly beyond the target (further in the
    // direction the aligner looks).
    void Fold(double edge, bool beyond)
    {
        if (!m_target || beyond)
            m_target = edge;
    }
    virtual CPointF NewPosCore(const ILuGeometry& geometry) const = 0;
    double Target() const { return *m_target; }
    const std::optional<double>& TargetIfAny() const { return m_target; }

private:
    std::optional<double> m_target;
};

class CPosChanger_L : public CPosChanger_Edge {
public:
    void AddOldPos(const std::shared_ptr<ILuGeometry>& geometry) override
    {
        const double edge = geometry->GetBoundingRect().Left();
        Fold(edge, TargetIfAny() && edge < Target());
    }

protected:
    CPointF NewPosCore(const ILuGeometry& geometry) const override
    {
        const CPointF p = geometry.GetPos();
        return CPointF(p.x + Target() - geometry.GetBoundingRect().Left(), p.y);
    }
};

class CPosChanger_R : public CPosChanger_Edge {
public:
    void AddOldPos(const std::shared_ptr<ILuGeometry>& geometry) override
    {
        const double edge = geometry->GetBoundingRect().Right();
        Fold(edge, TargetIfAny() && edge > Target());
    }

protected:
    CPointF NewPosCore(const ILuGeometry& geometry) const override
    {
        const CPointF p = geometry.GetPos();
        return CPointF(p.x + Target() - geometry.GetBoundingRect().Right(), p.y);
    }
};

class CPosChanger_T : public CPosChanger_Edge {
public:
    void AddOldPos(const std::shared_ptr<ILuGeometry>& geometry) override
    {
        const double edge = geometry->GetBoundingRect().Top();
        Fold(edge, TargetIfAny() && edge < Target());
    }

protected:
    CPointF NewPosCore(const ILuGeometry& geometry) const override
    {
        const CPointF p = geometry.GetPos();
        return CPointF(p.x, p.y + Target() - geometry.GetBoundingRect().Top());
    }
};

class CPosChanger_B : public CPosChanger_Edge {
public:
    void AddOldPos(const std::shared_ptr<ILuGeometry>& geometry) override
    {
        const double edge = geometry->GetBoundingRect().Bottom();
        Fold(edge, TargetIfAny() && edge > Target());
    }

protected:
    CPointF NewPosCore(const ILuGeometry& geometry) const override
    {
        const CPointF p = geometry.GetPos();
        return CPointF(p.x, p.y + Target() - geometry.GetBoundingRect().Bottom());
    }
};

// The centre-line aligners: the mean of the positions' coordinate on one axis.
class CPosChanger_Center : public CPosChangerBase {
public:
    void AddOldPos(const std::shared_ptr<ILuGeometry>& geometry) override
    {
        m_coordinates.push_back(GetPos(*geometry));
    }
    void EndOldPos() override
    {
        double sum = 0;
        for (const double c : m_coordinates)
            sum += c;
        m_centre = m_coordinates.empty() ? 0.0 : sum / static_cast<double>(m_coordinates.size());
    }
    CPointF NewPos(const std::shared_ptr<ILuGeometry>& geometry) override { return NewPosCore(geometry->GetPos()); }

protected:
    virtual double GetPos(const ILuGeometry& geometry) const = 0;
    virtual CPointF NewPosCore(const CPointF& pos) const = 0;
    double Centre() const { return m_centre; }

private:
    std::vector<double> m_coordinates;
    double m_centre = std::numeric_limits<double>::max();
};

class CPosChanger_HC : public CPosChanger_Center {
protected:
    double GetPos(const ILuGeometry& geometry) const override { return geometry.GetPos().x; }
    CPointF NewPosCore(const CPointF& pos) const override { return CPointF(Centre(), pos.y); }
};

class CPosChanger_VC : public CPosChanger_Center {
protected:
    double GetPos(const ILuGeometry& geometry) const override { return geometry.GetPos().y; }
    CPointF NewPosCore(const CPointF& pos) const override { return CPointF(pos.x, Centre()); }
};

// Page centring: half the page owner's width or height.
class CPosChanger_CenterPage : public CPosChangerBase {
public:
    void AddOldPos(const std::shared_ptr<ILuGeometry>&) override {}
    CPointF NewPos(const std::shared_ptr<ILuGeometry>& geometry) override { return NewPosCore(geometry->GetPos()); }

protected:
    virtual CPointF NewPosCore(const CPointF& pos) const = 0;
};

class CPosChanger_HP : public CPosChanger_CenterPage {
public:
    explicit CPosChanger_HP(const luwx::geom::CSizeI& pageSize) : m_centre(pageSize.width() * 0.5) {}

protected:
    CPointF NewPosCore(const CPointF& pos) const override { return CPointF(m_centre, pos.y); }

private:
    double m_centre;
};

class CPosChanger_VP : public CPosChanger_CenterPage {
public:
    explicit CPosChanger_VP(const luwx::geom::CSizeI& pageSize) : m_centre(pageSize.height() * 0.5) {}

protected:
    CPointF NewPosCore(const CPointF& pos) const override { return CPointF(pos.x, m_centre); }

private:
    double m_centre;
};

// Equal spacing: the first start and the last end stay, the gaps between consecutive
// bounding rectangles become equal. Overlap deeper than the narrowest extent is clamped to it
// around the row's middle.
class CPosChanger_EqSpace : public CPosChangerBase {
public:
    struct SPos {
        double key;
        double start;
        double end;
        std::shared_ptr<ILuGeometry> geometry;

        bool operator<(const SPos& other) const
        {
            if (std::tie(key, start, end) != std::tie(other.key, other.start, other.end))
                return std::tie(key, start, end) < std::tie(other.key, other.start, other.end);
            return geometry.owner_before(other.geometry);
        }
    };

    void AddOldPos(const std::shared_ptr<ILuGeometry>& geometry) override { m_entries.insert(GetPos(geometry)); }
    void EndOldPos() override
    {
        if (m_entries.size() < 2)
            return;
        double sum = 0;
        double narrowest = 2147483647.0;
        for (const auto& entry : m_entries) {
            const double extent = entry.end - entry.start;
            sum += extent;
            narrowest = std::min(narrowest, extent);
        }
        if (sum == 0)
            return;
        const double n = static_cast<double>(m_entries.size());
        const double first = m_entries.begin()->start;
        const double last = m_entries.rbegin()->end;
        const double gap = (last - first - sum) / (n - 1);
        double usedGap = gap;
        double cursor = first;
        if (-narrowest > gap) {
            usedGap = -narrowest;
            cursor = first - (n - 1) * (usedGap - gap) / 2;
        }
        for (const auto& entry : m_entries) {
            const double extent = entry.end - entry.start;
            m_newCentres[entry.geometry] = cursor + extent / 2;
            cursor += extent + usedGap;
        }
    }
    CPointF NewPos(const std::shared_ptr<ILuGeometry>& geometry) override
    {
        const auto found = m_newCentres.find(geometry);
        if (found == m_newCentres.end())
            return geometry->GetPos();
        return NewPosCore(geometry->GetPos(), found->second, geometry->GetBoundingRect());
    }

protected:
    virtual SPos GetPos(const std::shared_ptr<ILuGeometry>& geometry) const = 0;
    virtual CPointF NewPosCore(const CPointF& pos, double centre, const CRectF& bounds) const = 0;

private:
    std::set<SPos> m_entries;
    std::map<std::shared_ptr<ILuGeometry>, double, LuGeometryOrder> m_newCentres;
};

class CPosChanger_HQ : public CPosChanger_EqSpace {
protected:
    SPos GetPos(const std::shared_ptr<ILuGeometry>& geometry) const override
    {
        const CRectF r = geometry->GetBoundingRect();
        return SPos{r.Center().x, r.Left(), r.Right(), geometry};
    }
    CPointF NewPosCore(const CPointF& pos, double centre, const CRectF& bounds) const override
    {
        return CPointF(centre + pos.x - bounds.Center().x, pos.y);
    }
};

class CPosChanger_VQ : public CPosChanger_EqSpace {
protected:
    SPos GetPos(const std::shared_ptr<ILuGeometry>& geometry) const override
    {
        const CRectF r = geometry->GetBoundingRect();
        return SPos{r.Center().y, r.Top(), r.Bottom(), geometry};
    }
    CPointF NewPosCore(const CPointF& pos, double centre, const CRectF& bounds) const override
    {
        return CPointF(pos.x, centre + pos.y - bounds.Center().y);
    }
};

// The geometries among the objects, in order.
std::vector<std::shared_ptr<ILuGeometry>> Geometries(const std::shared_ptr<LuObjVector>& objects)
{
    std::vector<std::shared_ptr<ILuGeometry>> geometries;
    if (!objects)
        return geometries;
    for (const auto& object : *objects) {
        if (auto geometry = std::dynamic_pointer_cast<ILuGeometry>(object))
            geometries.push_back(std::move(geometry));
    }
    return geometries;
}

luwx::geom::CSizeI PageSize(const std::shared_ptr<CLuPageOwner>& pageOwner)
{
    return pageOwner ? pageOwner->GetSize() : luwx::geom::CSizeI(0, 0);
}

}  // namespace

std::unique_ptr<CPosChangerBase> NewPosChanger(long id, const std::shared_ptr<CLuPageOwner>& pageOwner)
{
    switch (id) {
    case cid_item_position_left:
        return std::make_unique<CPosChanger_L>();
    case cid_item_position_hcenter:
        return std::make_unique<CPosChanger_HC>();
    case cid_item_position_right:
        return std::make_unique<CPosChanger_R>();
    case cid_item_position_top:
        return std::make_unique<CPosChanger_T>();
    case cid_item_position_vcenter:
        return std::make_unique<CPosChanger_VC>();
    case cid_item_position_bottom:
        return std::make_unique<CPosChanger_B>();
    case cid_item_position_vcenter_page:
        return std::make_unique<CPosChanger_VP>(PageSize(pageOwner));
    case cid_item_position_heqspace:
        return std::make_unique<CPosChanger_HQ>();
    case cid_item_position_veqspace:
        return std::make_unique<CPosChanger_VQ>();
    case cid_item_position_hcenter_page:
    default:
        return std::make_unique<CPosChanger_HP>(PageSize(pageOwner));
    }
}

std::unique_ptr<CSizeChangerBase> NewSizeChanger(long /*id*/)
{
    return std::make_unique<CSizeChangerRestore>();
}

CChangeItemPosition::CChangeItemPosition(CQuilloDocument* document, const std::shared_ptr<CLuPageOwner>& pageOwner,
                                         std::shared_ptr<CLuPage> page, long id,
                                         const std::shared_ptr<LuObjVector>& objects)
    : CCommandBase(document, id), m_page(std::move(page))
{
    const auto changer = NewPosChanger(id, pageOwner);
    const auto geometries = Geometries(objects);
    for (const auto& geometry : geometries)
        changer->AddOldPos(geometry);
    changer->EndOldPos();
    for (const auto& geometry : geometries)
        m_positions.emplace(
            geometry,
            SPosition{changer->NewPos(geometry), geometry->GetPos(),
                      CStoredValues(*geometry, {NPropId::ip_PositionF_X.Id(), NPropId::ip_PositionF_Y.Id()})});
}

bool CChangeItemPosition::Apply(bool done)
{
    for (const auto& [geometry, position] : m_positions) {
        geometry->SetPos(done ? position.newPos : position.oldPos);
        if (!done)
            position.stored.ForgetUnstored(*geometry);
    }
    return true;
}

CChangeItemSize::CChangeItemSize(CQuilloDocument* document, std::shared_ptr<CLuPage> page, long id,
                                 const std::shared_ptr<LuObjVector>& objects)
    : CCommandBase(document, id), m_page(std::move(page))
{
    const auto changer = NewSizeChanger(id);
    const auto geometries = Geometries(objects);
    for (const auto& geometry : geometries)
        changer->AddOldSize(geometry);
    changer->EndOldSize();
    for (const auto& geometry : geometries)
        m_sizes.emplace(geometry,
                        SSize{changer->NewSize(geometry), geometry->GetSize(),
                              CStoredValues(*geometry, {NPropId::ip_SizeF_X.Id(), NPropId::ip_SizeF_Y.Id()})});
}

bool CChangeItemSize::Apply(bool done)
{
    for (const auto& [geometry, size] : m_sizes) {
        geometry->SetSize(done ? size.newSize : size.oldSize);
        if (!done)
            size.stored.ForgetUnstored(*geometry);
    }
    return true;
}

}  // namespace NLuCommand
